#include "host/terminal_guard.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "host/file_system.h"
#include "host/signal_cleanup.h"

namespace host {

namespace {

// Every signal whose default action ends the program, but the realtime ones, which are added
// when the guard is armed (their numbers are known only then).
constexpr int kFixedSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
    SIGXCPU,   SIGXFSZ, SIGABRT, SIGTRAP, SIGSYS,  SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
constexpr int kFixedCount = sizeof kFixedSignals / sizeof kFixedSignals[0];
constexpr int kMostSignals = kFixedCount + 64;

// A fault of the program's own: returning from the handler makes the instruction fault again.
bool isFault(int signalNumber) {
  return signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGFPE ||
         signalNumber == SIGILL;
}

// What the handler needs, in static storage: it may run at any moment.
struct GuardState {
  bool armed = false;
  int fd = -1;
  termios modes{};
  char restore[256] = {};
  volatile sig_atomic_t restoreLength = 0;
  int signals[kMostSignals] = {};
  int signalCount = 0;
  bool installed[kMostSignals] = {};
  struct sigaction previous[kMostSignals] = {};
};

GuardState guard;

void listGuardedSignals() {
  guard.signalCount = 0;
  for (int signalNumber : kFixedSignals) guard.signals[guard.signalCount++] = signalNumber;
#ifdef SIGRTMIN
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    if (guard.signalCount < kMostSignals) guard.signals[guard.signalCount++] = signalNumber;
  }
#endif
}

sigset_t guardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int i = 0; i < guard.signalCount; ++i) sigaddset(&set, guard.signals[i]);
  return set;
}

void onGuardedSignal(int signalNumber, siginfo_t* info, void*) {
  int savedErrno = errno;
  removeHeldFiles();
  if (guard.fd >= 0) {
    // A terminal that is gone takes nothing; the modes are still put back.
    writeAll(guard.fd, guard.restore, static_cast<size_t>(guard.restoreLength));
    tcsetattr(guard.fd, TCSANOW, &guard.modes);
  }
  // The terminal is back: whatever comes next (a sanitizer's report ending in abort(), say)
  // meets the dispositions from before.
  for (int i = 0; i < guard.signalCount; ++i) {
    if (guard.installed[i]) sigaction(guard.signals[i], &guard.previous[i], nullptr);
    guard.installed[i] = false;
  }
  // A real fault happens again when the handler returns, now with the disposition from before;
  // any other signal is sent again. Either way it arrives once this handler is done, and ends
  // the program as it would have without the guard.
  bool sent = info == nullptr || info->si_code <= 0;
  if (!isFault(signalNumber) || sent) raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

void armTerminalGuard(int fd, const termios& modes) {
  if (guard.armed) disarmTerminalGuard();
  guard.fd = fd;
  guard.modes = modes;
  guard.restoreLength = 0;
  listGuardedSignals();
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onGuardedSignal;
  action.sa_flags = SA_SIGINFO;
  action.sa_mask = guardedSet();
  for (int i = 0; i < guard.signalCount; ++i) {
    guard.installed[i] = false;
    if (sigaction(guard.signals[i], nullptr, &guard.previous[i]) != 0) continue;
    if (guard.previous[i].sa_handler == SIG_IGN) continue;
    guard.installed[i] = sigaction(guard.signals[i], &action, nullptr) == 0;
  }
  guard.armed = true;
}

void setTerminalGuardRestore(const std::string& bytes) {
  sigset_t set = guardedSet();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &set, &before);
  size_t length = bytes.size() < sizeof guard.restore ? bytes.size() : sizeof guard.restore - 1;
  std::memcpy(guard.restore, bytes.data(), length);
  guard.restoreLength = static_cast<sig_atomic_t>(length);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void disarmTerminalGuard() {
  if (!guard.armed) return;
  for (int i = 0; i < guard.signalCount; ++i) {
    if (guard.installed[i]) sigaction(guard.signals[i], &guard.previous[i], nullptr);
    guard.installed[i] = false;
  }
  guard.restoreLength = 0;
  guard.armed = false;
}

std::string withoutPadding(const char* capability) {
  std::string bytes;
  if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return bytes;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    bytes += *p;
  }
  return bytes;
}

}  // namespace host
