/*
 * Counts and times failures under one mutex, so threads failing together share one line a second,
 * then throws to the caller either way.
 */
#include "server/store_log.h"

#include "platform/log.h"
#include "server/program_name.h"
#include "server/score_store.h"

namespace gw::scores {

void UnavailableLog::Fail(const std::string& why) {
    {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        if (now - last_ >= std::chrono::seconds(1)) {
            if (unsaid_ > 0)
                LogLineAs(kProgramName, "database unavailable: %s (%d more since the last line)", why.c_str(),
                          unsaid_);
            else
                LogLineAs(kProgramName, "database unavailable: %s", why.c_str());
            last_ = now;
            unsaid_ = 0;
        } else {
            ++unsaid_;
        }
    }
    // Thrown after the block has closed, so other failing threads need not wait while this one
    // unwinds.
    throw StoreUnavailable(why);
}

}  // namespace gw::scores
