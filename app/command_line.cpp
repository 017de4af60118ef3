/*
 * Sorts the program's arguments into three outcomes: carry on and play, answer on out with status
 * 0, or complain on err with status 2. The checks narrow step by step, so the final answer can
 * rely on exactly one known argument being left. The help text includes the folders found for this
 * run, which is why the file locations are passed in.
 */
#include "app/command_line.h"

#include <string_view>

#ifndef GW_VERSION
#define GW_VERSION "unknown"
#endif

namespace gw {

namespace {

// Shared by the help and both error messages; it ends its own line, so callers add no newline.
constexpr const char* kUsage = "Usage: gravewake [--help | --version | --replay FILE]\n";

void Help(const FileLocations& where, std::ostream& out) {
    out << kUsage
        << "\n"
           "A 2-D arcade game: cross a moonlit graveyard, strike zombies, witches and\n"
           "skeletons with your cord, throw stakes and beat the clock.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "  --replay FILE  show a recorded game (.gwrun) again: P pauses, F held\n"
           "                 plays it fast, Escape leaves\n"
           "\n"
           "Keys: arrows walk, Up jumps, Ctrl strikes, Space throws, P pauses, Escape\n"
           "opens the menu, F12 hides the game, Alt+Enter or F11 switches between a\n"
           "window and full screen. A gamepad works too.\n"
           "\n"
           "Files, as this run finds them:\n"
           "  game data     "
        << where.gameData.string()
        << "  (GRAVEWAKE_DATA_DIR)\n"
           "  settings.dat  "
        << where.user.settings.string()
        << "  ($XDG_CONFIG_HOME/gravewake)\n"
           "  records.dat   "
        << where.user.records.string()
        << "  ($XDG_DATA_HOME/gravewake)\n"
           "GRAVEWAKE_USER_DIR keeps all of the player's files in one folder.\n";
}

}  // namespace

std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, const FileLocations& where,
                                     std::ostream& out, std::ostream& err) {
    // The first argument is the program's own name, so a count of one means the player asked for
    // nothing.
    if (arguments.size() <= 1) return std::nullopt;
    // A recorded game to show: the program plays it instead of a game.
    if (arguments.size() == 3 && std::string_view(arguments[1]) == "--replay") return std::nullopt;
    const auto isHelp = [](std::string_view a) { return a == "--help" || a == "-h"; };
    const auto isVersion = [](std::string_view a) { return a == "--version" || a == "-v"; };
    // Unknown words are reported before the count is checked: "--help foo" complains about foo. A
    // "--replay" without its file also ends here as unknown.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (isHelp(a) || isVersion(a)) continue;
        err << "gravewake: unknown argument \"" << a << "\"\n" << kUsage;
        return 2;
    }
    // Two known arguments, such as "-h -v", make a count of 3 and are refused.
    if (arguments.size() > 2) {
        err << "gravewake: one question at a time\n" << kUsage;
        return 2;
    }
    if (isHelp(arguments[1]))
        Help(where, out);
    else
        out << "gravewake " << GW_VERSION << '\n';
    return 0;
}

}  // namespace gw
