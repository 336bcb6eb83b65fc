/*
 * Finds the host directory or file behind a DOS path by walking its names down from the drive's
 * host root, one directory listing at a time, and also turns host paths into DOS ones. The lookups
 * that take a DosPath walk anew on each call, while those that take a PathText go through
 * listingOfDirectory, which can reuse a directory already held. They share one drive table and
 * index it by the path's drive without checking that it is mounted, so the path must have been
 * normalised first.
 */
#include "dos_drives.h"

#include <algorithm>
#include <cerrno>

#include "dos_errors.h"
#include "dos_listing_cache.h"
#include "dos_names.h"
#include "platform/dos.h"

namespace dos {

namespace {

DriveTable table;

// The name of hostPath below root, "" when hostPath is root itself; false when root does not
// hold it.
bool pathBelow(const std::string& root, const std::string& hostPath, std::string& rest) {
  // "/" is the one root that ends in a slash. The check below for a slash after the root would
  // turn "/home" away, as an 'h' stands there.
  if (root == "/") {
    rest = hostPath.substr(1);
    return !hostPath.empty() && hostPath[0] == '/';
  }
  if (hostPath.compare(0, root.size(), root) != 0) return false;
  if (hostPath.size() == root.size()) {
    rest.clear();
    return true;
  }
  // A common beginning is not enough: "/home/user2" starts with "/home/user", but a '2' follows
  // those 10 characters, so it lies outside.
  if (hostPath[root.size()] != '/') return false;
  rest = hostPath.substr(root.size() + 1);
  return true;
}

}  // namespace

DriveTable& driveTable() { return table; }
// Assigned in place, so references handed out by driveTable stay valid and see the emptied table.
void resetDriveTable() { table = DriveTable{}; }

namespace {

using Clock = std::chrono::steady_clock;

// The entry that DOS sees under name in a host directory; nullptr when there is none.
int entryIn(const std::string& hostDirectory, std::string_view name,
            std::shared_ptr<Listing>& listing, const ListedEntry*& entry,
            Clock::time_point* freshUntil = nullptr) {
  int error = listingOf(
      hostDirectory, [&](std::string_view dosName) { return dosName == name; }, listing);
  // Success with a null entry means that the listing was had but shows no such name, so callers
  // test both.
  entry = error == kOk ? seenEntry(*listing, name, freshUntil) : nullptr;
  return error;
}

// The host directory of directory names from the root of drive down ("PROJ\SRC\": each ends in
// a backslash), and that of the names but the last, when asked; with freshUntil, when the
// first description it was found by ages.
int hostDirectoryOfNames(int16_t drive, std::string_view names, std::string& hostDirectory,
                         std::string* parentHostDirectory, Clock::time_point* freshUntil) {
  // Starting at the root makes empty names mean the root itself. "PROJ\SRC\" takes two rounds:
  // PROJ ends at 4, SRC at 8, and start becomes 9, the size. Each name needs its closing
  // backslash, as the result of find is not checked.
  hostDirectory = table.drives[drive].hostRoot;
  std::size_t start = 0;
  while (start < names.size()) {
    std::size_t end = names.find('\\', start);
    std::string_view name = names.substr(start, end - start);
    start = end + 1;
    // Set before each step down, so it ends as the directory that holds the last name. With no
    // names it is left untouched.
    if (parentHostDirectory != nullptr) *parentHostDirectory = hostDirectory;
    std::shared_ptr<Listing> listing;
    const ListedEntry* entry = nullptr;
    int error = entryIn(hostDirectory, name, listing, entry, freshUntil);
    if (error != kOk) return error;
    // A file in the middle of a path counts as a missing directory.
    if (entry == nullptr || entry->info.type != host::FileType::kDirectory) {
      return fail(kPathNotFound);
    }
    hostDirectory = host::pathIn(hostDirectory, entry->hostName);
  }
  return kOk;
}

// The first count names of path, each followed by a backslash.
std::string namesText(const DosPath& path, std::size_t count) {
  // For PROJ, SRC, MAIN.C and a count of 2 this gives "PROJ\SRC\", the form hostDirectoryOfNames
  // walks. A count of 0 gives "", the root.
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += path.names[i];
    text += '\\';
  }
  return text;
}

// The listing of the directory of path, for an operation on its last name; while
// SteadyDirectories holds, the directory is looked for once.
int listingOfDirectory(const PathText& path, std::shared_ptr<Listing>& listing) {
  const std::string& root = table.drives[path.drive].hostRoot;
  std::string_view directory = path.directory();
  if (heldListingOf(directory, root, listing)) return kOk;
  std::string_view name = path.name();
  NameFilter wanted = [&](std::string_view dosName) { return dosName == name; };
  std::string hostDirectory;
  // In a drive's root no name is looked up on the way, so this stays at the maximum.
  Clock::time_point freshUntil = Clock::time_point::max();
  constexpr std::size_t kRootLength = 3;  // "C:\"
  int error = hostDirectoryOfNames(path.drive, directory.substr(kRootLength), hostDirectory,
                                   nullptr, &freshUntil);
  if (error != kOk) return error;
  error = listingOf(hostDirectory, wanted, listing);
  // Kept only once the listing has succeeded, so a directory that could not be listed is looked
  // for again next time.
  if (error == kOk) keepHeldPath(directory, root, hostDirectory, freshUntil);
  return error;
}

}  // namespace

