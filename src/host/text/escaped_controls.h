// Text made safe to send to a terminal.
#pragma once

#include <string>
#include <string_view>

namespace crunchlet {

// `text` with every control character (C0, DEL and C1, line ends and tabs included) and every
// byte that is not part of well-formed UTF-8 shown as \xNN, byte by byte; every other
// character, of any script, as it is. A file's or a name's bytes in a message then never move
// the cursor, retitle the window or break the message's one line.
std::string escapedControls(std::string_view text);

}  // namespace crunchlet
