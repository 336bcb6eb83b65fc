#pragma once
// The listings of host directories as DOS sees them, kept between operations, so that finding a
// name without regard to case does not read every directory on the way each time, and so that
// the searches of a directory scan share one listing.
//
// A kept listing answers for its directory while the directory's stamp is unchanged and the
// listing was read well after the directory's last change. File times are coarse (FAT keeps 2
// seconds, other file systems a clock tick), so a change in the same tick as the one before
// would leave the stamp as it was: a listing read within the settle time of a change serves only
// the operation that read it. A directory whose times have a fraction of a second lies on a file
// system that keeps the kernel's clock ticks, and settles after a short time; one with whole
// seconds only may be FAT, and settles after the long one. The layer's own changes (a temporary
// created beside a file, the rename over it, a removal) are applied to the kept listing instead;
// since another program might have changed the directory in the same tick, such a listing is read
// again once the settle time has passed. Entries are described (type, size, times) when first
// needed, and a description serves for a limited time, because a file changed in place leaves its
// directory as it was.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dos_read_ahead.h"
#include "host/file_system.h"

namespace dos {

constexpr int64_t kSettleTime = 3000000000;    // nanoseconds; covers FAT's 2-second times
constexpr int64_t kFineSettleTime = 50000000;  // many clock ticks, for sub-second times
constexpr std::chrono::milliseconds kDescriptionLifetime{2000};
constexpr std::size_t kMostListings = 64;

struct ListedEntry {
  std::string dosName;  // upper case
  std::string hostName;
  host::ListedType listedType = host::ListedType::kUnknown;  // as the directory read gave it
  bool described = false;
  bool present = false;  // still there when it was last described
  std::chrono::steady_clock::time_point describedAt;
  host::FileInfo info;
};

struct NamePlace {
  uint32_t first = 0;
  uint32_t count = 0;  // 0: a free place
};

struct Listing {
  std::string hostDirectory;
  host::DirectoryStamp stamp;  // taken before the names were read, or after the layer's change
  bool settled = false;        // read well after the directory's last change
  bool changedByLayer = false;
  std::vector<ListedEntry> entries;  // the host names that are DOS names: by DOS name, host name
  // Where each DOS name's entries are, at a place found from a hash of the name, so that a name
  // is found without comparing it with others. Made when first needed; an entry added empties it.
  std::vector<NamePlace> nameIndex;
  // The host names read that are no DOS names, which DOS does not see; those that begin with '.'
  // are hidden on the host, and not counted.
  int32_t nonDosNames = 0;
};

// The two times the cache reads. Tests give their own, to move time on without waiting.
struct ListingClock {
  // Nanoseconds since the epoch, as file times count them: set against the directories' stamps.
  int64_t (*wall)() = host::wallClock;
  // For the age of descriptions, which must not jump when the wall clock is set.
  std::chrono::steady_clock::time_point (*steady)() = [] {
    return std::chrono::steady_clock::now();
  };
};

// A directory while SteadyDirectories holds: its listing, checked once, and a descriptor of it.
struct HeldDirectory {
  std::shared_ptr<Listing> listing;  // none until it is used, or since the layer changed it
  int descriptor = -1;               // opened when first needed; -1: by paths
  bool opened = false;
};

// How a DOS directory ("C:\PROJ\") was found while SteadyDirectories holds, so that the
// directories of a path are looked up once for the hold, not name by name for every file.
struct HeldPath {
  std::string dosDirectory;
  std::string hostRoot;           // the drive's root it was found from
  HeldDirectory* held = nullptr;  // the directory found, in cache.held
  // The descriptions of the directories on the way were fresh until then; after it the path is
  // looked up name by name again, which describes them again.
  std::chrono::steady_clock::time_point freshUntil;
};

struct ListingCache {
  // Nanoseconds between a change and a listing to be kept: for whole-second times, and for
  // times with a fraction of a second.
  int64_t settleTime = kSettleTime;
  int64_t fineSettleTime = kFineSettleTime;
  std::chrono::steady_clock::duration descriptionLifetime = kDescriptionLifetime;
  std::size_t mostListings = kMostListings;  // beyond this every kept listing is dropped
  std::map<std::string, std::shared_ptr<Listing>> kept;  // by host directory
  ListingClock clock;
  int holds = 0;  // SteadyDirectories alive
  uint32_t heldUser = 0;
  std::map<std::string, HeldDirectory> held;  // by host directory, while holds > 0
  // The one of held asked for last, and its host directory: files are read directory by directory.
  const std::string* lastHeldName = nullptr;
  HeldDirectory* lastHeld = nullptr;
  // While holds > 0, by dosDirectory; forgotten with any held listing. The one found last is
  // tried first.
  std::unordered_map<std::string_view, std::unique_ptr<HeldPath>> heldPaths;
  const HeldPath* lastHeldPath = nullptr;
};

// The listings of the whole program.
ListingCache& listingCache();

// The settle time of a directory with this stamp.
int64_t settleTimeOf(const host::DirectoryStamp& stamp, const ListingCache& cache);

// Whether names read at wall clock time readAt (nanoseconds since the epoch; taken before the
// stamp) came late enough after the directory's last change to be kept.
bool listingSettled(const host::DirectoryStamp& stamp, int64_t readAt, int64_t settleTime);

// Whether a kept listing may answer for its directory, which has the stamp now at wall clock
// time wallNow.
bool listingUsable(const Listing& kept, const host::DirectoryStamp& now, int64_t wallNow,
                   int64_t settleTime);

using NameFilter = std::function<bool(std::string_view dosName)>;

// The listing of a host directory for an operation that wants the DOS names that wanted accepts:
// the kept listing while it is usable, else one read now, which is kept whole when the directory
// has settled and otherwise holds the wanted names only. Valid for the current operation;
// kPathNotFound when the directory cannot be listed.
int listingOf(const std::string& hostDirectory, const NameFilter& wanted,
              std::shared_ptr<Listing>& listing);

// The entry that DOS sees under dosName: of the host names equal to it but for case, the first
// in byte order that is a regular file or a directory; nullptr when there is none. With
// freshUntil, that is moved back to when the first description looked at ages, if earlier.
const ListedEntry* seenEntry(Listing& listing, std::string_view dosName,
                             std::chrono::steady_clock::time_point* freshUntil = nullptr);

// seenEntry for a file to be read. An entry that the directory read gave as a regular file and
// whose description is not fresh is opened at once, and described from the open file; descriptor
// is then open for reading. Otherwise descriptor is -1 and the entry is found as seenEntry finds
// it.
// With a claim, the open of an entry is taken from the read-ahead when it read that file.
const ListedEntry* seenEntryForReading(Listing& listing, std::string_view dosName, int& descriptor,
                                       ReadAheadClaim* claim = nullptr);

// While SteadyDirectories holds, the held listing of the directory that dosDirectory was found
// to be from the drive's root hostRoot, if it was, is still fresh and its listing was checked;
// false otherwise.
bool heldListingOf(std::string_view dosDirectory, const std::string& hostRoot,
                   std::shared_ptr<Listing>& listing);
// Keeps how dosDirectory was found, while SteadyDirectories holds hostDirectory.
void keepHeldPath(std::string_view dosDirectory, const std::string& hostRoot,
                  const std::string& hostDirectory,
                  std::chrono::steady_clock::time_point freshUntil);

// Opens for reading an entry of the listing (a regular file, as seenEntry found it), through
// the directory's descriptor while SteadyDirectories holds it; the host's error. With a claim
// whose file the read-ahead read by this very open, that open is taken: descriptor stays -1
// and the claim says so.
int openListedEntry(const Listing& listing, const ListedEntry& entry, int& descriptor,
                    host::FileInfo& info, ReadAheadClaim* claim = nullptr);

// The host open by which seenEntryForReading and openListedEntry would open the entry under
// dosName now, without describing anything first: false when they would describe an entry
// before opening one, or open none.
bool entryToReadAhead(Listing& listing, std::string_view dosName, HostOpen& open);

// Every entry that DOS sees under a name that wanted accepts, in order of DOS names, described
// where need be; kPathNotFound when the directory cannot be read. With directoriesOnly, the
// directories alone, and an entry that the directory read gave as another type is not described.
int seenEntries(Listing& listing, const NameFilter& wanted,
                std::vector<const ListedEntry*>& entries, bool directoriesOnly = false);

// Makes a change of this layer to a host directory (creating, replacing or removing its entry
// hostName; empty when only names that DOS does not see are touched) and keeps the directory's
// listing up to date with it when that listing was usable before. Returns what change returns.
int changeOwnEntry(const std::string& hostDirectory, const std::string& hostName,
                   const std::function<int()>& change);

// No listing kept, and the limits back to their defaults.
void resetListingCache();

}  // namespace dos
