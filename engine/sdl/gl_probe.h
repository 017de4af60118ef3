// Reads GL_RENDERER of the OpenGL that SDL would draw with, in a short-lived
// child process: where it turns out to be a CPU rasteriser, its libraries
// and context (about 60 MB, most of it never given back) stay out of the
// game's own memory. Start it before SDL's video starts; the answer is
// taken when the first window needs its renderer.
#pragma once

#include <optional>
#include <string>

namespace gw {

class GlRendererProbe {
public:
    GlRendererProbe() = default;
    ~GlRendererProbe();
    GlRendererProbe(const GlRendererProbe&) = delete;
    GlRendererProbe& operator=(const GlRendererProbe&) = delete;

    // inBackground: nobody waits for the answer, so the child waits a few
    // seconds and then yields the processor to the game.
    void Start(bool inBackground = false);
    // Waits for the child (a few seconds at most); "" when there is no
    // OpenGL, the probe failed or was never started. Asked again, the same.
    const std::string& Result();
    // Without waiting: the whole answer when the child has given it, else
    // nothing. The probe is over either way.
    std::optional<std::string> ResultIfDone();

private:
    // Reads until the child closes its end or waitMs passes without a word;
    // true when the answer came whole.
    bool Finish(int waitMs);

    int pid_ = -1, fd_ = -1;
    bool done_ = false, whole_ = false;
    std::string result_;
};

}  // namespace gw