int hostDirectoryOf(const DosPath& path, std::string& hostDirectory,
                    std::string* parentHostDirectory) {
  return hostDirectoryOfNames(path.drive, namesText(path, path.names.size()), hostDirectory,
                              parentHostDirectory, nullptr);
}

// The path must have at least one name, or the count below would wrap; filePathOf refuses a bare
// root before targetOf calls this.
int hostEntryOf(const DosPath& path, HostEntry& entry, std::string& hostDirectory) {
  int error = hostDirectoryOfNames(path.drive, namesText(path, path.names.size() - 1),
                                   hostDirectory, nullptr, nullptr);
  if (error != kOk) return error;
  std::shared_ptr<Listing> listing;
  const ListedEntry* found = nullptr;
  error = entryIn(hostDirectory, path.names.back(), listing, found);
  if (error != kOk) return error;
  // hostDirectory is already filled in here, and targetOf relies on that: on kFileNotFound it
  // builds the path of a new file from it. A missing directory must therefore keep its own code,
  // kPathNotFound.
  if (found == nullptr) return fail(kFileNotFound);
  entry = HostEntry{found->dosName, host::pathIn(hostDirectory, found->hostName), found->info};
  return kOk;
}

int entryTypeOf(const PathText& path, host::FileType& type) {
  std::shared_ptr<Listing> listing;
  int error = listingOfDirectory(path, listing);
  if (error != kOk) return error;
  const ListedEntry* found = seenEntry(*listing, path.name());
  if (found == nullptr) return fail(kFileNotFound);
  type = found->info.type;
  return kOk;
}

int openEntryForReading(const PathText& path, int& descriptor, int64_t& size,
                        ReadAheadClaim* claim) {
  descriptor = -1;
  std::shared_ptr<Listing> listing;
  int error = listingOfDirectory(path, listing);
  if (error != kOk) return error;
  const ListedEntry* found = seenEntryForReading(*listing, path.name(), descriptor, claim);
  if (found == nullptr) return fail(kFileNotFound);
  if (found->info.type == host::FileType::kDirectory) return fail(kAccessDenied, "Is a directory");
  host::FileInfo opened = found->info;
  // The lookup above may already have supplied a descriptor or had the claim taken; only otherwise
  // is the file opened here. After a taken claim openReadClaiming returns without making a
  // FileState.
  bool open = descriptor >= 0 || (claim != nullptr && claim->taken);
  int hostError = open ? 0 : openListedEntry(*listing, *found, descriptor, opened, claim);
  // A directory ends as kAccessDenied either way; the swap changes the text that failHost keeps.
  if (hostError == EISDIR) hostError = EACCES;
  if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  size = opened.size;
  return kOk;
}

bool readAheadOpenOf(const PathText& path, HostOpen& open) {
  std::shared_ptr<Listing> listing;
  return listingOfDirectory(path, listing) == kOk && entryToReadAhead(*listing, path.name(), open);
}

// The drive with the longest matching root wins, and the lower letter on a tie. With C: at "/" and
// D: at "/src", "/src/a.c" becomes "D:\a.c", not "C:\src\a.c". After a failure dosPath may be half
// built.
bool dosFormOfHostPath(const DriveTable& drives, const std::string& hostPath, std::string& dosPath,
                       std::string& problem) {
  int16_t holder = 0;
  std::string rest;
  for (int16_t drive = 1; drive <= kLastDrive; ++drive) {
    const DriveState& state = drives.drives[drive];
    std::string below;
    if (!state.mounted || !pathBelow(state.hostRoot, hostPath, below)) continue;
    if (holder == 0 || state.hostRoot.size() > drives.drives[holder].hostRoot.size()) {
      holder = drive;
      rest = below;
    }
  }
  if (holder == 0) {
    problem = hostPath + " is on no drive";
    return false;
  }
  dosPath = std::string(1, static_cast<char>('A' + holder - 1)) + ":\\";
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(start, end - start);
    if (!isDosName(name)) {
      problem = "\"" + name + "\" is not a DOS name (at most 8 characters, a dot and 3 more)";
      return false;
    }
    // The drive part already ends in a backslash, so one is added only between names, and a
    // drive's own root stays "D:\".
    if (start > 0) dosPath += '\\';
    dosPath += name;
    start = end + 1;
  }
  if (dosPath.size() > kLongestPath) {
    problem = hostPath + " is longer as a DOS path than its " + std::to_string(kLongestPath) +
              " characters";
    return false;
  }
  return true;
}

}  // namespace dos
