#pragma once
// The host file system as plain operations: list and inspect directories, resolve paths, and
// read and write files through descriptors. Every operation that can fail returns 0 or the
// errno of the failure; errorKind and errorText describe such a value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class FileType : uint8_t { kRegular, kDirectory, kOther };

struct FileInfo {
  FileType type = FileType::kOther;
  int64_t size = 0;
  int64_t modified = 0;   // last write, seconds since the epoch
  uint32_t mode = 0;      // permission bits
  bool writable = false;  // the permission bits that apply to this process allow writing
};

struct LocalTime {
  int year = 1970;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct DirectoryEntry {
  std::string name;
  FileInfo info;
};

// What shows that a directory has changed: its identity, its size and its times (nanoseconds
// since the epoch). Times are only as fine as the file system keeps them.
struct DirectoryStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;
};

bool operator==(const DirectoryStamp& a, const DirectoryStamp& b);
inline bool operator!=(const DirectoryStamp& a, const DirectoryStamp& b) { return !(a == b); }

// The stamp of the directory that path names (symbolic links followed); ENOTDIR for any other
// entry.
int directoryStamp(const std::string& path, DirectoryStamp& stamp);
// An entry's type as the directory read gives it, where the file system says: kUnknown where it
// does not, and for a symbolic link, which may lead to anything.
enum class ListedType : uint8_t { kUnknown, kRegular, kDirectory, kOther };

struct ListedName {
  std::string name;
  ListedType type = ListedType::kUnknown;
};

// The names in a directory, "." and ".." left out, in the order the host gives them.
int listNames(const std::string& directory, std::vector<ListedName>& names);
// The wall clock in nanoseconds since the epoch, as file times count.
int64_t wallClock();

// Describes each named entry of a directory as fileInfo does; an entry that is no longer
// there is dropped from the list.
int describeEntries(const std::string& directory, std::vector<DirectoryEntry>& entries);
// What path names, symbolic links followed; a link that leads nowhere gives FileType::kOther.
int fileInfo(const std::string& path, FileInfo& info);
// The same of name in the directory open as directory (a path when directory is negative), for
// the effective user given, as effectiveUser says it.
int fileInfoIn(int directory, const std::string& name, uint32_t user, FileInfo& info);
uint32_t effectiveUser();
// What path itself is, a symbolic link not followed (kMissing: no such entry; a link that leads
// to a FIFO is kLink): what a rename over path would replace.
enum class EntryType : uint8_t { kMissing, kRegular, kDirectory, kLink, kFifo, kDevice, kSocket };
int entryType(const std::string& path, EntryType& type);
// The text of the symbolic link path, as it was made.
int linkText(const std::string& path, std::string& text);
// The absolute path without symbolic links, "." or "..": the path must exist.
int realPath(const std::string& path, std::string& resolved);

// A host path cut at its last '/': the directory that holds the last name ("/" for a name in
// the root, "." when there is no '/') and that name.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts splitPath(const std::string& path);
// The path of name in directory, without doubling the root's '/'.
std::string pathIn(const std::string& directory, const std::string& name);
int currentDirectory(std::string& path);
// The running program's own file, absolute and without symbolic links: what the system says
// where it can (Linux), else locateProgram.
int programPath(const char* argument0, std::string& path);
// argv[0] as a shell finds it: a name with a '/' is a path, any other is looked up on PATH.
int locateProgram(const char* argument0, std::string& path);
LocalTime localTime(int64_t seconds);

// Opens a regular file (nothing else) for reading; size is its size when opened.
int openForReading(const std::string& path, int& descriptor, int64_t& size);
// Opens name in the directory open as directory (a path when directory is negative) for reading
// and describes what it opened as fileInfoIn does. Anything but a regular file is closed again:
// EISDIR for a directory, EACCES for any other type, with info describing it.
int openForReadingIn(int directory, const std::string& name, uint32_t user, int& descriptor,
                     FileInfo& info);
// A descriptor of a directory, so that names in it are found there even after the directory
// has been renamed or moved.
int openDirectory(const std::string& path, int& descriptor);
// Creates a new file named prefix + a unique suffix in the directory open as directory, for
// writing only; name is the name given to it.
int createUniqueIn(int directory, const std::string& prefix, int& descriptor, std::string& name);
int setMode(int descriptor, uint32_t mode);
// Writes all of size bytes, going on after signals and short writes; the errno of the first
// failure, EIO when the descriptor takes nothing. Safe in a signal handler.
int writeAll(int descriptor, const char* data, std::size_t size);
// Reads at most size bytes from offset on (the descriptor's own position does not move); got is
// 0 at the end of the file.
int readAt(int descriptor, int64_t offset, char* buffer, std::size_t size, std::size_t& got);
// Of a file or of a directory (open with openDirectory): its names, too, reach the disk.
int syncFile(int descriptor);
// Whether two open descriptors are of one file (one directory): false when either cannot be
// asked.
bool sameFile(int first, int second);
int closeFile(int descriptor);
// Both names are in the directory open as directory.
int renameIn(int directory, const std::string& from, const std::string& to);
int removeIn(int directory, const std::string& name);
// A second name for the file from, in the same directory.
int linkIn(int directory, const std::string& from, const std::string& to);

// This process's id, and whether a process of that id runs (or may: one of another user).
int processId();
bool processRuns(int id);

enum class ErrorKind {
  kNone,
  kNotFound,
  kNotDirectory,
  kAccessDenied,
  kIsDirectory,
  kNoSpace,
  kTooManyOpen,
  kNameTooLong,
  kBadDescriptor,
  kInputOutput,
  kOther,
};

ErrorKind errorKind(int error);
std::string errorText(int error);

}  // namespace host
