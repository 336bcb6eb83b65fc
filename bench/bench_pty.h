#pragma once
// The pseudo-terminal both terminal benchmarks run their child on.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

// Opens a pseudo-terminal of columns x rows; the master's descriptor (non-blocking), or -1.
inline int openPtyMaster(int columns, int rows, std::string& slaveName) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  slaveName = ptsname(master);
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master, TIOCSWINSZ, &size);
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return master;
}

// In the forked child: a new session whose controlling terminal, stdin, stdout and stderr are
// the pty, of the given type, in a UTF-8 locale.
inline void becomeTerminalChild(const std::string& slaveName, const char* term) {
  setsid();
  int slave = open(slaveName.c_str(), O_RDWR);
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  setenv("TERM", term, 1);
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
}
