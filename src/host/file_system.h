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

// Describes each named entry of a directory as fileInfo does; an entry that is no longer
// there is dropped from the list.
int describeEntries(const std::string& directory, std::vector<DirectoryEntry>& entries);
// What path names, symbolic links followed; a link that leads nowhere gives FileType::kOther.
int fileInfo(const std::string& path, FileInfo& info);
// The absolute path without symbolic links, "." or "..": the path must exist.
int realPath(const std::string& path, std::string& resolved);
int currentDirectory(std::string& path);
// The running program's own file, absolute and without symbolic links: what the system says
// where it can (Linux), else locateProgram.
int programPath(const char* argument0, std::string& path);
// argv[0] as a shell finds it: a name with a '/' is a path, any other is looked up on PATH.
int locateProgram(const char* argument0, std::string& path);
LocalTime localTime(int64_t seconds);

int openForReading(const std::string& path, int& descriptor);
// Creates a new file named prefix + a unique suffix in directory, for writing only.
int createUnique(const std::string& directory, const std::string& prefix, int& descriptor,
                 std::string& path);
int setMode(int descriptor, uint32_t mode);
int writeAll(int descriptor, const char* data, std::size_t size);
// Reads at most size bytes; got is 0 at the end of the file.
int readSome(int descriptor, char* buffer, std::size_t size, std::size_t& got);
int syncFile(int descriptor);
int closeFile(int descriptor);
int renamePath(const std::string& from, const std::string& to);
int removeFile(const std::string& path);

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
