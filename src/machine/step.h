// A step of the game: a function of the rules that may wait on its host, and be resumed there.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "machine/coroutine.h"
#include "machine/frame_arena.h"

namespace crunchlet {

// What every step's promise holds, whatever it returns.
class StepPromiseBase {
 public:
  // Where the step goes on once it ends: the step that waits on it, when one does (only a
  // step that handed control back has one; every other ends inside its caller's call). The
  // caller is resumed by a call rather than a tail call, which the page's WebAssembly lacks: a
  // resume of the game nests no deeper than its steps do.
  struct Ending {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(coro::coroutine_handle<Promise> ended) const noexcept {
      coro::coroutine_handle<> caller = ended.promise().caller_;
      if (caller) caller.resume();
    }
    void await_resume() const noexcept {}
  };

  // A step runs at once, like the function it reads as; only a wait hands control back.
  struct Starting {
    bool await_ready() const noexcept { return true; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Starting initial_suspend() const noexcept { return {}; }
  Ending final_suspend() const noexcept { return {}; }
  void unhandled_exception() { failure_ = std::current_exception(); }

  // The frame goes into the arena of the machine (or whatever holds the arena) the step is
  // given first: for a member of the machine, the machine itself.
  template <typename Owner, typename... Rest>
  static void* operator new(std::size_t size, Owner& owner, Rest&&... /*rest*/) {
    return FrameArena::allocate(owner.frames(), size);
  }
  // A step given nothing with an arena first has nowhere to go.
  static void* operator new(std::size_t size) = delete;
  // Every frame comes from the arena above, whichever new it came by.
  // NOLINTNEXTLINE(misc-new-delete-overloads)
  static void operator delete(void* frame) { FrameArena::release(frame); }

  void awaitedBy(coro::coroutine_handle<> caller) { caller_ = caller; }
  // What the step threw is let go of, unseen.
  void forgetFailure() { failure_ = nullptr; }

 protected:
  void rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  coro::coroutine_handle<> caller_;
  std::exception_ptr failure_;
};

template <typename T>
class StepPromise : public StepPromiseBase {
 public:
  void return_value(T value) { value_.emplace(std::move(value)); }
  T result() {
    rethrowFailure();
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class StepPromise<void> : public StepPromiseBase {
 public:
  void return_void() const noexcept {}
  void result() const { rethrowFailure(); }
};

// The result of a function of the rules that may wait: `co_await` it to go on once it ends.
// It runs at once when called; where its host cannot answer a wait at once, it hands control
// back to the host, which resumes it there (Machine::resumeGame) and the step goes on.
// A function that finds at its start that it has nothing to wait for may return a ready step
// instead, with no frame: the rules' hottest tests do, every frame.
template <typename T = void>
class [[nodiscard]] Step {
 public:
  // A step that has ended with `value` (none for a Step<>).
  template <typename... Value>
  static Step ready(Value&&... value) {
    Step step;
    if constexpr (!std::is_void_v<T>) step.value_ = T(std::forward<Value>(value)...);
    return step;
  }

  class promise_type : public StepPromise<T> {
   public:
    Step get_return_object() {
      return Step(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
  };

  Step(Step&& other) noexcept
      : frame_(std::exchange(other.frame_, {})), value_(std::move(other.value_)) {}
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  Step& operator=(Step&&) = delete;
  ~Step() {
    if (frame_) frame_.destroy();
  }

  // Whether the step has ended (it ran to its end, or threw).
  bool done() const { return !frame_ || frame_.done(); }

  bool await_ready() const noexcept { return done(); }
  void await_suspend(coro::coroutine_handle<> caller) noexcept {
    frame_.promise().awaitedBy(caller);
  }
  // Whatever an ended step threw is let go of: its frame is about to be written over.
  void forgetFailure() {
    if (frame_ && frame_.done()) frame_.promise().forgetFailure();
  }

  // Its result, or what it threw.
  T await_resume() {
    if (frame_) return frame_.promise().result();
    if constexpr (!std::is_void_v<T>) return std::move(value_);
  }

 private:
  Step() = default;
  explicit Step(coro::coroutine_handle<promise_type> frame) : frame_(frame) {}

  coro::coroutine_handle<promise_type> frame_;
  // The result of a ready step (its results are all cheap to make).
  std::conditional_t<std::is_void_v<T>, std::monostate, T> value_{};
};

// The result of a step or a wait of the machine whose host answers every wait at once (a
// test's host, a host that blocks in its waits), or what it threw; std::logic_error when the
// host handed control back instead.
template <typename Wait>
decltype(auto) finishNow(Wait&& wait) {
  if (!wait.await_ready()) throw std::logic_error("the host asked the game to wait");
  return std::forward<Wait>(wait).await_resume();
}

}  // namespace crunchlet
