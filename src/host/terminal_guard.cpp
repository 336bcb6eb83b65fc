#include "host/terminal_guard.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "host/file_system.h"

namespace host {

namespace {

// The termination signals first, then the crash signals.
constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                   SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kGuardedSignals / sizeof kGuardedSignals[0];
constexpr int kFirstCrashSignal = 4;

// What the handler needs, in static storage: it may run at any moment.
struct GuardState {
  bool armed = false;
  int fd = -1;
  termios modes{};
  char restore[256] = {};
  volatile sig_atomic_t restoreLength = 0;
  bool installed[kSignalCount] = {};
  struct sigaction previous[kSignalCount] = {};
};

GuardState guard;

sigset_t guardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int i = 0; i < kSignalCount; ++i) sigaddset(&set, kGuardedSignals[i]);
  return set;
}

void onGuardedSignal(int signalNumber, siginfo_t* info, void*) {
  int savedErrno = errno;
  // A terminal that is gone takes nothing; the modes are still put back.
  writeAll(guard.fd, guard.restore, static_cast<size_t>(guard.restoreLength));
  tcsetattr(guard.fd, TCSANOW, &guard.modes);
  // The terminal is back: whatever comes next (a sanitizer's report ending in abort(), say)
  // meets the dispositions from before.
  bool crash = false;
  for (int i = 0; i < kSignalCount; ++i) {
    if (kGuardedSignals[i] == signalNumber) crash = i >= kFirstCrashSignal;
    if (guard.installed[i]) sigaction(kGuardedSignals[i], &guard.previous[i], nullptr);
    guard.installed[i] = false;
  }
  // A real fault happens again when the handler returns, now with the disposition from before;
  // a signal that was sent is sent again. Either way it arrives once this handler is done.
  bool sent = info == nullptr || info->si_code <= 0;
  if (!crash || sent) raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

void armTerminalGuard(int fd, const termios& modes) {
  if (guard.armed) disarmTerminalGuard();
  guard.fd = fd;
  guard.modes = modes;
  guard.restoreLength = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onGuardedSignal;
  action.sa_flags = SA_SIGINFO;
  action.sa_mask = guardedSet();
  for (int i = 0; i < kSignalCount; ++i) {
    guard.installed[i] = false;
    if (sigaction(kGuardedSignals[i], nullptr, &guard.previous[i]) != 0) continue;
    if (guard.previous[i].sa_handler == SIG_IGN) continue;
    guard.installed[i] = sigaction(kGuardedSignals[i], &action, nullptr) == 0;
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
  for (int i = 0; i < kSignalCount; ++i) {
    if (guard.installed[i]) sigaction(kGuardedSignals[i], &guard.previous[i], nullptr);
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
