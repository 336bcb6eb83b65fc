#include "dos_listing_cache.h"

#include <algorithm>

#include "dos_errors.h"
#include "dos_names.h"
#include "platform/dos.h"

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

// Reads the DOS names of a directory, the wanted ones only unless every name is to be kept.
int readNames(const std::string& hostDirectory, const NameFilter* wanted, Listing& listing) {
  std::vector<std::string> names;
  int error = host::listNames(hostDirectory, names);
  if (error != 0) return error;
  listing.hostDirectory = hostDirectory;
  std::vector<ListedEntry> entries;
  entries.reserve(wanted != nullptr ? 0 : names.size());
  for (std::string& name : names) {
    if (!isDosName(name)) continue;
    ListedEntry entry;
    entry.dosName = upperDos(name);
    if (wanted != nullptr && !(*wanted)(entry.dosName)) continue;
    entry.hostName = std::move(name);
    entries.push_back(std::move(entry));
  }
  // Sorted by position, which moves less than sorting the entries themselves.
  std::vector<uint32_t> order(entries.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return byNames(entries[a], entries[b]); });
  listing.entries.reserve(entries.size());
  for (uint32_t i : order) listing.entries.push_back(std::move(entries[i]));
  return 0;
}

// The entries listed under one DOS name.
std::pair<std::vector<ListedEntry>::iterator, std::vector<ListedEntry>::iterator> entriesNamed(
    Listing& listing, std::string_view dosName) {
  auto first = std::lower_bound(
      listing.entries.begin(), listing.entries.end(), dosName,
      [](const ListedEntry& entry, std::string_view name) { return entry.dosName < name; });
  auto last = first;
  while (last != listing.entries.end() && last->dosName == dosName) ++last;
  return {first, last};
}

void describe(const Listing& listing, ListedEntry& entry, Clock::time_point now) {
  std::string path = host::pathIn(listing.hostDirectory, entry.hostName);
  entry.present = host::fileInfo(path, entry.info) == 0;
  entry.described = true;
  entry.describedAt = now;
}

// Describes the entries whose DOS names wanted accepts and that need it, in one pass over the
// directory.
int describeWanted(Listing& listing, const NameFilter& wanted, Clock::time_point now) {
  std::vector<ListedEntry*> stale;
  std::vector<host::DirectoryEntry> described;
  for (ListedEntry& entry : listing.entries) {
    if (!needsDescribing(entry, now) || !wanted(entry.dosName)) continue;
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

int listingOf(const std::string& hostDirectory, const NameFilter& wanted,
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
  if (error == 0) error = readNames(hostDirectory, fresh->settled ? nullptr : &wanted, *fresh);
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);
  if (fresh->settled) keep(fresh);
  listing = std::move(fresh);
  return kOk;
}

const ListedEntry* seenEntry(Listing& listing, std::string_view dosName) {
  Clock::time_point now = cache.clock.steady();
  auto named = entriesNamed(listing, dosName);
  for (auto entry = named.first; entry != named.second; ++entry) {
    if (needsDescribing(*entry, now)) describe(listing, *entry, now);
    if (visible(*entry)) return &*entry;
  }
  return nullptr;
}

int seenEntries(Listing& listing, const NameFilter& wanted,
                std::vector<const ListedEntry*>& entries) {
  entries.clear();
  int error = describeWanted(listing, wanted, cache.clock.steady());
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);
  for (const ListedEntry& entry : listing.entries) {
    // Of the names in one DOS name's group, the first visible one.
    bool taken = !entries.empty() && entries.back()->dosName == entry.dosName;
    if (!taken && visible(entry) && wanted(entry.dosName)) entries.push_back(&entry);
  }
  return kOk;
}

int changeOwnEntry(const std::string& hostDirectory, const std::string& hostName,
                   const std::function<int()>& change) {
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
  auto named = entriesNamed(listing, dosName);
  auto entry = std::find_if(named.first, named.second,
                            [&](const ListedEntry& e) { return e.hostName == hostName; });
  if (entry == named.second) {
    ListedEntry added;
    added.dosName = dosName;
    added.hostName = hostName;
    entry = listing.entries.insert(std::lower_bound(named.first, named.second, added, byNames),
                                   std::move(added));
  }
  entry->described = false;  // described afresh when next needed
  return result;
}

void resetListingCache() { cache = ListingCache{}; }

}  // namespace dos
