#include "dos_listing_cache.h"

#include <algorithm>

#include "dos_errors.h"
#include "dos_names.h"
#include "dos_read_ahead.h"
#include "platform/dos.h"
#include "platform/letter_case.h"
#include "platform/name_hash.h"

namespace dos {

namespace {

using Clock = std::chrono::steady_clock;

ListingCache cache;

int64_t lastChangeOf(const host::DirectoryStamp& stamp) {
  return std::max(stamp.modified, stamp.changed);
}

bool byNames(const ListedEntry& a, const ListedEntry& b) {
  int order = a.dosName.compare(b.dosName);
  return order != 0 ? order < 0 : a.hostName < b.hostName;
}

bool visible(const ListedEntry& entry) {
  return entry.present && entry.info.type != host::FileType::kOther;
}

bool needsDescribing(const ListedEntry& entry, Clock::time_point now) {
  return !entry.described || now - entry.describedAt >= cache.descriptionLifetime;
}

bool usableNow(const Listing& kept, const host::DirectoryStamp& now, int64_t wallNow) {
  return listingUsable(kept, now, wallNow, settleTimeOf(now, cache));
}

void keep(const std::shared_ptr<Listing>& listing) {
  if (cache.kept.size() >= cache.mostListings && cache.kept.count(listing->hostDirectory) == 0) {
    cache.kept.clear();
  }
  cache.kept[listing->hostDirectory] = listing;
}

// Eight bytes as a number that orders as they do, byte by byte.
uint64_t bigEndian(const unsigned char* b) {
  return uint64_t{b[0]} << 56 | uint64_t{b[1]} << 48 | uint64_t{b[2]} << 40 | uint64_t{b[3]} << 32 |
         uint64_t{b[4]} << 24 | uint64_t{b[5]} << 16 | uint64_t{b[6]} << 8 | uint64_t{b[7]};
}

// A host name that is a DOS name (of at most twelve bytes, none of them 0), in upper case and
// padded with 0 bytes, and the same as two numbers that order as the names do and compare
// faster: its bytes from the first on, the shorter name's missing ones as 0.
struct NameKey {
  char upper[16] = {};
  std::size_t length = 0;
  uint64_t first = 0;
  uint64_t rest = 0;
  std::string_view dosName() const { return std::string_view(upper, length); }
};

NameKey keyOf(const std::string& hostName) {
  NameKey key;
  key.length = std::min(hostName.size(), sizeof key.upper);
  for (std::size_t i = 0; i < key.length; ++i) key.upper[i] = upperLetter(hostName[i]);
  const auto* bytes = reinterpret_cast<const unsigned char*>(key.upper);
  key.first = bigEndian(bytes);
  key.rest = bigEndian(bytes + 8);
  return key;
}

// Reads the DOS names of a directory, the wanted ones only unless every name is to be kept.
// The names are sorted by position, which moves less than sorting entries, and by their keys;
// each entry is made once, in its place.
int readNames(const std::string& hostDirectory, const NameFilter* wanted, Listing& listing) {
  std::vector<host::ListedName> names;
  int error = host::listNames(hostDirectory, names);
  if (error != 0) return error;
  listing.hostDirectory = hostDirectory;
  std::vector<NameKey> keys(names.size());
  std::vector<uint32_t> order;
  order.reserve(names.size());
  for (uint32_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i].name;
    if (!isDosName(name)) {
      if (name.empty() || name[0] != '.') ++listing.nonDosNames;
      continue;
    }
    keys[i] = keyOf(name);
    if (wanted == nullptr || (*wanted)(keys[i].dosName())) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    if (keys[a].first != keys[b].first) return keys[a].first < keys[b].first;
    if (keys[a].rest != keys[b].rest) return keys[a].rest < keys[b].rest;
    return names[a].name < names[b].name;
  });
  listing.entries.resize(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    ListedEntry& entry = listing.entries[i];
    entry.dosName.assign(keys[order[i]].dosName());
    entry.hostName = std::move(names[order[i]].name);
    entry.listedType = names[order[i]].type;
  }
  return 0;
}

