#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace gw {

namespace {
constexpr const char* kProgram = "gravewake";
}  // namespace

void LogLine(const char* format, ...) {
    std::fprintf(stderr, "%s: ", kProgram);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    const std::size_t length = std::strlen(format);
    if (length == 0 || format[length - 1] != '\n') std::fputc('\n', stderr);
}

}  // namespace gw
