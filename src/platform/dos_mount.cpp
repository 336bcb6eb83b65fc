// Mounting the drive map, and finding the start drive and directory in it.

#include "dos_drive_map.h"
#include "dos_drives.h"
#include "dos_names.h"
#include "host/file_system.h"
#include "platform/dos.h"

namespace dos {

namespace {

std::string letterOf(int16_t drive) { return std::string(1, static_cast<char>('A' + drive - 1)); }

bool mountRoot(DriveTable& table, const DriveMapping& mapping, std::string& error) {
  std::string root;
  int failure = host::realPath(mapping.hostRoot, root);
  host::FileInfo info;
  if (failure == 0) failure = host::fileInfo(root, info);
  if (failure != 0 || info.type != host::FileType::kDirectory) {
    error = std::string(kDriveMapVariable) + ": drive " + letterOf(mapping.drive) + ": is " +
            mapping.hostRoot + ", which is " +
            (failure != 0 ? "unusable (" + host::errorText(failure) + ")" : "not a directory");
    return false;
  }
  DriveState& drive = table.drives[mapping.drive];
  drive.mounted = true;
  drive.hostRoot = root;
  drive.directory.clear();
  return true;
}

// Mounts directory at the first free letter from C: unless a drive reaches it already.
bool mountUnreached(DriveTable& table, const std::string& directory, const char* what,
                    std::string& error) {
  std::string dosPath;
  std::string problem;
  if (dosFormOfHostPath(table, directory, dosPath, problem)) return true;
  for (int16_t drive = 3; drive <= kLastDrive; ++drive) {
    if (table.drives[drive].mounted) continue;
    return mountRoot(table, DriveMapping{drive, directory}, error);
  }
  error =
      std::string(kDriveMapVariable) + " leaves no drive letter free for " + what + " " + directory;
  return false;
}

// The program's directory gets a drive of its own when no drive reaches it, so that the
// program's path, and the configuration file beside it, have a DOS form.
bool mountProgramDirectory(DriveTable& table, const char* programPath, std::string& error) {
  std::string directory;
  if (programPath == nullptr || *programPath == '\0' ||
      host::realPath(host::splitPath(programPath).directory, directory) != 0) {
    return true;  // no such directory: nothing to reach
  }
  return mountUnreached(table, directory, "the program's directory", error);
}

bool startDirectoryOf(const char* hostCurrentDirectory, std::string& current, std::string& error) {
  int failure =
      host::realPath(hostCurrentDirectory != nullptr ? hostCurrentDirectory : "", current);
  if (failure == 0) return true;
  error = std::string("the current directory ") +
          (hostCurrentDirectory != nullptr ? hostCurrentDirectory : "") + " cannot be used (" +
          host::errorText(failure) + ")";
  return false;
}

bool enterStartDirectory(DriveTable& table, const std::string& current, std::string& error) {
  std::string dosPath;
  std::string problem;
  if (!dosFormOfHostPath(table, current, dosPath, problem)) {
    error = "the current directory " + current + " has no DOS path: " + problem + ". Set " +
            kDriveMapVariable + " to map a drive onto it, for example " + kDriveMapVariable +
            "=\"C=" + current + "\"";
    return false;
  }
  DosPath start;
  if (normalisePath(dosPath, table, start) != kOk) {
    error = "the current directory " + current + " has no DOS path: " + dosPath;
    return false;
  }
  table.current = start.drive;
  table.drives[start.drive].directory = start.names;
  return true;
}

}  // namespace

bool mountDrives(const char* driveMap, const char* hostCurrentDirectory, const char* programPath,
                 std::string& error) {
  std::vector<DriveMapping> mappings;
  if (!parseDriveMap(driveMap != nullptr ? driveMap : "", mappings, error)) {
    error = std::string(kDriveMapVariable) + ": " + error;
    return false;
  }
  // Without a map of the user's, C: is the host's root, and a start directory that it cannot
  // reach (a long name or a blank on the way) gets a drive of its own: the user asked for no
  // particular map, so starting anywhere beats refusing. A map the user wrote is kept as it is.
  const bool userMap = !mappings.empty();
  if (!userMap) mappings.push_back(DriveMapping{3, "/"});
  std::string current;
  if (!startDirectoryOf(hostCurrentDirectory, current, error)) return false;
  DriveTable table;
  for (const DriveMapping& mapping : mappings) {
    if (!mountRoot(table, mapping, error)) return false;
  }
  if (!userMap && !mountUnreached(table, current, "the start directory", error)) return false;
  if (!mountProgramDirectory(table, programPath, error)) return false;
  if (!enterStartDirectory(table, current, error)) return false;
  driveTable() = table;
  return true;
}

bool dosPathOfHostFile(const std::string& hostFile, FixedText<260>& dosPath, std::string& error) {
  host::PathParts parts = host::splitPath(hostFile);
  std::string directory;
  int failure = host::realPath(parts.directory, directory);
  if (failure != 0) {
    error = parts.directory + " cannot be used (" + host::errorText(failure) + ")";
    return false;
  }
  DriveTable& table = driveTable();
  if (!mountUnreached(table, directory, "the directory", error)) return false;
  std::string dosForm;
  std::string problem;
  if (!dosFormOfHostPath(table, host::pathIn(directory, parts.name), dosForm, problem)) {
    error = hostFile + " has no DOS path: " + problem;
    return false;
  }
  if (!dosPath.assign(dosForm.c_str())) {
    error = hostFile + " has a DOS path too long: " + dosForm;
    return false;
  }
  return true;
}

std::vector<MountedDrive> mountedDrives() {
  std::vector<MountedDrive> mounted;
  const DriveTable& table = driveTable();
  for (int16_t drive = 1; drive <= kLastDrive; ++drive) {
    if (table.drives[drive].mounted) mounted.push_back({drive, table.drives[drive].hostRoot});
  }
  return mounted;
}

}  // namespace dos
