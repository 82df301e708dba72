#include "platform/stop_signals.h"

#include <csignal>
#include <iterator>

namespace velk {
namespace {

constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGTERM};
static_assert(std::size(kStopSignals) == 3, "one saved action for each signal");

using stop_signals_detail::ReceivedCount;

extern "C" void CountStopSignal(int) { ReceivedCount = ReceivedCount + 1; }

}  // namespace

volatile std::sig_atomic_t stop_signals_detail::ReceivedCount = 0;

StopSignalHandlers::StopSignalHandlers() : Previous{} {
  struct sigaction action = {};
  action.sa_handler = CountStopSignal;
  // One handler at a time, so that no count is lost between its read and
  // its write.
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  // System calls the signal interrupts go on: the program looks at the
  // count at its next wait, not in the middle of a write.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &action, &Previous[i]);
  }
}

StopSignalHandlers::~StopSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &Previous[i], nullptr);
  }
}

IgnoredSignal::IgnoredSignal(int signal) : Signal(signal), Previous{} {
  struct sigaction action = {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(Signal, &action, &Previous);
}

IgnoredSignal::~IgnoredSignal() { sigaction(Signal, &Previous, nullptr); }

FileSizeLimitAsError::FileSizeLimitAsError() : Ignored(SIGXFSZ) {}

}  // namespace velk
