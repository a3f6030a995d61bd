// A key script's field as a message may safely show it.
#pragma once

#include <string>
#include <string_view>

namespace crunchlet {

// A field of a key script as a message shows it: in quotes, at most 40 characters of it, and
// every byte that is not printable ASCII as \xNN, so that a script's bytes never reach the
// terminal raw and a huge field never floods it.
std::string quotedField(std::string_view field);

}  // namespace crunchlet
