// The numbered names tried beside a name that is taken (run-1.keys, run-2.keys, ...).
#pragma once

#include <filesystem>

namespace crunchlet {

// The most numbered names tried beside a name that is taken.
inline constexpr int kMostNumberedNames = 9999;

// `path` itself for 0, else `path` with -NUMBER before its extension (run-1.keys for run.keys).
std::filesystem::path numberedName(const std::filesystem::path& path, int number);

}  // namespace crunchlet
