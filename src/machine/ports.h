// The I/O ports the machine answers, and the keyboard command the game sends through its port.
#pragma once

namespace crunchlet::ports {

inline constexpr int kPaletteReadIndex = 0x3C7;
inline constexpr int kPaletteWriteIndex = 0x3C8;
inline constexpr int kPaletteData = 0x3C9;
inline constexpr int kKeyboard = 0x60;

// Sets the typematic repeat; the rate and delay byte follows it.
inline constexpr int kSetTypematicCommand = 0xF3;
inline constexpr int kFastestTypematic = 0x00;  // 30 a second after 250 ms

}  // namespace crunchlet::ports
