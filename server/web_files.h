// The browser game's pages and files, served as they are under /game/: read
// once at start from one flat folder, so a request names only a file the
// folder held then, never a path of its own. A name that carries its
// content's hash (game.0123abcd.wasm) is kept by browsers for a year; the
// pages, which name those files, are asked for anew. Only the pages may
// compile WebAssembly.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/routes.h"

namespace gw::scores {

inline constexpr std::string_view kWebFilesPath = "/game/";

struct WebFileLimits {
    std::size_t files = 64;
    std::size_t bytes = 64u << 20;  // in all
};

class WebFiles {
public:
    // Files past the limits, of other names or of unknown kinds are left
    // out and named in `skipped`. A folder that cannot be read gives none.
    explicit WebFiles(const std::filesystem::path& folder, WebFileLimits limits = {});

    // The reply for a path below kWebFilesPath (its query, if any, dropped
    // already); nothing for a name not held.
    std::optional<Reply> Serve(std::string_view name) const;
    bool Has(std::string_view name) const { return files_.find(name) != files_.end(); }
    std::size_t Count() const { return files_.size(); }
    const std::string& Skipped() const { return skipped_; }

private:
    struct File {
        std::shared_ptr<const std::string> bytes;
        std::string contentType;
        bool page = false;
        bool hashed = false;
    };
    std::map<std::string, File, std::less<>> files_;
    std::string skipped_;
};

// The Content-Type of a file by its name's ending; empty for a kind not served.
std::string_view WebContentType(std::string_view name);
// Whether a name carries its content's hash: a dot-separated part of 8 to 64
// lowercase hex digits before its ending.
bool NameCarriesHash(std::string_view name);

}  // namespace gw::scores