using EntryRange =
    std::pair<std::vector<ListedEntry>::iterator, std::vector<ListedEntry>::iterator>;

// The entries listed under one DOS name, and where they are or would be.
EntryRange placeOf(Listing& listing, std::string_view dosName) {
  auto first = std::lower_bound(
      listing.entries.begin(), listing.entries.end(), dosName,
      [](const ListedEntry& entry, std::string_view name) { return entry.dosName < name; });
  auto last = first;
  while (last != listing.entries.end() && last->dosName == dosName) ++last;
  return {first, last};
}

// Room for twice as many names as the listing has, so that few places are taken twice.
void indexNames(Listing& listing) {
  std::size_t names = 0;
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    if (i == 0 || listing.entries[i].dosName != listing.entries[i - 1].dosName) ++names;
  }
  std::size_t size = 8;
  while (size < 2 * names) size *= 2;
  listing.nameIndex.assign(size, NamePlace{});
  const std::size_t mask = size - 1;
  std::size_t place = 0;
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    const std::string& name = listing.entries[i].dosName;
    if (i > 0 && name == listing.entries[i - 1].dosName) {
      ++listing.nameIndex[place].count;
      continue;
    }
    place = nameHash(name) & mask;
    while (listing.nameIndex[place].count != 0) place = (place + 1) & mask;
    listing.nameIndex[place] = NamePlace{static_cast<uint32_t>(i), 1};
  }
}

// The entries listed under one DOS name.
EntryRange entriesNamed(Listing& listing, std::string_view dosName) {
  if (listing.nameIndex.empty()) indexNames(listing);
  const std::size_t mask = listing.nameIndex.size() - 1;
  for (std::size_t place = nameHash(dosName) & mask; listing.nameIndex[place].count != 0;
       place = (place + 1) & mask) {
    auto first = listing.entries.begin() + listing.nameIndex[place].first;
    if (first->dosName == dosName) return {first, first + listing.nameIndex[place].count};
  }
  return {listing.entries.end(), listing.entries.end()};
}

uint32_t currentUser() { return cache.holds > 0 ? cache.heldUser : host::effectiveUser(); }

// What is held of a host directory; the one asked for last is found without a search.
HeldDirectory& heldOf(const std::string& hostDirectory) {
  if (cache.lastHeld == nullptr || *cache.lastHeldName != hostDirectory) {
    auto found = cache.held.try_emplace(hostDirectory).first;
    cache.lastHeldName = &found->first;
    cache.lastHeld = &found->second;
  }
  return *cache.lastHeld;
}

// The descriptor of a held directory, opened on first use; -1 when none is held.
int heldDescriptor(const std::string& hostDirectory) {
  if (cache.holds == 0) return -1;
  HeldDirectory& held = heldOf(hostDirectory);
  if (!held.opened) {
    held.opened = true;
    if (host::openDirectory(hostDirectory, held.descriptor) != 0) held.descriptor = -1;
  }
  return held.descriptor;
}

// The name to give the host for an entry: its own within a held directory, else its path,
// made in room that the caller gives.
const std::string& hostNameFor(const Listing& listing, const ListedEntry& entry, int directory,
                               std::string& path) {
  if (directory >= 0) return entry.hostName;
  path = host::pathIn(listing.hostDirectory, entry.hostName);
  return path;
}

void markDescribed(ListedEntry& entry, bool present, Clock::time_point now) {
  entry.present = present;
  entry.described = true;
  entry.describedAt = now;
}

void describe(const Listing& listing, ListedEntry& entry, Clock::time_point now) {
  int directory = heldDescriptor(listing.hostDirectory);
  std::string path;
  const std::string& name = hostNameFor(listing, entry, directory, path);
  markDescribed(entry, host::fileInfoIn(directory, name, currentUser(), entry.info) == 0, now);
}

