#include "host/standard_streams.h"

#include <fcntl.h>

namespace host {

void openClosedStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    // Every lower descriptor is open by now, so the lowest free number is this one.
    open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace host
