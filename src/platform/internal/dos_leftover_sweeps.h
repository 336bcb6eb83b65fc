#pragma once
// What the sweeps for the leftovers of killed saves keep between saves, so that a save does not
// read a directory again that nothing has changed since a sweep there found nothing. No name can
// be added to a directory without changing its stamp. A target is kept with the stamp its
// directory had before the sweep read it, when that sweep found no leftover beside it at all:
// none removed and none kept because its writer still ran (which may end before the next save).
// As for the kept listings, a directory read within the settle time of its last change is not
// kept, since a change in the same clock tick would leave the stamp as it was.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/file_system.h"

namespace dos {

constexpr std::size_t kMostCleanTargets = 64;  // beyond this every kept target is dropped

struct LeftoverSweeps {
  // The stamp of each target's directory when a sweep found nothing beside it, by the target's
  // host path.
  std::map<std::string, host::DirectoryStamp> cleanTargets;
  // How a sweep reads a directory's names; tests count the reads.
  int (*listNames)(const std::string& directory,
                   std::vector<host::ListedName>& names) = host::listNames;
};

// The sweeps' memory of the whole program.
LeftoverSweeps& leftoverSweeps();

// Nothing kept, and the directories read by the host again.
void resetLeftoverSweeps();

}  // namespace dos
