#include "host/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.h"

namespace {

bool isNullDevice(int descriptor) {
  struct stat opened {};
  struct stat null {};
  return fstat(descriptor, &opened) == 0 && stat("/dev/null", &null) == 0 &&
         S_ISCHR(opened.st_mode) && opened.st_rdev == null.st_rdev;
}

TEST(StandardStreams, ClosedOnesAreOpenedOntoNothingAndOpenOnesKept) {
  // Each set of closed descriptors, as a bit mask of 0, 1 and 2.
  for (int closed = 1; closed < 8; ++closed) {
    int status = runInChild([closed] {
      int pipeEnds[2];  // something that is not /dev/null, to see an open one left alone
      if (pipe(pipeEnds) != 0) return kChildNotPrepared;
      int kept = pipeEnds[0];
      for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if ((closed & (1 << descriptor)) != 0) {
          close(descriptor);
        } else {
          dup2(kept, descriptor);
        }
      }
      host::openClosedStandardStreams();
      for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        bool wasClosed = (closed & (1 << descriptor)) != 0;
        if (fcntl(descriptor, F_GETFD) == -1) return 10 + descriptor;
        if (wasClosed != isNullDevice(descriptor)) return 20 + descriptor;
        // A closed output stays one that cannot be written.
        if (wasClosed && descriptor > 0 && write(descriptor, "x", 1) != -1) return 40 + descriptor;
      }
      // The next file opened does not take a standard number.
      int next = open("/dev/null", O_RDONLY);
      return next > 2 ? 0 : 30;
    });
    EXPECT_EQ(status, 0) << "closed mask " << closed;
  }
}

}  // namespace
