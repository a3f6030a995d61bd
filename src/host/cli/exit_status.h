// The exit statuses the program ends with.
#pragma once

namespace crunchlet::exit_status {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;       // the run could not go on
inline constexpr int kBadArguments = 2;  // nothing was run

}  // namespace crunchlet::exit_status
