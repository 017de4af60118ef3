/*
 * Formats a line into local buffers, then hands it to the sink or standard error under one lock.
 */
#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

namespace gw {

namespace {

std::mutex g_sinkMutex;
LogSink g_sink;

[[gnu::format(printf, 2, 0)]] void WriteLine(const char* program, const char* format, va_list args) {
    char text[1001];
    std::vsnprintf(text, sizeof text, format, args);
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '\n') --length;
    char line[1101];
    // At most 80 + 2 + 1000 + 1 characters, which fits, so size is the length really written.
    const int size =
        std::snprintf(line, sizeof line, "%.80s: %.*s\n", program, static_cast<int>(length), text);
    // Held during the sink's call: a sink that logged would lock this mutex again on the same
    // thread.
    const std::lock_guard lock(g_sinkMutex);
    if (g_sink)
        g_sink(std::string_view(line, static_cast<std::size_t>(size)));
    else
        std::fwrite(line, 1, static_cast<std::size_t>(size), stderr);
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

LogSink SetLogSink(LogSink sink) {
    const std::lock_guard lock(g_sinkMutex);
    // The old sink leaves under the lock, so no line is being delivered to it once this returns.
    return std::exchange(g_sink, std::move(sink));
}

}  // namespace gw
