// The memory the game's waiting steps live in, inside the machine that runs them.
#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace crunchlet {

// The frames of the game's steps (its functions that may wait), kept in one block of the
// machine's own, so that a copy of the machine holds where its control flow stands. A step
// ends before the one that called it, so the frames come and go as a stack.
class FrameArena {
 public:
  // Room for the deepest chain of steps the rules make, many times over.
  static constexpr std::size_t kBytes = 16 * 1024;

  // A frame of `size` bytes on top of the others; throws std::bad_alloc when there is no room.
  // Inline, as the rules take steps by the dozen every frame.
  static void* allocate(FrameArena& arena, std::size_t size) {
    const std::size_t start = arena.top_;
    const std::size_t rounded = (size + kHeader - 1) / kHeader * kHeader;
    if (rounded + kHeader > kBytes - start) throw std::bad_alloc();
    ::new (static_cast<void*>(arena.bytes_.data() + start)) Header{&arena};
    arena.top_ = start + kHeader + rounded;
    return arena.bytes_.data() + start + kHeader;
  }
  // The frame goes, and with it any above it (there are none: steps end in order).
  static void release(void* frame) {
    std::byte* const header = static_cast<std::byte*>(frame) - kHeader;
    FrameArena& owner = *std::launder(reinterpret_cast<Header*>(header))->arena;
    owner.top_ = static_cast<std::size_t>(header - owner.bytes_.data());
  }

  // The bytes the frames use, from the start of the block: a copy of them is a copy of
  // every frame.
  std::size_t used() const { return top_; }
  const std::byte* bytes() const { return bytes_.data(); }
  std::byte* bytes() { return bytes_.data(); }
  void setUsed(std::size_t used) { top_ = used; }

 private:
  // Each frame is preceded by the arena it belongs to, so that its release finds it.
  struct Header {
    FrameArena* arena;
  };
  static constexpr std::size_t kHeader = alignof(std::max_align_t);

  alignas(std::max_align_t) std::array<std::byte, kBytes> bytes_;
  std::size_t top_ = 0;
};

}  // namespace crunchlet