void forgetHeldPaths() {
  cache.heldPaths.clear();
  cache.lastHeldPath = nullptr;
}

void releaseHeld() {
  for (auto& held : cache.held) {
    if (held.second.descriptor >= 0) host::closeFile(held.second.descriptor);
  }
  cache.held.clear();
  cache.lastHeldName = nullptr;
  cache.lastHeld = nullptr;
  forgetHeldPaths();
}

// Describes the entries whose DOS names wanted accepts and that need it, in one pass over the
// directory.
// Directories only: what the directory read gave as anything else is left undescribed.
bool passedOver(const ListedEntry& entry, bool directoriesOnly) {
  return directoriesOnly && (entry.listedType == host::ListedType::kRegular ||
                             entry.listedType == host::ListedType::kOther);
}

int describeWanted(Listing& listing, const NameFilter& wanted, bool directoriesOnly,
                   Clock::time_point now) {
  std::vector<ListedEntry*> stale;
  std::vector<host::DirectoryEntry> described;
  for (ListedEntry& entry : listing.entries) {
    if (!needsDescribing(entry, now) || passedOver(entry, directoriesOnly) ||
        !wanted(entry.dosName)) {
      continue;
    }
    stale.push_back(&entry);
    described.push_back(host::DirectoryEntry{entry.hostName, {}});
  }
  if (stale.empty()) return 0;
  int error = host::describeEntries(listing.hostDirectory, described);
  if (error != 0) return error;
  // The descriptions come back in the order asked for, without the entries that are gone.
  std::size_t next = 0;
  for (ListedEntry* entry : stale) {
    entry->present = next < described.size() && described[next].name == entry->hostName;
    entry->info = entry->present ? described[next++].info : host::FileInfo();
    entry->described = true;
    entry->describedAt = now;
  }
  return 0;
}

}  // namespace

ListingCache& listingCache() { return cache; }

int64_t settleTimeOf(const host::DirectoryStamp& stamp, const ListingCache& cache) {
  constexpr int64_t kSecond = 1000000000;
  bool wholeSeconds = stamp.modified % kSecond == 0 && stamp.changed % kSecond == 0;
  return wholeSeconds ? cache.settleTime : cache.fineSettleTime;
}

bool listingSettled(const host::DirectoryStamp& stamp, int64_t readAt, int64_t settleTime) {
  return readAt > lastChangeOf(stamp) + settleTime;
}

bool listingUsable(const Listing& kept, const host::DirectoryStamp& now, int64_t wallNow,
                   int64_t settleTime) {
  if (kept.stamp != now) return false;
  if (kept.settled) return true;
  return kept.changedByLayer && wallNow <= lastChangeOf(kept.stamp) + settleTime;
}

namespace {

int checkedListingOf(const std::string& hostDirectory, const NameFilter& wanted,
                     std::shared_ptr<Listing>& listing) {
  int64_t wallNow = cache.clock.wall();
  host::DirectoryStamp stamp;
  int error = host::directoryStamp(hostDirectory, stamp);
  auto found = cache.kept.find(hostDirectory);
  if (error == 0 && found != cache.kept.end() && usableNow(*found->second, stamp, wallNow)) {
    listing = found->second;
    return kOk;
  }
  if (found != cache.kept.end()) cache.kept.erase(found);
  auto fresh = std::make_shared<Listing>();
  fresh->stamp = stamp;
  fresh->settled = listingSettled(stamp, wallNow, settleTimeOf(stamp, cache));
  // A held listing serves every name asked for while it is held.
  bool whole = fresh->settled || cache.holds > 0;
  if (error == 0) error = readNames(hostDirectory, whole ? nullptr : &wanted, *fresh);
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);
  if (fresh->settled) keep(fresh);
  listing = std::move(fresh);
  return kOk;
}

}  // namespace

