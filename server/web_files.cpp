/*
 * Loads a flat folder into memory in the constructor and answers requests from that map. A file's
 * name, kind and size are checked before it is read, and one that fails is noted with a reason and
 * passed over. Serve then looks a name up and picks headers from two flags worked out at load:
 * whether the file is a page and whether its name carries a hash. It does not go back to the disk.
 */
#include "server/web_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace gw::scores {

namespace {

struct Kind {
    std::string_view ending;
    std::string_view contentType;
};

constexpr std::array<Kind, 10> kKinds = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".ogg", "audio/ogg"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
}};

// The pages may run our WebAssembly and reach this server, nothing else.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; img-src 'self' data: "
    "blob:; "
    "style-src 'self' 'unsafe-inline'; media-src 'self' blob:; worker-src 'self' blob:; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

bool IsServedName(std::string_view name) {
    // The leading dot rules out hidden files. A slash, a space and a percent sign are outside the
    // set below, so a served name needs no decoding in a URL.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == '_';
    });
}

}  // namespace

std::string_view WebContentType(std::string_view name) {
    for (const Kind& kind : kKinds)
        if (name.ends_with(kind.ending)) return kind.contentType;
    return {};
}

bool NameCarriesHash(std::string_view name) {
    const std::size_t ending = name.rfind('.');
    if (ending == std::string_view::npos) return false;
    // Looks at the parts between the first dot and the last. In game.0123abcd.wasm the dots are at
    // 4 and 13, so the part is the 8 characters from 5, and it matches. In game.js both are the
    // same dot, so the loop does not run. As start is below ending, the find inside the loop has a
    // dot to find.
    std::size_t start = name.find('.');
    while (start < ending) {
        const std::size_t end = name.find('.', start + 1);
        const std::string_view part = name.substr(start + 1, end - start - 1);
        if (part.size() >= 8 && part.size() <= 64 && std::all_of(part.begin(), part.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            }))
            return true;
        start = end;
    }
    return false;
}

WebFiles::WebFiles(const std::filesystem::path& folder, WebFileLimits limits) {
    std::error_code error;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) names.push_back(entry.path());
    // Directory order is unspecified; sorting makes the limits keep the same files at each start
    // for the same folder.
    std::sort(names.begin(), names.end());
    std::size_t total = 0;
    const auto skip = [&](const std::string& name, const char* why) {
        skipped_ += (skipped_.empty() ? "" : ", ") + name + " (" + why + ")";
    };
    for (const std::filesystem::path& path : names) {
        const std::string name = path.filename().string();
        if (!IsServedName(name)) {
            skip(name, "its name");
            continue;
        }
        const std::string_view type = WebContentType(name);
        if (type.empty()) {
            skip(name, "its kind");
            continue;
        }
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // The error test comes first, as a failed file_size returns the largest value and the sum
        // would wrap round. After a file too big for the bytes left, a smaller one may still fit.
        if (error || files_.size() == limits.files || total + size > limits.bytes) {
            skip(name, "past the limits");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        auto bytes = std::make_shared<std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
        // A failed open sets failbit without eofbit, which makes both tests true.
        if (!in.good() && !in.eof()) {
            skip(name, "unreadable");
            continue;
        }
        total += bytes->size();
        files_.emplace(
            name, File{std::move(bytes), std::string(type), name.ends_with(".html"), NameCarriesHash(name)});
    }
}

std::optional<Reply> WebFiles::Serve(std::string_view name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    const File& file = found->second;
    Reply reply;
    reply.contentType = file.contentType;
    reply.shared = file.bytes;
    // With no-cache a browser may still store the file, but must check with the server before
    // using its copy.
    reply.headers.emplace_back("Cache-Control",
                               file.hashed ? "public, max-age=31536000, immutable" : "no-cache");
    if (file.page) {
        reply.headers.emplace_back("Content-Security-Policy", kPagePolicy);
        reply.headers.emplace_back("Referrer-Policy", "no-referrer");
        // Threads and precise timers in the page, should the build want them.
        reply.headers.emplace_back("Cross-Origin-Opener-Policy", "same-origin");
    }
    return reply;
}

}  // namespace gw::scores
