// The window's own name, which every title it shows starts with.
#pragma once

namespace crunchlet {

inline constexpr const char* kWindowTitle = "Crunchlet";

}  // namespace crunchlet
