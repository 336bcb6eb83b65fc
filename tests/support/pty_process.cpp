/*
 * Forks a child onto a new pseudo-terminal and lets a test drive it from the master side. The
 * master and the read end of the report pipe are non-blocking, and drain moves whatever has
 * arrived on them into two growing strings. The wait functions drain at each poll, so a child with
 * much to write does not stall on a full terminal or pipe while the test waits for it.
 */
#include "pty_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there now; false once nothing more will come (end of file, or EIO from a
// terminal whose child side is closed).
bool appendAvailable(int fd, std::string& into) {
  char buffer[4096];
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      into.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    // EAGAIN means nothing more for now, and after EINTR the next drain reads again; a count of 0
    // or another error ends the stream.
    return count < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

template <typename Condition>
bool pollUntil(std::chrono::milliseconds deadline, Condition condition) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    // Tested before the clock, so the condition gets at least one try even with a deadline of
    // zero.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

void report(int fd, const std::string& text) {
  const char* bytes = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // A write may take only part of the text; the loop goes on from the first byte not yet taken.
    ssize_t written = write(fd, bytes, left);
    if (written <= 0) return;
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
}

PtyProcess::PtyProcess(int columns, int rows, const Environment& environment, const Body& body) {
  // O_NOCTTY keeps the new terminal from becoming the test process's own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    ADD_FAILURE() << "cannot open a pseudo-terminal";
    return;
  }
  std::string slaveName = ptsname(master_);
  int reportPipe[2];
  if (pipe(reportPipe) != 0) {
    ADD_FAILURE() << "cannot open the report pipe";
    return;
  }
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = fork();
  if (pid_ == 0) {
    // While the child held a copy of the master, the parent's closing its own would not hang up
    // the terminal.
    close(master_);
    close(reportPipe[0]);
    // Must come before TIOCSCTTY: only a session leader without a controlling terminal can take
    // one.
    setsid();
    int slave = open(slaveName.c_str(), O_RDWR);
    if (slave < 0) _exit(126);
    ioctl(slave, TIOCSCTTY, 0);
    ioctl(slave, TIOCSWINSZ, &size);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    for (const auto& variable : environment) {
      if (variable.second.empty()) {
        unsetenv(variable.first.c_str());
      } else {
        setenv(variable.first.c_str(), variable.second.c_str(), 1);
      }
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be written a second time.
    _exit(body(reportPipe[1]));
  }
  // With the parent's write end closed, the pipe reaches end of file once the child's side is
  // closed.
  close(reportPipe[1]);
  reportFd_ = reportPipe[0];
  setNonBlocking(master_);
  setNonBlocking(reportFd_);
}

PtyProcess::~PtyProcess() {
  // A child that waitForExit has already reaped must not be signalled, as its pid may by then
  // belong to another process.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  if (master_ >= 0) close(master_);
  if (reportFd_ >= 0) close(reportFd_);
}

void PtyProcess::type(const std::string& bytes) {
  if (master_ >= 0) report(master_, bytes);
}

void PtyProcess::resize(int columns, int rows) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProcess::hangUp() {
  // Output not yet read is lost once the master is closed, so it is collected first.
  drain();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

termios PtyProcess::modes() const {
  termios modes = {};
  tcgetattr(master_, &modes);
  return modes;
}

void PtyProcess::drain() {
  if (master_ >= 0 && !screenEnded_) screenEnded_ = !appendAvailable(master_, screen_);
  if (reportFd_ >= 0 && !appendAvailable(reportFd_, reports_)) {
    close(reportFd_);
    reportFd_ = -1;
  }
}

const std::string& PtyProcess::screenBytes() {
  drain();
  return screen_;
}

bool PtyProcess::waitForScreen(const std::string& text, std::size_t offset,
                               std::chrono::milliseconds deadline) {
  return pollUntil(deadline, [&] {
    drain();
    return screen_.size() >= offset && screen_.find(text, offset) != std::string::npos;
  });
}

const std::string& PtyProcess::reports() {
  drain();
  return reports_;
}

bool PtyProcess::waitForReport(const std::string& text, std::chrono::milliseconds deadline) {
  return pollUntil(deadline, [&] {
    drain();
    return reports_.find(text) != std::string::npos;
  });
}

bool PtyProcess::waitForExit(int& status, std::chrono::milliseconds deadline) {
  bool ended = pollUntil(deadline, [&] {
    drain();
    // exited_ stays set, so a later call returns at once with the status kept from the first.
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    return exited_;
  });
  // The poll drains before it asks for the exit, so the child may have written in between; this
  // picks up its last output.
  drain();
  // This is the raw status from waitpid, to be taken apart with WIFEXITED and WEXITSTATUS.
  status = status_;
  return ended;
}
