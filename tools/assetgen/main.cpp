// assetgen: builds every picture, font and sound the game reads, writes them
// into the game folder, and writes the review aids beside it.
//
//   assetgen --game <folder> [--review <folder>] [--icons <folder>]
//            [--only actors,ui,audio,fonts,icon]
//
// --icons writes the desktop's icons (every theme size and the SVG) there.
//
// --only runs some modules alone, for working on them; the build runs all.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/asset_set.h"
#include "common/encode.h"
#include "output/review.h"
#include "output/write_files.h"
#include "platform/log.h"
#include "server/program_name.h"

namespace {

// Empty review or icons paths mean that output is not written; only game is required.
struct Options {
    std::filesystem::path game;
    std::filesystem::path review;
    std::filesystem::path icons;
    std::string only;  // comma-separated module names; empty runs every module
};

struct Module {
    const char* name;
    void (*generate)(gw::assetgen::AssetSet&);
};

// Modules run in this order, whatever order --only lists them in, and that is the order the shared
// set is filled. A new module needs an entry here to run, and its name is what --only matches.
constexpr Module kModules[] = {
    {"actors", gw::assetgen::GenerateActorPictures},
    {"ui", gw::assetgen::GenerateInterfacePictures},
    {"audio", gw::assetgen::GenerateSounds},
    {"fonts", gw::assetgen::GenerateFonts},
    {"icon", gw::assetgen::GenerateIcon},
};

// Compares whole names between commas. For "icon" in "ui,icon" it tries "ui", drops three
// characters, then matches "icon". Spaces count as part of a name, and a name that fits no module
// selects nothing.
bool Selected(const Options& options, std::string_view name) {
    if (options.only.empty()) return true;
    std::string_view rest = options.only;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // On the last name comma is npos, and substr then takes all that is left.
        if (rest.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    // Takes flag and value in pairs; a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--game")
            options.game = argv[i + 1];
        else if (flag == "--review")
            options.review = argv[i + 1];
        else if (flag == "--icons")
            options.icons = argv[i + 1];
        else if (flag == "--only")
            options.only = argv[i + 1];
        else
            return false;
    }
    // argc counts the program name, so complete pairs make it odd. A flag left without a value is
    // not seen by the loop and is caught here: "--game out --only" gives 4.
    return argc % 2 == 1 && !options.game.empty();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // This also catches a failed open, since writing to a failed stream does nothing and leaves it
    // failed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Needs the set after the modules have run, as the sheet comes from its pictures and the report
// from its sounds. With --only, both cover just the selected modules.
void WriteReviewAids(const gw::assetgen::AssetSet& set, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto png = gw::assetgen::EncodePng(gw::assetgen::BuildContactSheet(set.pictures));
    std::ofstream out(folder / "contact-sheet.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error("cannot write the contact sheet");
    WriteText(folder / "sounds.txt", gw::assetgen::FormatSoundReport(set.sounds));
}

}  // namespace

// Exits with 2 for bad arguments, 1 when any step throws a standard exception and 0 on success.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: assetgen --game <folder> [--review <folder>] [--icons <folder>] [--only <modules>]\n");
        return 2;
    }
    // A steady clock, so that a change of the system time cannot distort the duration.
    const auto start = std::chrono::steady_clock::now();
    try {
        gw::assetgen::AssetSet set;
        // Every selected module finishes before the first write below, so one that throws skips
        // all of them.
        for (const Module& module : kModules)
            if (Selected(options, module.name)) module.generate(set);

        std::uint64_t bytes = gw::assetgen::WriteAssetFiles(set.files, options.game);
        if (!options.icons.empty()) bytes += gw::assetgen::WriteAssetFiles(set.desktop, options.icons);
        if (!options.review.empty()) WriteReviewAids(set, options.review);

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu files, %llu bytes, %zu pictures, %zu sounds, %.2f s\n", set.files.size(),
                    static_cast<unsigned long long>(bytes), set.pictures.size(), set.sounds.size(), seconds);
    } catch (const std::exception& e) {
        // The message goes in as an argument and not as the format, so a percent sign in a path is
        // printed as it stands.
        gw::LogLineAs("assetgen", "%s", e.what());
        return 1;
    }
    return 0;
}