int listingOf(const std::string& hostDirectory, const NameFilter& wanted,
              std::shared_ptr<Listing>& listing) {
  if (cache.holds == 0) return checkedListingOf(hostDirectory, wanted, listing);
  HeldDirectory& held = heldOf(hostDirectory);
  if (held.listing != nullptr) {
    listing = held.listing;
    return kOk;
  }
  int error = checkedListingOf(hostDirectory, wanted, listing);
  if (error == kOk) held.listing = listing;
  return error;
}

const ListedEntry* seenEntry(Listing& listing, std::string_view dosName,
                             Clock::time_point* freshUntil) {
  Clock::time_point now = cache.clock.steady();
  auto named = entriesNamed(listing, dosName);
  for (auto entry = named.first; entry != named.second; ++entry) {
    if (needsDescribing(*entry, now)) describe(listing, *entry, now);
    if (freshUntil != nullptr) {
      *freshUntil = std::min(*freshUntil, entry->describedAt + cache.descriptionLifetime);
    }
    if (visible(*entry)) return &*entry;
  }
  return nullptr;
}

bool heldListingOf(std::string_view dosDirectory, const std::string& hostRoot,
                   std::shared_ptr<Listing>& listing) {
  if (cache.heldPaths.empty()) return false;
  if (cache.lastHeldPath == nullptr || cache.lastHeldPath->dosDirectory != dosDirectory) {
    auto found = cache.heldPaths.find(dosDirectory);
    if (found == cache.heldPaths.end()) return false;
    cache.lastHeldPath = found->second.get();
  }
  const HeldPath& path = *cache.lastHeldPath;
  if (path.held->listing == nullptr || path.hostRoot != hostRoot ||
      cache.clock.steady() >= path.freshUntil) {
    return false;
  }
  listing = path.held->listing;
  return true;
}

void keepHeldPath(std::string_view dosDirectory, const std::string& hostRoot,
                  const std::string& hostDirectory, Clock::time_point freshUntil) {
  auto held = cache.held.find(hostDirectory);
  if (cache.holds == 0 || held == cache.held.end()) return;
  cache.heldPaths.erase(dosDirectory);
  cache.lastHeldPath = nullptr;
  auto path = std::make_unique<HeldPath>();
  path->dosDirectory = std::string(dosDirectory);
  path->hostRoot = hostRoot;
  path->held = &held->second;
  path->freshUntil = freshUntil;
  std::string_view key = path->dosDirectory;
  cache.heldPaths.emplace(key, std::move(path));
}

const ListedEntry* seenEntryForReading(Listing& listing, std::string_view dosName, int& descriptor,
                                       ReadAheadClaim* claim) {
  descriptor = -1;
  Clock::time_point now = cache.clock.steady();
  auto named = entriesNamed(listing, dosName);
  for (auto entry = named.first; entry != named.second; ++entry) {
    if (!needsDescribing(*entry, now)) {
      if (visible(*entry)) return &*entry;
      continue;
    }
    // Only what the directory read gave as a regular file is opened unseen: opening a device
    // may do something.
    if (entry->listedType == host::ListedType::kRegular &&
        openListedEntry(listing, *entry, descriptor, entry->info, claim) == 0) {
      markDescribed(*entry, true, now);
      return &*entry;
    }
    describe(listing, *entry, now);  // replaced since, or not to be opened: as it is now
    if (visible(*entry)) return &*entry;
  }
  return nullptr;
}

int openListedEntry(const Listing& listing, const ListedEntry& entry, int& descriptor,
                    host::FileInfo& info, ReadAheadClaim* claim) {
  int directory = heldDescriptor(listing.hostDirectory);
  std::string path;
  const std::string& name = hostNameFor(listing, entry, directory, path);
  uint32_t user = currentUser();
  if (claim != nullptr && takeReadAhead(*claim, directory, name, user, info)) {
    descriptor = -1;
    return 0;
  }
  return host::openForReadingIn(directory, name, user, descriptor, info);
}

