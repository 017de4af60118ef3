// The name the server's lines on standard error begin with.
#pragma once

namespace gw::scores {

inline constexpr const char* kProgramName = "gravewake-scores";

}  // namespace gw::scores
