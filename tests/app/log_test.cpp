#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace gw {
namespace {

// What a call wrote to standard error, read back from a file put in its place.
template <typename Call>
std::string StandardErrorOf(Call call) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::fflush(stderr);
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    call();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string written;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) written += static_cast<char>(c);
    std::fclose(file);
    return written;
}

TEST(LogLine, OneLineAfterTheProgramsName) {
    const std::string longText(1500, 'x');
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain", "cannot listen", "gravewake-scores: cannot listen\n"},
        {"a newline of its own is not doubled", "failed: no route\n", "gravewake-scores: failed: no route\n"},
        {"every trailing newline goes", "two\n\n", "gravewake-scores: two\n"},
        {"inner newlines stay", "first\nsecond", "gravewake-scores: first\nsecond\n"},
        {"empty", "", "gravewake-scores: \n"},
        {"cut at 1000 characters", longText, "gravewake-scores: " + std::string(1000, 'x') + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardErrorOf([&] { LogLineAs("gravewake-scores", "%s", c.text.c_str()); }), c.expected)
            << c.name;
}

TEST(LogLine, TheGamesLinesCarryItsName) {
    EXPECT_EQ(StandardErrorOf([] { LogLine("no game data in %s", "/opt/x"); }),
              "gravewake: no game data in /opt/x\n");
}

}  // namespace
}  // namespace gw
