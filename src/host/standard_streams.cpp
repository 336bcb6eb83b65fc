#include "host/standard_streams.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace host {

void openClosedStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    // Every lower descriptor is open by now, so the lowest free number is this one. Read-only
    // for output too: a write to a closed output fails, as it would have, rather than vanish,
    // so that a program whose output is its result can tell that nobody got it.
    open("/dev/null", O_RDONLY);
  }
}

int terminalColumns(int descriptor) {
  if (isatty(descriptor) == 0) return 0;
  winsize size{};
  if (ioctl(descriptor, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

}  // namespace host
