#pragma once
// The real program in a tmux window of 90 x 50 (or another size): a copy of the binary in a
// directory of its own (with a trpsx.ini beside it when a test wants one), the project in another,
// mounted as C:. Screens are read back into cells with the PC attributes their colours show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/cp437.h"
#include "support/screen_capture.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

// The UTF-8 that the terminal shows for bytes of code page 437.
inline std::string shown(const std::string& cp437) {
  std::string text;
  for (char byte : cp437) text += utf8(host::kCp437[static_cast<uint8_t>(byte)]);
  return text;
}

inline std::string repeat(int count, char character) { return std::string(count, character); }

// The cells from (column, row) show text (code page 437) in attribute.
inline ::testing::AssertionResult cellsAre(const CapturedScreen& screen, int column, int row,
                                           const std::string& text, int attribute) {
  std::string actual = screen.text(column, row, static_cast<int>(text.size()));
  if (actual != shown(text)) {
    return ::testing::AssertionFailure() << "(" << column << ", " << row << ") shows \"" << actual
                                         << "\", not \"" << shown(text) << "\"";
  }
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    int found = pcAttributeOf(screen.at(column + i, row), false);
    if (found != attribute) {
      return ::testing::AssertionFailure()
             << "(" << column + i << ", " << row << ") of \"" << actual << "\" has attribute "
             << std::hex << found << ", not " << attribute;
    }
  }
  return ::testing::AssertionSuccess();
}

struct Cells {
  int column;
  int row;
  std::string text;  // code page 437
  int attribute;
};

class EndToEndTest : public ::testing::Test {
 protected:
  // The CI machine may be slow, and runs everything twice (once under sanitizers).
  static constexpr std::chrono::seconds kDeadline{60};

  // A copy of the program, with trpsx.ini beside it when ini is given.
  void installProgram(const std::string& ini = "") {
    std::filesystem::copy_file(TRELVAN_BINARY, program(),
                               std::filesystem::copy_options::overwrite_existing);
    if (!ini.empty()) tools_.write("trpsx.ini", ini);
  }
  std::string program() const { return tools_.pathOf("trelvan"); }

