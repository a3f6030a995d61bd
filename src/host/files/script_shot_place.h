// Whether a key script's shot may be written where it names, before and as it is written.
#pragma once

#include <optional>
#include <string>

namespace crunchlet {

// What stops a key script's shot at `path` as the folder stands now (a link on the way, a file
// there that is not a PNG picture), for the script to be refused before it runs; nothing
// otherwise, also when a folder on the way is not there yet.
std::optional<std::string> scriptShotPlaceFault(const std::string& path);

// What stops a shot from replacing what is at `path`'s name in `folder` (open as the folder
// that holds it): anything but a plain file that starts as a PNG does; nothing when the name
// is free.
std::optional<std::string> replacedFault(int folder, const std::string& path);

}  // namespace crunchlet
