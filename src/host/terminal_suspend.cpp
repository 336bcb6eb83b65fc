#include "host/terminal_suspend.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "host/file_system.h"

namespace host {

namespace {

// What the handler needs, in static storage.
struct SuspendState {
  bool wrapped = false;
  int fd = -1;
  char beforeStop[128] = {};
  std::size_t length = 0;
  struct sigaction curses = {};
};

SuspendState suspend;

void onSuspend(int signalNumber, siginfo_t* info, void* context) {
  int savedErrno = errno;
  writeAll(suspend.fd, suspend.beforeStop, suspend.length);  // nothing to do if it fails
  // Curses's handler stops the program and returns once it goes on.
  if ((suspend.curses.sa_flags & SA_SIGINFO) != 0) {
    suspend.curses.sa_sigaction(signalNumber, info, context);
  } else {
    suspend.curses.sa_handler(signalNumber);
  }
  raise(SIGWINCH);
  errno = savedErrno;
}

}  // namespace

void wrapSuspendHandler(int fd, const std::string& beforeStop) {
  unwrapSuspendHandler();
  struct sigaction current;
  if (sigaction(SIGTSTP, nullptr, &current) != 0) return;
  bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                 (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
  if (!handled) return;  // curses left job control alone: nothing repaints
  suspend.fd = fd;
  suspend.length = std::min(beforeStop.size(), sizeof suspend.beforeStop - 1);
  std::memcpy(suspend.beforeStop, beforeStop.data(), suspend.length);
  suspend.curses = current;
  struct sigaction wrapper = current;
  wrapper.sa_sigaction = onSuspend;
  // Not restarted, so that the wait for a key that the stop cut short ends and curses looks for
  // the resize. Other calls see EINTR then, as they do after a resize already.
  wrapper.sa_flags = (current.sa_flags | SA_SIGINFO) & ~SA_RESTART;
  suspend.wrapped = sigaction(SIGTSTP, &wrapper, nullptr) == 0;
}

void unwrapSuspendHandler() {
  if (!suspend.wrapped) return;
  sigaction(SIGTSTP, &suspend.curses, nullptr);
  suspend.wrapped = false;
}

}  // namespace host