  // Starts the program in the project directory startIn with arguments; drives maps further
  // drives after C:, as in TRELVAN_DRIVES.
  ::testing::AssertionResult launch(const std::vector<std::string>& arguments = {},
                                    const std::string& startIn = "",
                                    const std::string& moreDrives = "") {
    if (!std::filesystem::exists(program())) installProgram();
    session_.reset();
    std::string directory = startIn.empty() ? project_.path() : project_.pathOf(startIn);
    // A shell around the program enters the directory and, when the program has ended, says
    // how it ended and whether it left the terminal's modes as it found them; then it waits, so
    // that the pane (and the cursor as the program left it) can be read. The paths are
    // temporary directories of our own.
    // With job control the program runs as a job of its own, which Ctrl+Z stops (status
    // 148): the shell says so and, at the next line typed, brings it back.
    std::string jobControl = jobControl_ ? "set -m; " : "";
    std::string whileStopped = jobControl_
                                   ? "while [ $status -eq 148 ]; do echo 'trelvan stopped'; "
                                     "read line; fg >/dev/null; status=$?; done; "
                                   : "";
    std::vector<std::string> command = {
        "/bin/sh", "-c",
        "cd '" + directory + "' || exit 1; modes=$(stty -g); " + jobControl + runAs_ + "'" +
            program() + "' \"$@\"; status=$?; " + whileStopped +
            "[ \"$modes\" = \"$(stty -g)\" ] && kept=kept || "
            "kept=changed; echo \"trelvan ended $status, modes $kept\"; " +
            afterEnd_ + "exec sleep 3600",
        "trelvan"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::string drives = "C=" + project_.path() + (moreDrives.empty() ? "" : ";" + moreDrives);
    session_ = std::make_unique<TmuxSession>(
        command,
        TmuxSession::Environment{{"ESCDELAY", ""},
                                 {"TRELVAN_DRIVES", driveMap_ ? drives : ""},
                                 {"TRELVAN_MOUSE", mouseSetting_},
                                 {"TERM", term_},
                                 {"NO_COLOR", noColour_},
                                 {"TRELVAN_COLOR", ""},
                                 {"LANG", "C.UTF-8"}},
        columns_, rows_);
    if (!session_->started()) return ::testing::AssertionFailure() << "tmux did not start";
    bool shown = session_->waitUntil(
        [&] {
          std::string plain = session_->capture(false);
          return session_->programEnded() || plain.find(readyText_) != std::string::npos ||
                 plain.find("trelvan ended") != std::string::npos;
        },
        kDeadline);
    if (!shown || session_->programEnded() ||
        session_->capture(false).find("trelvan ended") != std::string::npos) {
      return ::testing::AssertionFailure() << "the main screen never came:\n"
                                           << session_->capture(false);
    }
    return ::testing::AssertionSuccess();
  }

  void keys(const std::vector<std::string>& names) { session_->sendKeys(names); }
  void text(const std::string& typed) { session_->sendText(typed); }

  // Polls until condition holds for the screen; the last screen read stays in screen_.
  bool waitFor(const std::function<bool(const CapturedScreen&)>& condition) {
    return session_->waitUntil(
        [&] {
          screen_ = session_->screen();
          return condition(screen_);
        },
        kDeadline);
  }
  bool waitForText(const std::string& plain) { return session_->waitForText(plain, kDeadline); }
  // Waits until every one of cells shows; on failure names each cell that does not, with the
  // screen.
  ::testing::AssertionResult showing(const std::vector<Cells>& cells) {
    bool all = waitFor([&](const CapturedScreen& screen) {
      for (const Cells& c : cells) {
        if (!cellsAre(screen, c.column, c.row, c.text, c.attribute)) return false;
      }
      return true;
    });
    if (all) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const Cells& c : cells) {
      ::testing::AssertionResult cell = cellsAre(screen_, c.column, c.row, c.text, c.attribute);
      if (!cell) failure << cell.message() << "\n";
    }
    return failure << "screen:\n" << session_->capture(false);
  }
  // A panel row: a blank, 8 base columns, the separator, 3 extension columns, a blank.
  static std::string panelRow(const std::string& base, char separator,
                              const std::string& extension) {
    return " " + base + repeat(8 - static_cast<int>(base.size()), ' ') + separator + extension +
           repeat(3 - static_cast<int>(extension.size()), ' ') + " ";
  }
  // Alt+X (and Y when it asks whether to leave without saving), then waits for the program to
  // end with status 0, the terminal's modes as they were.
  ::testing::AssertionResult leave() {
    keys({"M-x"});
    session_->waitUntil(
        [&] {
          std::string plain = session_->capture(false);
          return plain.find("Leave without saving ? (Y/N)") != std::string::npos ||
                 plain.find("trelvan ended") != std::string::npos;
        },
        kDeadline);
    if (session_->capture(false).find("Leave without saving") != std::string::npos) text("y");
    if (!waitForText("trelvan ended")) {
      return ::testing::AssertionFailure() << "the program did not end:\n"
                                           << session_->capture(false);
    }
    std::string screen = session_->capture(false);
    if (screen.find("trelvan ended 0, modes kept") == std::string::npos) {
      return ::testing::AssertionFailure() << screen;
    }
    if (mouseReporting()) return ::testing::AssertionFailure() << "mouse reports left on";
    return ::testing::AssertionSuccess();
  }
  // The tool's process: the only child of the shell that runs it in the pane; 0 when there is
  // none.
  pid_t toolPid() {
    pid_t shell = session_->programPid();
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    pid_t child = 0;
    children >> child;
    return child;
  }
  // Whether the program has asked the terminal for mouse reports (any of them, or SGR ones).
  bool mouseReporting() { return session_->query("#{mouse_any_flag}#{mouse_sgr_flag}") != "00"; }
  // Types the SGR report of a press or release of the left button on the cell, as a terminal
  // sends it.
  void mouseButton(int column, int row, bool press) {
    text("\033[<0;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) +
         (press ? "M" : "m"));
  }
  void click(int column, int row) {
    mouseButton(column, row, true);
    mouseButton(column, row, false);
  }
  void wheel(int column, int row, bool down) {
    text(std::string("\033[<") + (down ? "65;" : "64;") + std::to_string(column + 1) + ";" +
         std::to_string(row + 1) + "M");
  }

  // Runs the program as the unprivileged user and group 65534 when the tests run as root (root
  // is not held back by permissions); the temporary directories are opened to that user.
  void runUnprivileged() {
    if (geteuid() != 0) return;
    runAs_ = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    std::filesystem::permissions(project_.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(tools_.path(), std::filesystem::perms(0755));
  }

  // The next launch runs on a terminal of columns x rows; on one smaller than the screen, the
  // main screen is ready once readyText (in its view) shows.
  void onTerminalOf(int columns, int rows, const std::string& readyText) {
    columns_ = columns;
    rows_ = rows;
    readyText_ = readyText;
  }

  // The next launch runs the program under a shell with job control (see launch).
  void withJobControl() { jobControl_ = true; }

  // The next launch sets no TRELVAN_DRIVES: C: is the host's root.
  void withoutDriveMap() { driveMap_ = false; }

  std::string runAs_;
  std::string afterEnd_;  // shell commands run after the program has ended and been reported
  std::string term_ = "tmux-256color";  // TERM for the next launch
  std::string noColour_;                // NO_COLOR for the next launch; empty: not set
  int columns_ = 90;
  int rows_ = 50;
  std::string readyText_ = "[TAB:Select]";
  bool driveMap_ = true;
  bool jobControl_ = false;
  std::string mouseSetting_;  // TRELVAN_MOUSE for the next launch; empty: not set
  TempDir project_;
  TempDir tools_;
  std::unique_ptr<TmuxSession> session_;
  CapturedScreen screen_;
};
