#pragma once
// A child process on a pseudo-terminal of its own, for tests of code that takes over the
// terminal: the test types into the terminal, reads what the child wrote to it, and hears from
// the child on a separate report channel (so that reports never mix with the screen's bytes).

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class PtyProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // What runs in the child: it gets the report channel's file descriptor; its result is the
  // child's exit status.
  using Body = std::function<int(int reportFd)>;

  // Starts body in a new session whose controlling terminal is the pty (as stdin, stdout and
  // stderr), columns x rows large, with the variables of environment set (an empty value
  // unsets one).
  PtyProcess(int columns, int rows, const Environment& environment, const Body& body);
  ~PtyProcess();  // kills the child if it still runs
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  void type(const std::string& bytes);
  // Sets the terminal's size, which sends SIGWINCH to the child.
  void resize(int columns, int rows);
  // Closes the terminal's master side: the child sees a hang-up.
  void hangUp();
  // The terminal's modes as the child's side has them now.
  termios modes() const;

  // Everything the child has written to the terminal so far.
  const std::string& screenBytes();
  // Polls until the screen bytes (from offset on) contain text, or the deadline passes.
  bool waitForScreen(const std::string& text, std::size_t offset = 0,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Everything reported so far, and polling for a text in it.
  const std::string& reports();
  bool waitForReport(const std::string& text,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Polls until the child ends; false if it is still running at the deadline.
  bool waitForExit(int& status, std::chrono::milliseconds deadline = std::chrono::seconds(10));

 private:
  void drain();

  pid_t pid_ = -1;
  int master_ = -1;
  int reportFd_ = -1;
  bool screenEnded_ = false;  // kept open after the child's end, for its modes
  bool exited_ = false;
  int status_ = 0;
  std::string screen_;
  std::string reports_;
};

// Writes a whole text to a file descriptor (the report channel, in a child).
void report(int fd, const std::string& text);
