// gravewake-verify --game-dir DIR --verify FILE
// Plays a recorded run back on null devices and prints one JSON line; the
// exit status says verified, mismatch, unreadable or other version (see
// run_files.h). The same check as gravewake-headless --verify, for servers.
#include <cstdio>
#include <string_view>

#include "tools/headless/run_files.h"

int main(int argc, char** argv) {
    const char* gameDir = nullptr;
    const char* file = nullptr;
    bool understood = argc == 5;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--game-dir")
            gameDir = argv[i + 1];
        else if (name == "--verify")
            file = argv[i + 1];
        else
            understood = false;
    }
    if (!understood || !gameDir || !file) {
        std::fputs("usage: gravewake-verify --game-dir DIR --verify FILE\n", stderr);
        return gw::kRunUsage;
    }
    return gw::VerifyRunFile(gameDir, file, stdout);
}
