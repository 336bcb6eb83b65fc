#pragma once
// The last full listing that a directory search took, kept for the searches that follow it: a
// directory scan asks for the same directory many times in a row, once per pattern and pass.
//
// A listing stands for the directory only while nothing can have changed it: no file written
// through this layer since, the directory's last-write time unchanged, and that time at least
// kSettledSeconds older than the listing (a change made later then always moves it, whatever
// the file system's time resolution). Changes inside the entries themselves (a file rewritten
// in place) do not touch the directory, so a listing is also used for at most kListingLifetime.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_drives.h"

namespace dos {

constexpr int64_t kSettledSeconds = 2;
constexpr std::chrono::milliseconds kListingLifetime{2000};

struct ListingStamp {
  std::string hostDirectory;
  int64_t directoryModified = 0;  // seconds since the epoch
  int64_t takenAtWallSeconds = 0;
  std::chrono::steady_clock::time_point takenAt;
  uint64_t writeGeneration = 0;
};

// Whether a listing taken as cached may answer for the directory as it is now.
bool listingStillValid(const ListingStamp& cached, const ListingStamp& now);
// Whether a listing taken now may be kept for later searches at all.
bool listingSettled(const ListingStamp& now);

// Every visible entry of the directory with its host information, from the kept listing when it
// is still valid, else freshly taken (and kept when the directory has settled). When the
// directory has not settled, returns false without listing: the caller searches it directly.
bool keptEntries(const std::string& hostDirectory, const std::vector<HostEntry>*& entries,
                 int& error);

// Called by every operation of this layer that changes a directory.
void forgetListings();

}  // namespace dos
