#include "app/measure_hooks.h"

#include <time.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "menus/game_state.h"
#include "platform/log.h"
#include "scene/script_directives.h"

namespace gw {

namespace {

// The wall clock, so a script can set it against the moment it started us.
long long RealtimeNanos() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

FrameLoopHooks MeasureHooksFromEnvironment(GameContext& game) {
    FrameLoopHooks hooks;
    if (const char* mark = std::getenv("GRAVEWAKE_MARK_MENU"); mark && *mark) {
        hooks.afterRenderPhase = [&game, marked = false]() mutable {
            if (marked || game.GameState != gsMainMenu) return;
            marked = true;
            LogLine("first menu frame %lld", RealtimeNanos());
        };
    }
    if (const char* start = std::getenv("GRAVEWAKE_START"); start && *start) {
        std::vector<std::string> args;
        std::istringstream words(start);
        for (std::string w; words >> w;) args.push_back(w);
        hooks.beforeRunPhase = [&game, args = std::move(args), started = false]() mutable {
            // The fade-in ends at brightness 200; a start before it would leave the menus dark.
            if (started || game.GameState != gsMainMenu || game.SceneBrightness < 200) return;
            started = true;
            if (RunScriptDirective(game, "start", args))
                LogLine("started type %s level %s", args[0].c_str(), args[1].c_str());
            else
                LogLine("GRAVEWAKE_START wants \"TYPE LEVEL\"");
        };
    }
    return hooks;
}

}  // namespace gw
