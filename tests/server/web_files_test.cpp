// The browser game's files as the server hands them out: only the names its
// folder held at start, each with its type, its caching and, for the pages
// alone, leave to run WebAssembly.
#include "server/web_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "server/http_server.h"
#include "server/secret.h"
#include "tests/server/raw_client.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

namespace fs = std::filesystem;

// An empty type means the name is not served. The last ending alone decides: game.js.map counts as
// .map, whatever stands before it.
TEST(WebFileNames, KindAndHashAreReadFromTheName) {
    EXPECT_EQ(WebContentType("game.0123abcd.wasm"), "application/wasm");
    EXPECT_EQ(WebContentType("play.html"), "text/html; charset=utf-8");
    EXPECT_EQ(WebContentType("game.js.map"), "");
    EXPECT_EQ(WebContentType("game.exe"), "");
    EXPECT_TRUE(NameCarriesHash("game.0123abcd.wasm"));
    // The hash is the part just before the ending, however many parts come earlier. Lengths of 8
    // and 16 pass here; 7 is too short.
    EXPECT_TRUE(NameCarriesHash("game.data.0123456789abcdef.data"));
    EXPECT_FALSE(NameCarriesHash("game.0123ABCD.wasm")) << "a hash is written in lowercase";
    EXPECT_FALSE(NameCarriesHash("game.0123abc.wasm")) << "too short to be one";
    EXPECT_FALSE(NameCarriesHash("0123abcdef.wasm")) << "the name itself is no hash part";
    EXPECT_FALSE(NameCarriesHash("play.html"));
}

// A folder as a web build leaves it, with what must not be served beside it.
class WebFilesServed : public ::testing::Test {
protected:
    // The order matters: the folder is filled first, then WebFiles takes its names, the routes
    // learn of them, and only then does the server run. Run does not return until the server is
    // stopped, so it gets a thread of its own.
    WebFilesServed() {
        const fs::path web = dir_.Path() / "web";
        fs::create_directories(web / "sub");
        const auto write = [](const fs::path& path, const std::string& text) {
            std::ofstream(path, std::ios::binary) << text;
        };
        write(web / "play.html", "<!doctype html><title>play</title>");
        // The length is given because the first byte is zero: without it the string would end
        // there and the file would be empty.
        write(web / "game.0123abcd.wasm", std::string("\0asm\1\0\0\0", 8));
        write(web / "game.0123abcd.js", "console.log(1)");
        write(web / "notes.md", "not a kind served");
        write(web / ".hidden.js", "hidden");
        write(web / "sub" / "deep.js", "in a folder");
        // One level above the served folder, exactly where "/game/../secret.txt" would lead.
        write(dir_.Path() / "secret.txt", "the key");
        files_ = std::make_unique<WebFiles>(web);
        routes_.ServeWebFiles(*files_);
        // Port 0 lets the system pick a free one. It is stored before the thread starts, so Ask
        // can use it at once.
        port_ = http_.Bind("127.0.0.1", 0);
        thread_ = std::thread([this] { http_.Run(); });
    }
    // Stop comes first, since join waits for Run to return. A thread still joinable when its
    // member is destroyed would end the whole program.
    ~WebFilesServed() override {
        http_.Stop();
        thread_.join();
    }

    // The target goes out exactly as written, with no client tidying ".." or percent signs away.
    // "Connection: close" makes the end of the stream the end of the answer.
    std::string Ask(const std::string& method, const std::string& target) {
        test::RawConnection c(port_);
        c.Send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        return c.ReadAll(std::chrono::seconds(5));
    }

    // Members are destroyed from the last to the first, so the server goes before the routes it
    // refers to, the routes before the store and the files, and the folder last.
    test::TempDir dir_;
    std::unique_ptr<WebFiles> files_;
    Secret key_ = Secret::Random();
    std::unique_ptr<ScoreStore> store_ = OpenStore(dir_.File("scores.db"));
    Routes routes_{*store_, key_, {}};
    HttpServer http_{routes_, {}};
    int port_ = 0;
    std::thread thread_;
};

TEST_F(WebFilesServed, EachFileWithItsTypeCachingAndPolicy) {
    EXPECT_EQ(files_->Count(), 3u);
    EXPECT_NE(files_->Skipped().find("notes.md (its kind)"), std::string::npos) << files_->Skipped();
    EXPECT_NE(files_->Skipped().find(".hidden.js (its name)"), std::string::npos) << files_->Skipped();

    const std::string wasm = Ask("GET", "/game/game.0123abcd.wasm");
    EXPECT_EQ(test::StatusOf(wasm), 200) << wasm;
    EXPECT_NE(wasm.find("Content-Type: application/wasm\r\n"), std::string::npos) << wasm;
    // 31536000 seconds is 365 days. That is right only for a name with a hash; the page keeps its
    // name when it changes, so it must be asked for again.
    EXPECT_NE(wasm.find("Cache-Control: public, max-age=31536000, immutable\r\n"), std::string::npos);
    // Twelve bytes: four that end the headers and the eight of the file, again with the length
    // given because of the zeros.
    EXPECT_TRUE(wasm.ends_with(std::string("\r\n\r\n\0asm\1\0\0\0", 12))) << "its bytes, whole";
    EXPECT_EQ(wasm.find("Content-Security-Policy"), std::string::npos);

    // The query takes no part in finding the file.
    const std::string page = Ask("GET", "/game/play.html?id=12");
    EXPECT_EQ(test::StatusOf(page), 200) << page;
    EXPECT_NE(page.find("Cache-Control: no-cache\r\n"), std::string::npos);
    EXPECT_NE(page.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << page;
    EXPECT_TRUE(page.ends_with("<title>play</title>"));

    const std::string head = Ask("HEAD", "/game/game.0123abcd.js");
    EXPECT_EQ(test::StatusOf(head), 200);
    // The length is that of the body a GET would bring: "console.log(1)" is 14 characters.
    EXPECT_NE(head.find("Content-Length: 14\r\n"), std::string::npos) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << "a HEAD answer has no body";

    // The world page may run no WebAssembly.
    const std::string world = Ask("GET", "/cgi/version.pl?prg=Gravewake&show&type=0");
    EXPECT_EQ(test::StatusOf(world), 200);
    EXPECT_EQ(world.find("wasm-unsafe-eval"), std::string::npos);
}

// Even a harmless escape is refused: %70 is "p", yet "%70lay.html" does not find play.html. Either
// error status will do, but the answer must also carry none of the protected text.
TEST_F(WebFilesServed, NoRequestReachesAPathOfItsOwn) {
    for (const char* target :
         {"/game/../secret.txt", "/game/%2e%2e/secret.txt", "/game/..%2fsecret.txt", "/game/sub/deep.js",
          "/game/sub%2fdeep.js", "/game/notes.md", "/game/.hidden.js", "/game/", "/game/PLAY.HTML",
          "/game//play.html", "/game/play.html%00", "/game/play.html/", "/game/%70lay.html",
          "/gameplay.html"}) {
        const std::string answer = Ask("GET", target);
        const int status = test::StatusOf(answer);
        EXPECT_TRUE(status == 404 || status == 400) << target << ": " << answer;
        EXPECT_EQ(answer.find("the key"), std::string::npos) << target;
        EXPECT_EQ(answer.find("in a folder"), std::string::npos) << target;
    }
}

}  // namespace
}  // namespace gw::scores
