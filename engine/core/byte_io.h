// Little-endian readers and writers over byte spans; readers never run past
// the end and report failure instead.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace gw {

// Failure is sticky: after a take or seek past the end, ok_ never turns true again and later reads
// give zero or an empty span. A parser can therefore read a run of fields and test ok() once.
// Spans from take() point into the caller's bytes, which must outlive them.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    void seek(std::size_t pos) {
        // A seek to exactly the end is allowed; it leaves nothing remaining, so the next number
        // read fails.
        if (pos > bytes_.size())
            ok_ = false;
        else
            pos_ = pos;
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(read(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(read(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(read(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() {
        std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    std::span<const std::uint8_t> take(std::size_t n) {
        // pos_ never exceeds the size, so this subtraction cannot wrap, while pos_ + n could. With
        // 10 bytes and pos_ at 8, take(3) fails and pos_ stays 8.
        if (!ok_ || n > bytes_.size() - pos_) {
            ok_ = false;
            return {};
        }
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::uint64_t read(int n) {
        auto s = take(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        // A failed take is empty, so the value stays 0. Bytes 0x34, 0x12 give 0x1234.
        for (std::size_t i = 0; i < s.size(); ++i) v |= std::uint64_t(s[i]) << (8 * i);
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    // A mutable reference, so that a finished buffer can be moved out without a copy, as
    // SerializeFontFile does.
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) { write(v, 2); }
    void i16(std::int16_t v) { write(static_cast<std::uint16_t>(v), 2); }
    void u32(std::uint32_t v) { write(v, 4); }
    void i32(std::int32_t v) { write(static_cast<std::uint32_t>(v), 4); }
    void f32(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    void append(std::span<const std::uint8_t> s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }

private:
    void write(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace gw
