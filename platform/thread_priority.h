// Background work must never take time from the frame loop.
#pragma once

namespace gw {

// Gives the calling thread the lowest scheduling priority the OS offers.
// False when the OS refused.
bool SetCurrentThreadLowestPriority();

}  // namespace gw
