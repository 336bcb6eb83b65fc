// Bytes that the terminal writes for a one-cell change (target: under 16). A child process shows
// a full 90 x 50 page on a pseudo-terminal of its own, then the same page with one cell
// changed; the bytes of that second present are counted, for several terminal types and kinds
// of change, with the cursor hidden and shown. The same on an 80 x 24 terminal, which shows a
// view onto the page: a cursor moved by one row without moving the view costs what it costs on
// the whole page, and a move that scrolls the view by one row is counted beside it, on a page
// whose rows are alike (few cells change) and on one whose rows all differ (the terminal
// scrolls, and only the row scrolled in is written).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_pty.h"
#include "host/terminal.h"

namespace {

// One cell of the page changes (its character to 'A', or its attribute); the cursor is hidden
// (column -1) or shown before and after.
struct Change {
  const char* description;
  int column;
  int row;
  uint8_t newAttribute;  // 0: the character changes instead
  int cursorColumn;
  int cursorRow;
  int cursorColumnAfter;
  int cursorRowAfter;
  int terminalColumns = 90;
  int terminalRows = 50;
  bool rowsDiffer = false;  // each row of the page shifted from the one above
};

const Change kChanges[] = {
    {"one character in 0x17, cursor hidden", 45, 30, 0, -1, 50, -1, 50},
    {"one attribute 0x17 to 0x4F, cursor hidden", 45, 30, 0x4F, -1, 50, -1, 50},
    {"one character in 0x07, cursor hidden", 45, 40, 0, -1, 50, -1, 50},
    {"typed in 0x0F, cursor moves on", 28, 22, 0, 28, 22, 29, 22},
    {"typed in 0x07, cursor moves on", 45, 40, 0, 45, 40, 46, 40},
    {"one character in 0x17 away from the cursor", 45, 30, 0, 28, 22, 28, 22},
    {"one attribute, cursor a row down", 45, 15, 0x4F, 28, 14, 28, 15},
    {"view 80x24: one attribute, cursor a row down", 45, 15, 0x4F, 28, 14, 28, 15, 80, 24},
    {"view 80x24: cursor a row down scrolls the view", 45, 15, 0x4F, 28, 23, 28, 24, 80, 24},
    {"view 80x24: the same, the page's rows all differ", 45, 15, 0x4F, 28, 23, 28, 24, 80, 24,
     true},
};

// A page like the tool's: a blue desktop with a grey dialog and an input field, and a strip of
// light grey on black, the terminal's normal attribute.
std::vector<host::TextCell> toolLikePage(bool rowsDiffer) {
  std::vector<host::TextCell> page(90 * 50);
  for (int row = 0; row < 50; ++row) {
    for (int column = 0; column < 90; ++column) {
      host::TextCell& cell = page[static_cast<std::size_t>(row * 90 + column)];
      cell.character = static_cast<uint8_t>("FILE.C  "[(column + (rowsDiffer ? row : 0)) % 8]);
      cell.attribute = 0x17;
      if (row >= 20 && row < 25 && column >= 20 && column < 60) cell.attribute = 0x70;
      if (row == 40) cell.attribute = 0x07;
      if (row == 22 && column >= 28 && column < 47) {
        cell.character = ' ';
        cell.attribute = 0x0F;
      }
    }
  }
  return page;
}

void writeByte(int fd, char byte) {
  while (write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
}

// The child: shows the page, then the change, each when told to, and says when it is done.
[[noreturn]] void runChild(const std::string& slaveName, const char* term, const Change& change,
                           int commands, int notices) {
  becomeTerminalChild(slaveName, term);
  std::string error;
  std::unique_ptr<host::Display> display = host::openTerminal(error);
  if (!display) _exit(2);
  std::vector<host::TextCell> page = toolLikePage(change.rowsDiffer);
  display->present(page.data(), 90, 50, change.cursorColumn, change.cursorRow, {});
  writeByte(notices, '1');
  char command;
  if (read(commands, &command, 1) != 1) _exit(3);
  host::TextCell& cell = page[static_cast<std::size_t>(change.row * 90 + change.column)];
  if (change.newAttribute != 0) {
    cell.attribute = change.newAttribute;
  } else {
    cell.character = 'A';
  }
  display->present(page.data(), 90, 50, change.cursorColumnAfter, change.cursorRowAfter, {});
  writeByte(notices, '2');
  if (read(commands, &command, 1) != 1) _exit(3);
  display.reset();
  _exit(0);
}

// Reads the terminal until the child gives notice; returns the number of bytes read.
long readUntilNotice(int master, int notices) {
  long bytes = 0;
  for (;;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {notices, POLLIN, 0}};
    if (poll(fds, 2, 10000) <= 0) return -1;
    char buffer[8192];
    if ((fds[0].revents & POLLIN) != 0) {
      ssize_t count = read(master, buffer, sizeof buffer);
      if (count > 0) bytes += count;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      char notice;
      if (read(notices, &notice, 1) != 1) return -1;
      // The child wrote before it gave notice: what is left is in the terminal already.
      for (;;) {
        ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) return bytes;
        bytes += count;
      }
    }
  }
}

long measure(const char* term, const Change& change) {
  std::string slaveName;
  int master = openPtyMaster(change.terminalColumns, change.terminalRows, slaveName);
  if (master < 0) return -1;
  int commands[2];
  int notices[2];
  if (pipe(commands) != 0 || pipe(notices) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(master);
    runChild(slaveName, term, change, commands[0], notices[1]);
  }
  close(commands[0]);
  close(notices[1]);
  long changeBytes = -1;
  if (readUntilNotice(master, notices[0]) >= 0) {
    writeByte(commands[1], 'c');
    changeBytes = readUntilNotice(master, notices[0]);
    writeByte(commands[1], 'q');  // the restore at the end is not counted
  }
  close(commands[1]);
  close(notices[0]);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return changeBytes;
}

}  // namespace

int main() {
  const char* terms[] = {"xterm-256color", "tmux-256color", "screen", "xterm"};
  std::printf("Bytes written to the terminal for a one-cell change (target: under 16)\n");
  long worst = 0;
  for (const char* term : terms) {
    for (const Change& change : kChanges) {
      long bytes = measure(term, change);
      std::printf("  %-16s %-48s %4ld bytes\n", term, change.description, bytes);
      // With the cursor a row down, the page and the view are compared; the target is for one
      // cell alone.
      if (change.cursorRowAfter != change.cursorRow && change.cursorRow != 50) continue;
      if (bytes < 0 || bytes > worst) worst = bytes < 0 ? 1L << 30 : bytes;
    }
  }
  std::printf("worst: %ld bytes\n", worst);
  return 0;
}
