/*
 * Folds a frame's ops in drawing order, then its texture sizes, into one 64-bit FNV-1a hash, so
 * two frames can be compared by a single number.
 */
#include "bench/frame/draw_list.h"

#include <cstring>

namespace gw::bench {

namespace {

// Hashes a value's bytes as they lie in memory, so the result depends on the type's width and byte
// order.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
};

}  // namespace

std::uint64_t Fingerprint(const DrawList& list) {
    Fnv f;
    for (const DrawOp& op : list.ops) {
        f.Add(static_cast<int>(op.kind));
        if (op.kind == DrawOp::Kind::Light) {
            f.Add(op.r);
            f.Add(op.g);
            f.Add(op.b);
            continue;
        }
        const QuadDraw& q = op.quad;
        for (int v : {q.texture, q.srcX, q.srcY, q.srcW, q.srcH}) f.Add(v);
        for (float v : {q.x, q.y, q.w, q.h, q.alpha, q.r, q.g, q.b}) f.Add(v);
        f.Add(q.flipX ? 1 : 0);
    }
    // The map runs in id order, so the order in which textures were first used does not matter.
    for (const auto& [id, t] : list.textures) {
        f.Add(id);
        f.Add(t.width);
        f.Add(t.height);
    }
    return f.h;
}

}  // namespace gw::bench
