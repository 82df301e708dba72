#pragma once
// Milliseconds for delays and for pacing the frames: the real monotonic
// clock with a window, a virtual one in headless runs so that they are
// quick and the same on every run.

#include <cstdint>

namespace velk {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start. Cheap: it may be read on every
  // abort poll.
  virtual std::int64_t NowMs() const = 0;
  virtual void Sleep(int ms) = 0;
};

// The system's coarse monotonic clock (a few nanoseconds a reading, a few
// milliseconds resolution, which is all the pacing needs).
class RealClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
  void Sleep(int ms) override;
};

// Time that passes only when somebody sleeps.
class VirtualClock final : public Clock {
 public:
  std::int64_t NowMs() const override { return Now; }
  void Sleep(int ms) override {
    if (ms > 0) Now += ms;
  }

 private:
  std::int64_t Now = 0;
};

}  // namespace velk
