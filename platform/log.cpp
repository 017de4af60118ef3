#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace gw {

namespace {

[[gnu::format(printf, 2, 0)]] void WriteLine(const char* program, const char* format, va_list args) {
    char text[1001];
    std::vsnprintf(text, sizeof text, format, args);
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '\n') --length;
    std::fprintf(stderr, "%s: %.*s\n", program, static_cast<int>(length), text);
}

}  // namespace

void LogLineAs(const char* program, const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(program, format, args);
    va_end(args);
}

void LogLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(kGameProgram, format, args);
    va_end(args);
}

}  // namespace gw
