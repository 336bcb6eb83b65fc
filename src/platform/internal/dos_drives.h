#pragma once
// The mounted drives and how a DOS path finds its host entry: every name matches the host
// names equal to it ignoring the case of A to Z; of several, the first in byte order that is a
// regular file or a directory is the one DOS sees. Entries of any other type are not seen.

#include <string>

#include "dos_path.h"
#include "dos_read_ahead.h"
#include "host/file_system.h"

namespace dos {

DriveTable& driveTable();
// No drive mounted.
void resetDriveTable();

struct HostEntry {
  std::string dosName;  // upper case
  std::string hostPath;
  host::FileInfo info;
};

// The host directory that a DOS directory path stands for (and that of its parent, when asked
// and the path is not a root). Fails with kPathNotFound when a name is missing or no directory.
int hostDirectoryOf(const DosPath& path, std::string& hostDirectory,
                    std::string* parentHostDirectory = nullptr);

// The entry named by the last name of path, in the host directory of the names before it.
// Fails with kFileNotFound when that entry is missing, kPathNotFound when its directory is.
int hostEntryOf(const DosPath& path, HostEntry& entry, std::string& hostDirectory);

// The type of the entry that DOS sees under path, which names no root. Fails as hostEntryOf
// does.
int entryTypeOf(const PathText& path, host::FileType& type);

// Opens for reading the regular file that DOS sees under path, which names no root; size is its
// size when opened. Fails as hostEntryOf does, and with kAccessDenied for a directory or an
// entry that cannot be opened. With a claim, the open is taken from the read-ahead when it read
// the file by that very open (see openListedEntry): descriptor is then -1.
int openEntryForReading(const PathText& path, int& descriptor, int64_t& size,
                        ReadAheadClaim* claim = nullptr);

// The host open by which openEntryForReading would open path now, when it would describe
// nothing first (entryToReadAhead); false otherwise, or when the directory cannot be found.
// May fail on the way, as openEntryForReading would.
bool readAheadOpenOf(const PathText& path, HostOpen& open);

// A host path (absolute, without symbolic links) as a DOS path, through the drive whose root
// holds it most closely; the names keep their host case. Returns false with the reason when no
// drive holds it, a name on the way is not a DOS name, or the result is too long.
bool dosFormOfHostPath(const DriveTable& table, const std::string& hostPath, std::string& dosPath,
                       std::string& problem);

}  // namespace dos
