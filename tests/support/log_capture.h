// The lines written through LogLine while a capture lives, instead of on
// standard error; the sink before it comes back when it ends.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log.h"

namespace gw::test {

class LogCapture {
public:
    LogCapture() : before_(SetLogSink([this](std::string_view line) { Add(line); })) {}
    ~LogCapture() { SetLogSink(std::move(before_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything captured so far, each line with its newline.
    std::string Text() const {
        const std::lock_guard lock(mutex_);
        return text_;
    }
    // Text(), and the capture starts empty again.
    std::string Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(text_, {});
    }

private:
    void Add(std::string_view line) {
        const std::lock_guard lock(mutex_);
        text_ += line;
    }

    mutable std::mutex mutex_;
    std::string text_;
    LogSink before_;
};

}  // namespace gw::test
