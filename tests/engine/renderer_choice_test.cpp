/*
 * Walks two tables of cases: which renderer to use for a given OpenGL name and requested driver,
 * and whether to wait for the screen's refresh. A failing row prints its inputs.
 */
#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// llvmpipe, softpipe and swrast draw on the CPU. The radeonsi row also has LLVM in its name yet is
// a real GPU, so a match on "LLVM" alone would be wrong. A named driver is kept even when its
// OpenGL runs on the CPU.
TEST(RendererChoice, CpuOpenGlGivesWayToSoftwareUnlessADriverIsNamed) {
    struct Case {
        const char* glRenderer;
        const char* askedDriver;
        RendererPick pick;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "", RendererPick::Software},
        {"softpipe", "", RendererPick::Software},
        {"Software Rasterizer (swrast)", "", RendererPick::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", RendererPick::AsCreated},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "", RendererPick::AsCreated},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", "", RendererPick::AsCreated},
        {"", "", RendererPick::AsCreated},  // not OpenGL: SDL already chose
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", RendererPick::AsCreated},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "software", RendererPick::AsCreated},
        {"softpipe", "opengles2", RendererPick::AsCreated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRenderer(c.askedDriver, c.glRenderer), c.pick)
            << "GL_RENDERER \"" << c.glRenderer << "\", SDL_RENDER_DRIVER \"" << c.askedDriver << "\"";
}

// With vsync each frame waits for a refresh, so a 60 Hz screen would hold a game of 75 frames to
// 60. Equal rates are enough, one hertz less is not.
TEST(RendererChoice, VsyncOnlyWhereItCannotSlowTheGamesPace) {
    struct Case {
        int refreshHz, framesPerSecond;
        bool vsync;
    } cases[] = {
        {75, 75, true},  {144, 75, true}, {240, 75, true}, {60, 75, false},
        {59, 75, false}, {0, 75, false},  {74, 75, false}, {60, 60, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WantVsync(c.refreshHz, c.framesPerSecond), c.vsync)
            << c.refreshHz << " Hz, " << c.framesPerSecond << " frames a second";
}

}  // namespace
}  // namespace gw
