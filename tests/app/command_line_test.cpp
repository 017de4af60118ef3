/*
 * Runs AnswerCommandLine on a table of argument lists and compares the returned status and the
 * text on both streams. No status means that nothing was asked and the game goes on to play; 0
 * follows an answered question and 2 a refused command line.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace gw {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    std::optional<int> status;
    const char* out;  // what stdout must contain, "" when nothing
    const char* err;
};

// GoogleTest finds this through the type's namespace and prints the case's name when a test fails.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersOrPlays) {
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"gravewake"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const FileLocations where{"/usr/share/gravewake",
                              {"/home/p/.config/gravewake", "/home/p/.local/share/gravewake"}};
    std::ostringstream out, err;
    EXPECT_EQ(AnswerCommandLine(argv, where, out, err), c.status);
    // A text in the table needs only to occur somewhere in the output, but an empty one demands
    // that the stream stayed silent.
    if (*c.out)
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    else
        EXPECT_EQ(out.str(), "");
    if (*c.err)
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    else
        EXPECT_EQ(err.str(), "");
}

// In the row with a known argument before an unknown one, stdout must stay empty: the help may not
// be printed before all the arguments have been checked.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, std::nullopt, "", ""},
        CommandLineCase{"Help", {"--help"}, 0, "settings.dat  /home/p/.config/gravewake", ""},
        CommandLineCase{"HelpShort", {"-h"}, 0, "records.dat   /home/p/.local/share/gravewake", ""},
        CommandLineCase{"Version", {"--version"}, 0, "gravewake 1.", ""},
        CommandLineCase{"VersionShort", {"-v"}, 0, "gravewake ", ""},
        CommandLineCase{"Unknown", {"--fullscreen"}, 2, "", "unknown argument \"--fullscreen\""},
        CommandLineCase{"UnknownAfterAKnownOne", {"--help", "x"}, 2, "", "unknown argument \"x\""},
        CommandLineCase{"TwoQuestions", {"--help", "--version"}, 2, "", "one question at a time"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace gw
