#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace velk {

std::int64_t RealClock::NowMs() const {
  // The coarse clock is read from the vDSO without a system call.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void RealClock::Sleep(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace velk
