/*
 * Reduces the text of a mesh to two rectangles: the extent of its vertices in x and y, and the
 * extent of its texture coordinates. ParseMeshFile finds a block with FindBlock and then pulls
 * numbers from it through a NumberScanner. One scanner runs on through vertex count, vertices and
 * faces, so these must be read in that order and without gaps. The texture coordinates get a
 * scanner of their own, and a number that is missing or out of range ends the parse with no mesh.
 */
#include "engine/core/mesh_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace gw {
namespace {

// Reads the numbers of a .x block: the format separates them by ';' and ','.
class NumberScanner {
public:
    NumberScanner(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

    // Skips anything that cannot start a number, so "1.0;-2.5;" gives 1 and then -2.5. A brace
    // ends the search without being passed, so later calls fail there too.
    bool Next(double& value) {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '-' || c == '+' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) break;
            if (c == '{' || c == '}') return false;  // the block ended
            ++pos_;
        }
        if (pos_ >= text_.size()) return false;
        std::size_t end = pos_;
        while (end < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[end])) ||
                                      std::string_view("+-.eE").find(text_[end]) != std::string_view::npos))
            ++end;
        std::string token(text_.substr(pos_, end - pos_));
        pos_ = end;
        try {
            std::size_t used = 0;
            value = std::stod(token, &used);
            // stod stops at the first character it cannot use: "1-2" is read as 1 with one of
            // three characters used, and is refused.
            return used == token.size();
        } catch (...) {
            return false;
        }
    }

private:
    std::string_view text_;
    std::size_t pos_;
};

// Returns the position just after the opening brace of the block. Only a whole word counts, so
// "Mesh" does not match the start of "MeshTextureCoords".
std::size_t FindBlock(std::string_view text, std::string_view keyword, std::size_t from) {
    for (std::size_t at = text.find(keyword, from); at != std::string_view::npos;
         at = text.find(keyword, at + 1)) {
        bool startOk = at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]));
        std::size_t after = at + keyword.size();
        bool endOk = after < text.size() && !std::isalnum(static_cast<unsigned char>(text[after]));
        if (startOk && endOk) {
            std::size_t brace = text.find('{', after);
            return brace == std::string_view::npos ? brace : brace + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<QuadMesh> ParseMeshFile(std::string_view text) {
    if (text.substr(0, 4) != "xof ") return std::nullopt;
    std::size_t mesh = FindBlock(text, "Mesh", 0);
    if (mesh == std::string_view::npos) return std::nullopt;
    NumberScanner in(text, mesh);
    double count = 0;
    // The range is tested before the cast, which keeps the conversion to int defined. A count of
    // 4.5 fails the last test, since it is cut to 4.
    if (!in.Next(count) || count < 3 || count > 1024 || count != static_cast<int>(count)) return std::nullopt;
    QuadMesh q;
    // The extents start inside out, so the first vertex replaces both ends.
    q.minX = q.minY = 1e30f;
    q.maxX = q.maxY = -1e30f;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        double x, y, z;
        // z is not kept, but it must be read to stay in step with the next vertex.
        if (!in.Next(x) || !in.Next(y) || !in.Next(z)) return std::nullopt;
        q.minX = std::min(q.minX, float(x));
        q.maxX = std::max(q.maxX, float(x));
        q.minY = std::min(q.minY, float(y));
        q.maxY = std::max(q.maxY, float(y));
    }
    if (!(q.maxX > q.minX && q.maxY > q.minY)) return std::nullopt;
    // The faces must be there and name existing vertices; a cut file fails here.
    double faces = 0;
    if (!in.Next(faces) || faces < 1 || faces > 4096) return std::nullopt;
    for (int f = 0; f < static_cast<int>(faces); ++f) {
        double corners = 0;
        if (!in.Next(corners) || corners < 3 || corners > 16) return std::nullopt;
        for (int c = 0; c < static_cast<int>(corners); ++c) {
            double index = -1;
            if (!in.Next(index) || index < 0 || index >= count) return std::nullopt;
        }
    }
    std::size_t coords = FindBlock(text, "MeshTextureCoords", mesh);
    // The block is optional: without it the window stays at the whole texture, 0 to 1.
    if (coords != std::string_view::npos) {
        NumberScanner uv(text, coords);
        double n = 0;
        if (!uv.Next(n) || n != count) return std::nullopt;
        float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
        for (int i = 0; i < static_cast<int>(n); ++i) {
            double u, v;
            if (!uv.Next(u) || !uv.Next(v)) return std::nullopt;
            u0 = std::min(u0, float(u));
            u1 = std::max(u1, float(u));
            v0 = std::min(v0, float(v));
            v1 = std::max(v1, float(v));
        }
        // Coordinates that run past the texture are cut, so -0.5 to 1.5 becomes 0 to 1.
        q.u0 = std::clamp(u0, 0.0f, 1.0f);
        q.u1 = std::clamp(u1, 0.0f, 1.0f);
        q.v0 = std::clamp(v0, 0.0f, 1.0f);
        q.v1 = std::clamp(v1, 0.0f, 1.0f);
    }
    return q;
}

}  // namespace gw
