// Find first / find next: one listing taken by find first, walked by find next.

#include <cstdint>
#include <string>
#include <vector>

#include "dos_drives.h"
#include "dos_errors.h"
#include "dos_listing_cache.h"
#include "dos_names.h"
#include "dos_time.h"
#include "platform/dos.h"

namespace dos {

// Takes a whole directory search at once and hands it out one entry at a time. findFirst splits
// the pattern, resolves the directory, and gathers the matching entries, dot entries first, into a
// snapshot that it stores in the caller's FindData. findNext only advances through that snapshot,
// so changes to the directory after findFirst do not show. countNonDosNames uses the same listing
// but builds no snapshot.
struct FoundEntry {
  std::string name;
  uint8_t attributes = 0;
  DosStamp stamp;
  int32_t size = 0;
};

struct FindSnapshot {
  std::vector<FoundEntry> entries;
  // Index of the entry to report next; equal to entries.size() once all are reported.
  std::size_t next = 0;
};

namespace {

constexpr int64_t kLargestSize = INT32_MAX;
constexpr uint8_t kAskedForOnly = kHidden | kSystem | kDirectory;

FoundEntry foundEntryOf(const std::string& name, const host::FileInfo& info) {
  FoundEntry entry;
  entry.name = name;
  if (info.type == host::FileType::kDirectory) {
    entry.attributes = kDirectory;
  } else {
    entry.attributes = static_cast<uint8_t>(kArchive | (info.writable ? 0 : kReadOnly));
    // Sizes are clamped to 32 signed bits: a file of 3000000000 bytes is reported as 2147483647.
    // Directories keep size 0.
    entry.size = static_cast<int32_t>(info.size < kLargestSize ? info.size : kLargestSize);
  }
  entry.stamp = packDosStamp(host::localTime(info.modified));
  return entry;
}

// Rejects an entry that has a hidden, system or directory bit the caller did not ask for. With
// attributes 0 a directory is left out, while read-only and archive files still pass.
bool admitted(const FoundEntry& entry, uint8_t attributes) {
  return (entry.attributes & kAskedForOnly & ~attributes) == 0;
}

// "SUB\*.C" as the directory "SUB\" and the name pattern "*.C"; "C:*.*" as "C:" and "*.*".
void splitPattern(const std::string& text, std::string& directory, std::string& name) {
  std::size_t cut = text.find_last_of("\\/");
  // The colon splits only when there is no slash: "C:SUB\*.C" is already cut after the backslash.
  if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') cut = 1;
  directory = cut == std::string::npos ? "." : text.substr(0, cut + 1);
  name = cut == std::string::npos ? text : text.substr(cut + 1);
}

// "." and ".." as every directory but a root lists them first.
void addDotEntries(const std::string& hostDirectory, const std::string& parentHostDirectory,
                   const NamePattern& pattern, uint8_t attributes,
                   std::vector<FoundEntry>& entries) {
  const std::pair<const char*, const std::string*> dots[] = {{".", &hostDirectory},
                                                             {"..", &parentHostDirectory}};
  for (const auto& dot : dots) {
    host::FileInfo info;
    if (!matchesPattern(pattern, dot.first) || host::fileInfo(*dot.second, info) != 0) continue;
    info.type = host::FileType::kDirectory;
    FoundEntry entry = foundEntryOf(dot.first, info);
    if (admitted(entry, attributes)) entries.push_back(entry);
  }
}

// Needs next to be below entries.size(); callers check this first.
void report(FindSnapshot& snapshot, FindData& found) {
  const FoundEntry& entry = snapshot.entries[snapshot.next++];
  found.name.assign(entry.name.c_str());
  found.attributes = entry.attributes;
  found.time = entry.stamp.time;
  found.date = entry.stamp.date;
  found.size = entry.size;
}

}  // namespace

int findFirst(const char* pattern, uint8_t attributes, FindData& found) {
  // Dropped first, so that a failed search leaves nothing for findNext to walk.
  found.search.reset();
  std::string directoryText;
  std::string nameText;
  splitPattern(pattern, directoryText, nameText);
  NamePattern namePattern;
  DosPath directory;
  int error = parsePattern(nameText, namePattern);
  if (error == kOk) error = normalisePath(directoryText, driveTable(), directory);
  if (error != kOk) return fail(error);

  std::string hostDirectory;
  std::string parentHostDirectory;
  error = hostDirectoryOf(directory, hostDirectory, &parentHostDirectory);
  if (error != kOk) return error;

  auto snapshot = std::make_shared<FindSnapshot>();
  if (!directory.names.empty()) {
    addDotEntries(hostDirectory, parentHostDirectory, namePattern, attributes, snapshot->entries);
  }
  // Only the entries that match are described.
  NameFilter matching = [&](std::string_view name) { return matchesPattern(namePattern, name); };
  std::shared_ptr<Listing> listing;
  error = listingOf(hostDirectory, matching, listing);
  std::vector<const ListedEntry*> matches;
  if (error == kOk) {
    // The filter is applied again because a kept or held listing can contain every DOS name, not
    // just the matching ones.
    error = seenEntries(*listing, matching, matches, (attributes & kDirectoriesOnly) != 0);
  }
  if (error != kOk) return error;
  for (const ListedEntry* listed : matches) {
    FoundEntry entry = foundEntryOf(listed->dosName, listed->info);
    if (admitted(entry, attributes)) snapshot->entries.push_back(entry);
  }
  if (snapshot->entries.empty()) return fail(kFileNotFound);
  // Reported before the move on the next line, which empties the local pointer.
  report(*snapshot, found);
  found.search = std::move(snapshot);
  return kOk;
}

int findNext(FindData& found) {
  // At the end the snapshot is released, so further calls keep failing with kNoMoreFiles.
  if (found.search == nullptr || found.search->next >= found.search->entries.size()) {
    found.search.reset();
    return fail(kNoMoreFiles);
  }
  report(*found.search, found);
  return kOk;
}

int countNonDosNames(const char* directory, int32_t& count) {
  count = 0;
  DosPath path;
  int error = normalisePath(directory[0] != '\0' ? directory : ".", driveTable(), path);
  if (error != kOk) return fail(error);
  std::string hostDirectory;
  error = hostDirectoryOf(path, hostDirectory);
  if (error != kOk) return error;
  // The count is the listing's own: no DOS name is wanted from it.
  std::shared_ptr<Listing> listing;
  // Names are counted before the filter sees them, so rejecting all of them still gives the full
  // count. Names starting with a dot are not counted.
  error = listingOf(
      hostDirectory, [](std::string_view) { return false; }, listing);
  if (error != kOk) return error;
  count = listing->nonDosNames;
  return kOk;
}

}  // namespace dos
