#pragma once
// Ending the program from outside: SIGHUP (the terminal was closed, the
// user logged out), SIGINT (Ctrl-C) and SIGTERM. Each only counts the
// signal; the program's waits and abort polls see the count change and end
// the program as "Wyjście" does, so the workspace is saved. No other work
// is done inside the handler.

#include <signal.h>

#include <array>
#include <csignal>

namespace velk {

// Installs the handlers for the life of the object and puts the earlier
// ones back afterwards. One at a time.
class StopSignalHandlers {
 public:
  StopSignalHandlers();
  ~StopSignalHandlers();
  StopSignalHandlers(const StopSignalHandlers&) = delete;
  StopSignalHandlers& operator=(const StopSignalHandlers&) = delete;

 private:
  // SIGHUP, SIGINT, SIGTERM in this order.
  std::array<struct sigaction, 3> Previous;
};

namespace stop_signals_detail {
// The one piece of state a signal handler may touch: it cannot reach an
// object of the program, so the count is a variable of its own, written
// only by the handler.
extern volatile std::sig_atomic_t ReceivedCount;
}  // namespace stop_signals_detail

// How many stop signals have arrived since the program started. A reader
// keeps the count it has seen and compares: a change is a request to end.
// Inline, since the abort poll of a scan reads it at every point.
inline int StopSignalCount() { return stop_signals_detail::ReceivedCount; }

// While it lives, `signal` is ignored, so that the system call it would
// have ended the process in fails with an error instead; its earlier
// action comes back at the end.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int signal);
  ~IgnoredSignal();
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int Signal;
  struct sigaction Previous;
};

// While it lives, a write past the file-size limit (ulimit -f) fails with
// "File too large" instead of killing the process with SIGXFSZ: the save
// then fails as on a full disk, says so, and leaves the old file whole.
class FileSizeLimitAsError {
 public:
  FileSizeLimitAsError();

 private:
  IgnoredSignal Ignored;
};

}  // namespace velk
