#include "platform/dos_drives.h"

#include <algorithm>

#include "host/directory_names.h"
#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/dos_names.h"

namespace dos {

namespace {

DriveTable table;

std::string joinHost(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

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

int visibleEntries(const std::string& hostDirectory,
                   const std::function<bool(std::string_view dosName)>& wanted,
                   std::vector<HostEntry>& entries) {
  entries.clear();
  host::NameList names;
  int error = host::directoryNames(hostDirectory, names);
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);
  std::vector<host::DirectoryEntry> found;
  for (const std::string& name : *names) {
    if (isDosName(name) && wanted(upperDos(name))) found.push_back(host::DirectoryEntry{name, {}});
  }
  error = found.empty() ? 0 : host::describeEntries(hostDirectory, found);
  if (error != 0) return failHost(error, kPathNotFound, kPathNotFound);

  std::vector<HostEntry> candidates;
  candidates.reserve(found.size());
  for (host::DirectoryEntry& entry : found) {
    // Entries of other types are not seen; a name differing only in case may stand in.
    if (entry.info.type == host::FileType::kOther) continue;
    candidates.push_back(HostEntry{upperDos(entry.name), joinHost(hostDirectory, entry.name),
                                   entry.info});
  }
  std::sort(candidates.begin(), candidates.end(), [](const HostEntry& a, const HostEntry& b) {
    return a.dosName != b.dosName ? a.dosName < b.dosName : a.hostPath < b.hostPath;
  });
  for (HostEntry& candidate : candidates) {
    if (entries.empty() || entries.back().dosName != candidate.dosName) {
      entries.push_back(std::move(candidate));
    }
  }
  return kOk;
}

int hostDirectoryOf(const DosPath& path, std::string& hostDirectory,
                    std::string* parentHostDirectory) {
  hostDirectory = table.drives[path.drive].hostRoot;
  std::vector<HostEntry> found;
  for (const std::string& name : path.names) {
    if (parentHostDirectory != nullptr) *parentHostDirectory = hostDirectory;
    int error = visibleEntries(
        hostDirectory, [&](std::string_view dosName) { return dosName == name; }, found);
    if (error != kOk) return error;
    if (found.empty() || found.front().info.type != host::FileType::kDirectory) {
      return fail(kPathNotFound);
    }
    hostDirectory = found.front().hostPath;
  }
  return kOk;
}

int hostEntryOf(const DosPath& path, HostEntry& entry, std::string& hostDirectory) {
  DosPath directory = path;
  directory.names.pop_back();
  int error = hostDirectoryOf(directory, hostDirectory);
  if (error != kOk) return error;
  std::vector<HostEntry> found;
  error = visibleEntries(
      hostDirectory, [&](std::string_view dosName) { return dosName == path.names.back(); },
      found);
  if (error != kOk) return error;
  if (found.empty()) return fail(kFileNotFound);
  entry = found.front();
  return kOk;
}

bool dosFormOfHostPath(const DriveTable& drives, const std::string& hostPath,
                       std::string& dosPath, std::string& problem) {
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