bool entryToReadAhead(Listing& listing, std::string_view dosName, HostOpen& open) {
  Clock::time_point now = cache.clock.steady();
  auto named = entriesNamed(listing, dosName);
  for (auto entry = named.first; entry != named.second; ++entry) {
    bool opensUnseen = needsDescribing(*entry, now);
    if (opensUnseen && entry->listedType != host::ListedType::kRegular) return false;
    if (!opensUnseen && !visible(*entry)) continue;
    if (!opensUnseen && entry->info.type != host::FileType::kRegular) return false;
    open.directory = heldDescriptor(listing.hostDirectory);
    std::string path;
    open.name = hostNameFor(listing, *entry, open.directory, path);
    open.user = currentUser();
    return true;
  }
  return false;
}

int seenEntries(Listing& listing, const NameFilter& wanted,
                std::vector<const ListedEntry*>& entries, bool directoriesOnly) {
  entries.clear();
  Clock::time_point now = cache.clock.steady();
  int error = describeWanted(listing, wanted, directoriesOnly, now);
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);
  // Of the names in one DOS name's group, the first visible one.
  const std::string* group = nullptr;
  bool decided = false;
  for (const ListedEntry& entry : listing.entries) {
    if (group == nullptr || *group != entry.dosName) {
      group = &entry.dosName;
      decided = false;
    }
    if (decided || !wanted(entry.dosName)) continue;
    if (needsDescribing(entry, now) && passedOver(entry, directoriesOnly)) {
      // A plain file is what DOS sees under the name; anything else is not seen.
      decided = entry.listedType == host::ListedType::kRegular;
      continue;
    }
    if (!visible(entry)) continue;
    decided = true;
    if (!directoriesOnly || entry.info.type == host::FileType::kDirectory) {
      entries.push_back(&entry);
    }
  }
  return kOk;
}

int changeOwnEntry(const std::string& hostDirectory, const std::string& hostName,
                   const std::function<int()>& change) {
  // A held listing is checked again after the change.
  auto held = cache.held.find(hostDirectory);
  if (held != cache.held.end()) {
    held->second.listing.reset();
    forgetHeldPaths();  // found through listings that may change now
  }
  auto found = cache.kept.find(hostDirectory);
  host::DirectoryStamp stamp;
  bool upToDate = found != cache.kept.end() && host::directoryStamp(hostDirectory, stamp) == 0 &&
                  usableNow(*found->second, stamp, cache.clock.wall());
  int result = change();
  if (found == cache.kept.end()) return result;
  if (!upToDate || result != 0 || host::directoryStamp(hostDirectory, stamp) != 0) {
    cache.kept.erase(found);
    return result;
  }
  Listing& listing = *found->second;
  listing.stamp = stamp;
  listing.settled = false;  // read again once the change has settled
  listing.changedByLayer = true;
  if (!isDosName(hostName)) return result;
  std::string dosName = upperDos(hostName);
  auto named = placeOf(listing, dosName);
  auto entry = std::find_if(named.first, named.second,
                            [&](const ListedEntry& e) { return e.hostName == hostName; });
  if (entry == named.second) {
    ListedEntry added;
    added.dosName = dosName;
    added.hostName = hostName;
    entry = listing.entries.insert(std::lower_bound(named.first, named.second, added, byNames),
                                   std::move(added));
    listing.nameIndex.clear();
  }
  entry->described = false;  // described afresh when next needed
  return result;
}

void resetListingCache() {
  releaseHeld();
  int holds = cache.holds;
  uint32_t user = cache.heldUser;
  cache = ListingCache{};
  cache.holds = holds;  // the holders end them
  cache.heldUser = user;
}

SteadyDirectories::SteadyDirectories() {
  if (cache.holds++ == 0) cache.heldUser = host::effectiveUser();
}

SteadyDirectories::~SteadyDirectories() {
  if (--cache.holds == 0) releaseHeld();
}

}  // namespace dos
