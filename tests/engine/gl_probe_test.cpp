#include "engine/sdl/gl_probe.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace gw {
namespace {

// Gone, or a zombie nobody has reaped yet: either way no longer running.
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A game killed outright must not leave its background probe behind: it
// would start OpenGL seconds later, beside whatever runs next.
TEST(GlRendererProbe, BackgroundProbeDiesWithAGameKilledOutright) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(fds[0]);
        GlRendererProbe probe;
        probe.Start(true);
        const char ready = 1;
        if (write(fds[1], &ready, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);

    std::ifstream children("/proc/" + std::to_string(game) + "/task/" + std::to_string(game) + "/children");
    pid_t probe = 0;
    if (!(children >> probe)) {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        GTEST_SKIP() << "this kernel does not list a process's children";
    }
    ASSERT_TRUE(Running(probe));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    // The background probe sleeps for seconds before it starts: still
    // running after one second means it outlived the game.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (Running(probe) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Running(probe));
}

}  // namespace
}  // namespace gw
