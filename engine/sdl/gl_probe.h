// Reads GL_RENDERER of the OpenGL that SDL would draw with, in a short-lived
// child process: where it turns out to be a CPU rasteriser, its libraries
// and context (about 60 MB, most of it never given back) stay out of the
// game's own memory. Start it before SDL's video starts; the answer is
// taken when the first window needs its renderer.
#pragma once

#include <string>

namespace gw {

class GlRendererProbe {
public:
    GlRendererProbe() = default;
    ~GlRendererProbe();
    GlRendererProbe(const GlRendererProbe&) = delete;
    GlRendererProbe& operator=(const GlRendererProbe&) = delete;

    void Start();
    // Waits for the child (a few seconds at most); "" when there is no
    // OpenGL, the probe failed or was never started. Asked again, the same.
    const std::string& Result();

private:
    void Finish(bool waitForAnswer);

    int pid_ = -1, fd_ = -1;
    bool done_ = false;
    std::string result_;
};

}  // namespace gw
