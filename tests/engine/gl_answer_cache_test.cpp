/*
 * Checks the small file that keeps a known OpenGL renderer name: where it lies, which key guards
 * it and when its content counts as an answer. The environment comes in as a function, so the
 * cases need not change the process's own variables. An answer reads back only under the key it
 * was written with, and a missing answer differs from a kept empty one.
 */
#include "engine/sdl/gl_answer_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace gw {
namespace {

// The map is captured by value because callers pass temporaries; the returned pointers are good as
// long as the function object holding that copy. An absent name gives null, as getenv does.
EnvironmentValue From(const std::map<std::string, std::string>& values) {
    return [values](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(GlAnswerCache, FileFollowsTheUserFolderThenTheXdgCache) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* file;
    } cases[] = {
        {{{"GRAVEWAKE_USER_DIR", "/u"}, {"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/u/gl-renderer"},
        {{{"GRAVEWAKE_USER_DIR", ""}, {"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/gravewake/gl-renderer"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.cache/gravewake/gl-renderer"},
        {{{"HOME", "/h"}}, "/h/.cache/gravewake/gl-renderer"},
        {{}, ""},
    };
    // An empty user folder and a relative XDG path both count as not set.
    for (const Case& c : cases) EXPECT_EQ(GlAnswerCacheFile(From(c.environment)), c.file) << c.file;
}

TEST(GlAnswerCache, KeyChangesWithTheDisplayDriversAndLibraries) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "gl_key";
    std::filesystem::create_directories(dir);
    const auto libs = dir / "ld.so.cache";
    std::ofstream(libs) << "one";
    const auto base = From({{"DISPLAY", ":0"}});
    const std::string key = GlStackKey(base, libs);
    EXPECT_EQ(GlStackKey(base, libs), key);
    EXPECT_NE(GlStackKey(From({{"DISPLAY", ":1"}}), libs), key);
    EXPECT_NE(GlStackKey(From({{"DISPLAY", ":0"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}}), libs), key);
    EXPECT_NE(GlStackKey(From({{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}), libs), key);
    // Six bytes replace three, so the size differs even if both writes get the same file time.
    std::ofstream(libs) << "longer";  // new libraries installed
    EXPECT_NE(GlStackKey(base, libs), key);
    // The key is one line of the kept file, so a line break in it would shift the answer.
    EXPECT_EQ(key.find('\n'), std::string::npos);
}

TEST(GlAnswerCache, KeptAnswerOnlyForTheSameKeyAndAWholeFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "gl_answer";
    std::filesystem::remove_all(dir);
    // The folder in between does not exist yet, so the write has to create it.
    const auto file = dir / "deeper" / "gl-renderer";
    EXPECT_EQ(ReadGlAnswer(file, "k"), std::nullopt);  // nothing kept yet
    ASSERT_TRUE(WriteGlAnswer(file, "k", "llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_EQ(ReadGlAnswer(file, "k"), "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(ReadGlAnswer(file, "other"), std::nullopt);
    ASSERT_TRUE(WriteGlAnswer(file, "k", ""));  // no OpenGL is an answer too
    EXPECT_EQ(ReadGlAnswer(file, "k"), "");
    EXPECT_FALSE(WriteGlAnswer(file, "k", "two\nlines"));
    EXPECT_FALSE(WriteGlAnswer({}, "k", "x"));

    // The file is the key line, then the answer line, whose closing line break shows that the
    // answer is whole. A lone key line is therefore no answer, unlike the empty one kept above.
    struct Case {
        const char* content;
        std::optional<std::string> answer;
    } cases[] = {
        {"k\nNVIDIA GeForce\n", "NVIDIA GeForce"},
        {"k\nNVIDIA GeFo", std::nullopt},  // cut short
        {"k\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(ReadGlAnswer(file, "k"), c.answer) << c.content;
    }
}

}  // namespace
}  // namespace gw
