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
  if (root == "/") {
    rest = hostPath.substr(1);
    return !hostPath.empty() && hostPath[0] == '/';
  }
  if (hostPath.compare(0, root.size(), root) != 0) return false;
  if (hostPath.size() == root.size()) {
    rest.clear();
    return true;
  }
  if (hostPath[root.size()] != '/') return false;
  rest = hostPath.substr(root.size() + 1);
  return true;
}

}  // namespace

DriveTable& driveTable() { return table; }
void resetDriveTable() { table = DriveTable{}; }

namespace {

// The entry that DOS sees under name in a host directory; nullptr when there is none.
int entryIn(const std::string& hostDirectory, const std::string& name,
            std::shared_ptr<Listing>& listing, const ListedEntry*& entry) {
  int error = listingOf(
      hostDirectory, [&](std::string_view dosName) { return dosName == name; }, listing);
  entry = error == kOk ? seenEntry(*listing, name) : nullptr;
  return error;
}

// The host directory of the first count names of path.
int hostDirectoryOfNames(const DosPath& path, std::size_t count, std::string& hostDirectory,
                         std::string* parentHostDirectory) {
  hostDirectory = table.drives[path.drive].hostRoot;
  for (std::size_t i = 0; i < count; ++i) {
    if (parentHostDirectory != nullptr) *parentHostDirectory = hostDirectory;
    std::shared_ptr<Listing> listing;
    const ListedEntry* entry = nullptr;
    int error = entryIn(hostDirectory, path.names[i], listing, entry);
    if (error != kOk) return error;
    if (entry == nullptr || entry->info.type != host::FileType::kDirectory) {
      return fail(kPathNotFound);
    }
    hostDirectory = host::pathIn(hostDirectory, entry->hostName);
  }
  return kOk;
}

}  // namespace

int hostDirectoryOf(const DosPath& path, std::string& hostDirectory,
                    std::string* parentHostDirectory) {
  return hostDirectoryOfNames(path, path.names.size(), hostDirectory, parentHostDirectory);
}

int hostEntryOf(const DosPath& path, HostEntry& entry, std::string& hostDirectory) {
  int error = hostDirectoryOfNames(path, path.names.size() - 1, hostDirectory, nullptr);
  if (error != kOk) return error;
  std::shared_ptr<Listing> listing;
  const ListedEntry* found = nullptr;
  error = entryIn(hostDirectory, path.names.back(), listing, found);
  if (error != kOk) return error;
  if (found == nullptr) return fail(kFileNotFound);
  entry = HostEntry{found->dosName, host::pathIn(hostDirectory, found->hostName), found->info};
  return kOk;
}

int openEntryForReading(const DosPath& path, int& descriptor, int64_t& size) {
  descriptor = -1;
  std::string hostDirectory;
  int error = hostDirectoryOfNames(path, path.names.size() - 1, hostDirectory, nullptr);
  if (error != kOk) return error;
  const std::string& name = path.names.back();
  std::shared_ptr<Listing> listing;
  error = listingOf(
      hostDirectory, [&](std::string_view dosName) { return dosName == name; }, listing);
  if (error != kOk) return error;
  const ListedEntry* found = seenEntryForReading(*listing, name, descriptor);
  if (found == nullptr) return fail(kFileNotFound);
  if (found->info.type == host::FileType::kDirectory) return fail(kAccessDenied, "Is a directory");
  host::FileInfo opened = found->info;
  int hostError = descriptor >= 0 ? 0 : openListedEntry(*listing, *found, descriptor, opened);
  if (hostError == EISDIR) hostError = EACCES;
  if (hostError != 0) return failHost(hostError, kFileNotFound, kAccessDenied);
  size = opened.size;
  return kOk;
}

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
