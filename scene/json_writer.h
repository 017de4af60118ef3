// A small streaming JSON writer for state dumps.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace gw {

// Appends JSON text to one string as the calls come, with a single flag deciding where commas go.
// The caller must pair each Begin with its End, and give keys inside objects but none inside
// arrays.
class JsonWriter {
public:
    JsonWriter& BeginObject(std::string_view key = {}) { return Open(key, '{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray(std::string_view key = {}) { return Open(key, '['); }
    JsonWriter& EndArray() { return Close(']'); }

    JsonWriter& Field(std::string_view key, std::string_view value) {
        Key(key);
        Quote(value);
        return *this;
    }
    // Without this overload a const char* would pick the number template below, which cannot
    // convert it.
    JsonWriter& Field(std::string_view key, const char* value) { return Field(key, std::string_view(value)); }
    JsonWriter& Field(std::string_view key, bool value) {
        Key(key);
        out_ += value ? "true" : "false";
        return *this;
    }
    template <typename T>
    JsonWriter& Field(std::string_view key, T value) {
        Key(key);
        Number(value);
        return *this;
    }
    template <typename T>
    JsonWriter& Value(T value) {
        Key({});
        if constexpr (std::is_convertible_v<T, std::string_view>)
            Quote(value);
        else
            Number(value);
        return *this;
    }

    const std::string& str() const { return out_; }

private:
    template <typename T>
    void Number(T value) {
        char buf[64];
        // Ten significant digits: a third prints as 0.3333333333, and 2.0 as 2.
        if constexpr (std::is_floating_point_v<T>)
            std::snprintf(buf, sizeof buf, "%.10g", static_cast<double>(value));
        else
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
        out_ += buf;
    }
    JsonWriter& Open(std::string_view key, char c) {
        Key(key);
        out_ += c;
        // The first item of a new container takes no comma.
        first_ = true;
        return *this;
    }
    JsonWriter& Close(char c) {
        out_ += c;
        // The closed container is itself an item of its parent, so whatever follows it there needs
        // a comma, even if the container was empty.
        first_ = false;
        return *this;
    }
    void Key(std::string_view key) {
        if (!first_) out_ += ',';
        first_ = false;
        if (!key.empty()) {
            Quote(key);
            out_ += ':';
        }
    }
    void Quote(std::string_view s) {
        out_ += '"';
        for (char ch : s) {
            // Unsigned, so that bytes from 0x80 up do not pass for control characters where char
            // is signed.
            unsigned char c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
    }
    std::string out_;
    bool first_ = true;
};

}  // namespace gw
