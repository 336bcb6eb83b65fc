#pragma once
// The names in host directories, kept between reads. Resolving a path without regard to case
// reads every directory on the way, again and again; a kept listing is used instead while the
// directory is provably unchanged: same identity, size and change times, and read well after
// its last change (file times are coarse: a change in the same tick as the one before would
// leave them as they were, so a listing read within that time of a change is never trusted).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

using NameList = std::shared_ptr<const std::vector<std::string>>;

struct DirectoryStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  int64_t changed = 0;
};

struct KeptListing {
  DirectoryStamp stamp;  // taken before the names were read
  int64_t readAt = 0;    // nanoseconds since the epoch, before the names were read
  NameList names;
};

struct DirectoryNames {
  int64_t trustAfter = 0;          // nanoseconds between a change and a listing to be kept
  std::size_t mostDirectories = 0;  // kept listings; beyond this all are dropped
  std::map<std::string, KeptListing> kept;
};

// The names in directory, "." and ".." left out, in the order the host gives them: the kept
// listing when it can be trusted, else a fresh one (kept for next time). Returns 0 or errno.
int readNames(DirectoryNames& cache, const std::string& directory, NameList& names);

// The listings of the whole program: trusted 3 seconds after a change, which covers the
// 2-second times of FAT as well as the ticks of other file systems.
int directoryNames(const std::string& directory, NameList& names);

}  // namespace host
