// Little-endian varints and zigzag numbers, written into a buffer that never
// grows and read from bytes that may end anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace gw {

// A real travels as the bit pattern of its IEEE-754 binary64 value, never
// as the bytes one CPU keeps it in (memcpy: not every library we build with
// has std::bit_cast).
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);
inline std::uint64_t RealBits(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
inline double RealFromBits(std::uint64_t bits) {
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Writes into fixed room; once the room is gone every write fails and
// Full() stays true, so a caller checks once at the end.
class ByteSink {
public:
    explicit ByteSink(std::span<std::uint8_t> room) : room_(room) {}

    void Byte(std::uint8_t b) {
        if (used_ < room_.size())
            room_[used_++] = b;
        else
            full_ = true;
    }
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    void Signed(std::int64_t v) { Varint(ZigZag(v)); }
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Bytes(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) Byte(b);
    }
    void Real(double v) { Fixed(RealBits(v), 8); }

    std::size_t Used() const { return used_; }
    bool Full() const { return full_; }
    void Rewind(std::size_t used) {
        used_ = used;
        full_ = false;
    }

private:
    std::span<std::uint8_t> room_;
    std::size_t used_ = 0;
    bool full_ = false;
};

// Reads what a ByteSink wrote; a read past the end or a varint longer than
// 64 bits sets Failed() and gives 0.
class ByteSource {
public:
    explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            if (failed_) return 0;
            // The tenth byte may carry only the top bit.
            if (shift == 63 && b > 1) break;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        failed_ = true;
        return 0;
    }
    std::int64_t Signed() { return UnZigZag(Varint()); }
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(Byte()) << (8 * i);
        return v;
    }

    double Real() { return RealFromBits(Fixed(8)); }

    bool Failed() const { return failed_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t Offset() const { return at_; }
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(at_); }
    void Skip(std::size_t n) {
        if (n > bytes_.size() - at_) {
            failed_ = true;
            at_ = bytes_.size();
        } else {
            at_ += n;
        }
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace gw
