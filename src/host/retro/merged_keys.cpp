// One key state for the keyboard and the pad.
#include "host/retro/merged_keys.h"

namespace crunchlet {

std::optional<KeyChange> MergedKeys::press(std::size_t holder, Keystroke key) {
  // A repeated press changes nothing: the holder keeps its first key, even if `key` is another.
  if (holder >= kHolders || held_.test(holder)) return std::nullopt;
  // Asked before this holder is marked, or it would find itself and no press would be reported.
  const bool wasHeld = anyHolds(key);
  held_.set(holder);
  keys_[holder] = key;
  if (wasHeld) return std::nullopt;
  return KeyChange{true, key};
}

std::optional<KeyChange> MergedKeys::release(std::size_t holder) {
  if (holder >= kHolders || !held_.test(holder)) return std::nullopt;
  // Cleared before the others are asked, so that this holder does not count as keeping its own
  // key.
  held_.reset(holder);
  if (anyHolds(keys_[holder])) return std::nullopt;
  return KeyChange{false, keys_[holder]};
}

bool MergedKeys::anyHolds(Keystroke key) const {
  for (std::size_t holder = 0; holder < kHolders; ++holder) {
    if (held_.test(holder) && keys_[holder] == key) return true;
  }
  return false;
}

}  // namespace crunchlet
