/*
 * Checks that a log line is the program's name, the text and one closing newline, and that a sink
 * takes such lines in place of standard error. Output is read back either from a temporary file
 * swapped in for the descriptor or through a LogCapture.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/log_capture.h"

namespace gw {
namespace {

// What a call wrote to standard error, read back from a file put in its place.
template <typename Call>
std::string StandardErrorOf(Call call) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // Anything still buffered belongs to the real standard error and must leave before the swap.
    std::fflush(stderr);
    // dup2 closes the descriptor it replaces, so this copy is the only way back to the real
    // standard error.
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    call();
    std::fflush(stderr);
    dup2(saved, fileno(stderr));
    close(saved);
    std::string written;
    // The duplicated descriptor shares its file offset with this one, so reading would otherwise
    // start at the end of what was written.
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) written += static_cast<char>(c);
    std::fclose(file);
    return written;
}

// The limit counts the text without the name before it: 1500 characters come out as 1000 after
// "gravewake-scores: ".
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

// A sink takes the lines whole and standard error gets none of them; when it
// goes, the one before it is back.
TEST(LogSink, TakesTheWholeLinesInsteadOfStandardError) {
    std::string outer, inner;
    const std::string written = StandardErrorOf([&] {
        const LogSink before = SetLogSink([&](std::string_view line) { outer += line; });
        LogLine("first");
        {
            // The capture replaces the outer sink only within this block, so "third" reaches the
            // outer one again.
            test::LogCapture capture;
            LogLineAs("gravewake-scores", "second\n");
            inner = capture.Text();
        }
        LogLine("third");
        // The sink refers to a local string, so it is taken out before that string goes.
        SetLogSink(before);
        LogLine("fourth");
    });
    EXPECT_EQ(inner, "gravewake-scores: second\n");
    EXPECT_EQ(outer, "gravewake: first\ngravewake: third\n");
    EXPECT_EQ(written, "gravewake: fourth\n");
}

TEST(LogSink, LinesFromManyThreadsArriveWholeAndOneAtATime) {
    test::LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                LogLine("thread %d line %03d %s", t, i, std::string(40, 'x').c_str());
        });
    // All threads must be done before the text is read, or late lines would be missing.
    for (std::thread& t : threads) t.join();
    const std::string text = capture.Text();
    int lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // The thread number has one digit and the line number is padded to three, so every whole
        // line is equally long; a torn or mixed one would differ.
        EXPECT_EQ(line.size(), std::string("gravewake: thread 0 line 000 ").size() + 40) << line;
        start = end + 1;
    }
    EXPECT_EQ(lines, 800);
}

}  // namespace
}  // namespace gw
