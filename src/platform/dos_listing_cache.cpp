#include "platform/dos_listing_cache.h"

#include <string_view>

#include "platform/dos.h"

namespace dos {

namespace {

struct KeptListing {
  bool present = false;
  ListingStamp stamp;
  std::vector<HostEntry> entries;
};

KeptListing kept;
uint64_t writeGeneration = 0;

bool stampOfNow(const std::string& hostDirectory, ListingStamp& stamp) {
  host::FileInfo info;
  if (host::fileInfo(hostDirectory, info) != 0 || info.type != host::FileType::kDirectory) {
    return false;
  }
  stamp.hostDirectory = hostDirectory;
  stamp.directoryModified = info.modified;
  stamp.takenAtWallSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
  stamp.takenAt = std::chrono::steady_clock::now();
  stamp.writeGeneration = writeGeneration;
  return true;
}

}  // namespace

bool listingSettled(const ListingStamp& now) {
  return now.takenAtWallSeconds - now.directoryModified >= kSettledSeconds;
}

bool listingStillValid(const ListingStamp& cached, const ListingStamp& now) {
  return cached.hostDirectory == now.hostDirectory &&
         cached.writeGeneration == now.writeGeneration &&
         cached.directoryModified == now.directoryModified && listingSettled(cached) &&
         now.takenAt - cached.takenAt < kListingLifetime;
}

bool keptEntries(const std::string& hostDirectory, const std::vector<HostEntry>*& entries,
                 int& error) {
  error = kOk;
  ListingStamp now;
  if (!stampOfNow(hostDirectory, now)) return false;
  if (kept.present && listingStillValid(kept.stamp, now)) {
    entries = &kept.entries;
    return true;
  }
  kept.present = false;
  if (!listingSettled(now)) return false;
  error = visibleEntries(
      hostDirectory, [](std::string_view) { return true; }, kept.entries);
  if (error != kOk) return true;
  kept.stamp = now;
  kept.present = true;
  entries = &kept.entries;
  return true;
}

void forgetListings() {
  ++writeGeneration;
  kept.present = false;
  kept.entries.clear();
}

}  // namespace dos
