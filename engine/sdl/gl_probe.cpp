#include "engine/sdl/gl_probe.h"

#include <SDL.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif
#if defined(__unix__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>

namespace gw {

namespace {

constexpr int kAnswerTimeoutMs = 5000;
// A refresh nobody waits for starts once the game's own start is over: on
// two cores the probe's OpenGL start took ~85 ms from the first menu frame.
constexpr unsigned kBackgroundDelaySeconds = 4;

#if defined(__unix__)
// The child: a hidden window, a context, one string down the pipe.
[[noreturn]] void ProbeInChild(int fd) {
    // The driver's complaints are about a window nobody sees; the game falls
    // back on its own when there is no usable OpenGL.
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
    const char* name = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        if (getString) name = reinterpret_cast<const char*>(getString(kGlRenderer));
    }
    if (name) {
        const std::size_t n = std::strlen(name);
        if (write(fd, name, n) != static_cast<ssize_t>(n)) _exit(1);
    }
    // No clean-up: the process ends here, and the parent's X connection and
    // files are not this process's to close.
    _exit(0);
}
#endif

}  // namespace

GlRendererProbe::~GlRendererProbe() {
    Finish(0);
}

void GlRendererProbe::Start(bool inBackground) {
#if defined(__unix__)
    if (pid_ >= 0 || done_) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    [[maybe_unused]] const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
#if defined(__linux__)
        // A game killed outright takes its probe with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
#endif
        if (inBackground) {
            setpriority(PRIO_PROCESS, 0, 19);
            sleep(kBackgroundDelaySeconds);
        }
        ProbeInChild(fds[1]);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    fd_ = fds[0];
#endif
}

const std::string& GlRendererProbe::Result() {
    Finish(kAnswerTimeoutMs);
    return result_;
}

std::optional<std::string> GlRendererProbe::ResultIfDone() {
    if (!Finish(0)) return std::nullopt;
    return result_;
}

bool GlRendererProbe::Finish(int waitMs) {
#if defined(__unix__)
    if (done_ || pid_ < 0) {
        done_ = true;
        return whole_;
    }
    done_ = true;
    char buffer[256];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) break;  // a driver that hangs is no answer
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n == 0) whole_ = true;
        if (n <= 0) break;
        result_.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd_);
    kill(pid_, SIGKILL);  // gone already, unless it hung
    waitpid(pid_, nullptr, 0);
    pid_ = fd_ = -1;
    return whole_;
#else
    (void)waitMs;
    done_ = true;
    return false;
#endif
}

}  // namespace gw
