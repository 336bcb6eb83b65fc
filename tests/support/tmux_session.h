#pragma once
// A program on a real terminal for end-to-end tests: a private tmux server (a socket of its own,
// no configuration file) with one window that runs the program. The test types keys, captures
// the screen, resizes the window and waits, by polling, until what it expects holds.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screen_capture.h"

class TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts the server and a window of columns x rows running command (program and arguments,
  // no shell) with the variables of environment set (an empty value unsets one). The window
  // stays when the program ends, so that its last screen and its exit status can be read.
  TmuxSession(const std::vector<std::string>& command, const Environment& environment,
              int columns = 90, int rows = 50);
  ~TmuxSession();  // kills the server
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }

  // Keys by tmux's names: "a", "Enter", "Escape", "Tab", "BTab", "Up", "F10", "M-x", "C-c".
  void sendKeys(const std::vector<std::string>& keys);
  // Text typed as it stands.
  void sendText(const std::string& text);
  void resize(int columns, int rows);

  // The screen as tmux prints it: with the colours as SGR codes, or as plain text; and read
  // into cells.
  std::string capture(bool withColours = true);
  CapturedScreen screen();
  // Everything the window has shown, the lines that scrolled away included, as plain text with
  // wrapped lines joined: what a program printed before it ended, for example.
  std::string transcript();
  // A tmux format of the pane, such as "#{cursor_x}" or "#{alternate_on}".
  std::string query(const std::string& format);
  pid_t programPid();
  // True once the program has ended and its exit status is known.
  bool programEnded();
  // The exit status once the program has ended, -1 when it ended by a signal; and the signal
  // that ended it, 0 when none did.
  int exitStatus();
  int endSignal();

  // Polls until condition holds; false when the deadline passes first.
  bool waitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Polls until the plain text of the screen contains text.
  bool waitForText(const std::string& text,
                   std::chrono::milliseconds deadline = std::chrono::seconds(10));

 private:
  int tmux(const std::vector<std::string>& arguments, std::string* output = nullptr);

  std::string socket_;
  int columns_;
  int rows_;
  bool started_ = false;
};
