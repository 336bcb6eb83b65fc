/*
 * Wraps POSIX file and process calls, handing failures back as errno values that errorKind sorts
 * into broader classes. Queries by name meet in describeAt, and describeStatus turns a stat result
 * into a FileInfo both there and for a file just opened. The calls that take an open directory let
 * a caller create a uniquely named file, write it, sync it and rename it within that directory,
 * even if the directory is moved meanwhile.
 */
#include "host/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/environment.h"

namespace host {

namespace {

// POSIX leaves open whether getgroups lists the effective group, so that one is compared first.
// The first getgroups call only asks for the count; if the second fails, count is -1 and the loop
// does not run.
bool inGroup(gid_t group) {
  if (group == getegid()) return true;
  int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  count = getgroups(count, groups.data());
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<std::size_t>(i)] == group) return true;
  }
  return false;
}

// The write bit of the permission class that applies to this process. The superuser may write
// anything, but a file that nobody may write is still read-only to it.
bool writableByPermission(const struct stat& status, uid_t user) {
  if (user == 0) return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  // Only the first class that matches counts: the owner of a file with mode 0464 gets no, although
  // the group may write.
  if (status.st_uid == user) return (status.st_mode & S_IWUSR) != 0;
  if (inGroup(status.st_gid)) return (status.st_mode & S_IWGRP) != 0;
  return (status.st_mode & S_IWOTH) != 0;
}

// Reads errno, so nothing may run between the system call and this.
int errorOf(int result) { return result < 0 ? errno : 0; }

// Used by fileInfoIn and openForReadingIn; the other calls pass their directory on unchanged, so
// -1 does not mean the current directory there.
int directoryOrHere(int directory) { return directory < 0 ? AT_FDCWD : directory; }

void describeStatus(const struct stat& status, uid_t user, FileInfo& info) {
  info = FileInfo();
  if (S_ISREG(status.st_mode)) {
    info.type = FileType::kRegular;
  } else if (S_ISDIR(status.st_mode)) {
    info.type = FileType::kDirectory;
  }
  info.size = static_cast<int64_t>(status.st_size);
  info.modified = static_cast<int64_t>(status.st_mtime);
  info.mode = static_cast<uint32_t>(status.st_mode & 07777);
  info.writable = writableByPermission(status, user);
}

// fileInfo of name, relative to the directory open as directory (or AT_FDCWD).
int describeAt(int directory, const char* name, uid_t user, FileInfo& info) {
  info = FileInfo();
  struct stat status;
  // The link itself is looked at first, so that a missing name returns ENOENT while a link to
  // nothing returns 0 with the default info. For a link that resolves, the second call overwrites
  // status with its target.
  if (fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(status.st_mode) && fstatat(directory, name, &status, 0) != 0) {
    return errno == ENOENT || errno == ELOOP ? 0 : errno;  // a dangling link: kOther
  }
  describeStatus(status, user, info);
  return 0;
}

ListedType listedTypeOf(const dirent& entry) {
#ifdef DT_UNKNOWN
  switch (entry.d_type) {
    case DT_REG:
      return ListedType::kRegular;
    case DT_DIR:
      return ListedType::kDirectory;
    case DT_UNKNOWN:
    case DT_LNK:
      return ListedType::kUnknown;
    default:
      return ListedType::kOther;
  }
#else
  (void)entry;
  return ListedType::kUnknown;
#endif
}

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int64_t nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

// Directories usually carry execute bits too, hence the test for a regular file. access judges by
// the real user id, not the effective one.
bool isExecutableFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

int locateProgram(const char* argument0, std::string& found) {
  if (argument0 == nullptr || *argument0 == '\0') return ENOENT;
  if (std::strchr(argument0, '/') != nullptr) return realPath(argument0, found);
  std::string searchPath = environmentValue("PATH");
  std::size_t start = 0;
  // The bound is <= so that an empty last entry is still visited: for "/bin:" the second round
  // starts at 5, equal to the size, and looks in ".". An unset PATH likewise gives one look in the
  // current directory.
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    std::string directory = searchPath.substr(start, end - start);
    if (directory.empty()) directory = ".";
    std::string candidate = directory + "/" + argument0;
    if (isExecutableFile(candidate)) return realPath(candidate, found);
    start = end + 1;
  }
  return ENOENT;
}

int describeEntries(const std::string& directory, std::vector<DirectoryEntry>& entries) {
  int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  uid_t user = geteuid();
  std::size_t kept = 0;
  // Entries that can be described are packed to the front in their old order: with a, b, c and b
  // failing, c moves to slot 1 and resize leaves two. Any failure drops the entry, and the call
  // still returns 0.
  for (DirectoryEntry& entry : entries) {
    if (describeAt(descriptor, entry.name.c_str(), user, entry.info) == 0) {
      if (&entries[kept] != &entry) entries[kept] = std::move(entry);
      ++kept;
    }
  }
  entries.resize(kept);
  ::close(descriptor);
  return 0;
}

bool operator==(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

int directoryStamp(const std::string& path, DirectoryStamp& stamp) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  stamp.device = static_cast<uint64_t>(status.st_dev);
  stamp.inode = static_cast<uint64_t>(status.st_ino);
  stamp.size = static_cast<int64_t>(status.st_size);
#ifdef __APPLE__
  stamp.modified = nanoseconds(status.st_mtimespec);
  stamp.changed = nanoseconds(status.st_ctimespec);
#else
  stamp.modified = nanoseconds(status.st_mtim);
  stamp.changed = nanoseconds(status.st_ctim);
#endif
  return 0;
}

int listNames(const std::string& directory, std::vector<ListedName>& names) {
  names.clear();
  DIR* stream = opendir(directory.c_str());
  if (stream == nullptr) return errno;
  // readdir gives null both at the end and on failure, so errno is cleared before each call to
  // tell them apart, and saved before closedir can change it. Names read before a failure stay in
  // the list.
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.push_back(ListedName{entry->d_name, listedTypeOf(*entry)});
    }
    errno = 0;
  }
  int error = errno;
  closedir(stream);
  return error;
}

int64_t wallClock() {
  timespec time{};
  clock_gettime(CLOCK_REALTIME, &time);
  return nanoseconds(time);
}

int fileInfo(const std::string& path, FileInfo& info) {
  return describeAt(AT_FDCWD, path.c_str(), geteuid(), info);
}

int fileInfoIn(int directory, const std::string& name, uint32_t user, FileInfo& info) {
  return describeAt(directoryOrHere(directory), name.c_str(), static_cast<uid_t>(user), info);
}

uint32_t effectiveUser() { return static_cast<uint32_t>(geteuid()); }

int entryType(const std::string& path, EntryType& type) {
  struct stat status;
  // A missing entry is an answer here and returns 0. Other failures also set kMissing but return
  // their errno, so the result must be checked before type is used.
  if (lstat(path.c_str(), &status) != 0) {
    type = EntryType::kMissing;
    return errno == ENOENT ? 0 : errno;
  }
  if (S_ISREG(status.st_mode)) {
    type = EntryType::kRegular;
  } else if (S_ISDIR(status.st_mode)) {
    type = EntryType::kDirectory;
  } else if (S_ISLNK(status.st_mode)) {
    type = EntryType::kLink;
  } else if (S_ISFIFO(status.st_mode)) {
    type = EntryType::kFifo;
  } else if (S_ISSOCK(status.st_mode)) {
    type = EntryType::kSocket;
  } else {
    type = EntryType::kDevice;
  }
  return 0;
}

int linkText(const std::string& path, std::string& text) {
  std::vector<char> buffer(PATH_MAX);
  ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
  if (length < 0) return errno;
  text.assign(buffer.data(), static_cast<std::size_t>(length));
  return 0;
}

int realPath(const std::string& path, std::string& resolved) {
  // Given a null buffer, realpath allocates the result, which must be freed here. On failure
  // resolved stays as it was.
  char* result = realpath(path.c_str(), nullptr);
  if (result == nullptr) return errno;
  resolved = result;
  std::free(result);
  return 0;
}

int currentDirectory(std::string& path) {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return errno;
    buffer.resize(buffer.size() * 2);
  }
  path = buffer.data();
  return 0;
}

int programPath(const char* argument0, std::string& path) {
#ifdef __linux__
  // This does not depend on argv[0], which whoever starts the program may choose freely; the
  // lookup below serves when /proc gives no answer.
  if (realPath("/proc/self/exe", path) == 0) return 0;
#endif
  return locateProgram(argument0, path);
}

LocalTime localTime(int64_t seconds) {
  std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  LocalTime local;
  // A time that cannot be converted yields LocalTime's defaults. Otherwise tm counts years from
  // 1900 and months from 0, so 124 and 0 become 2024 and 1.
  if (localtime_r(&time, &parts) == nullptr) return local;
  local.year = parts.tm_year + 1900;
  local.month = parts.tm_mon + 1;
  local.day = parts.tm_mday;
  local.hour = parts.tm_hour;
  local.minute = parts.tm_min;
  local.second = parts.tm_sec;
  return local;
}

int openForReading(const std::string& path, int& descriptor, int64_t& size) {
  FileInfo info;
  int error = openForReadingIn(-1, path, effectiveUser(), descriptor, info);
  // A directory is reported like any other unsuitable type here, so errorKind gives kAccessDenied,
  // not kIsDirectory; size is not written in that case.
  if (error == EISDIR) return EACCES;
  size = info.size;
  return error;
}

int openForReadingIn(int directory, const std::string& name, uint32_t user, int& descriptor,
                     FileInfo& info) {
  info = FileInfo();
  // Without O_NONBLOCK a FIFO that slipped in under the name would hang the open. The flag is
  // left on: it changes nothing for the regular files that are kept open.
  descriptor = openat(directoryOrHere(directory), name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return errno;
  struct stat status;
  // The descriptor is asked, not the name, so info describes the file really opened even if the
  // name now belongs to another.
  int error = fstat(descriptor, &status) != 0 ? errno : 0;
  if (error == 0) {
    describeStatus(status, static_cast<uid_t>(user), info);
    if (info.type != FileType::kRegular) {
      error = info.type == FileType::kDirectory ? EISDIR : EACCES;
    }
  }
  if (error != 0) {
    ::close(descriptor);
    // With this, descriptor is negative after every failure and the caller has nothing to close.
    descriptor = -1;
  }
  return error;
}

int openDirectory(const std::string& path, int& descriptor) {
  descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return descriptor < 0 ? errno : 0;
}

int createUniqueIn(int directory, const std::string& prefix, int& descriptor, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The counter lives across calls, so tries within one second still differ. Unsigned overflow
    // merely wraps, and the remainder keeps the suffix below 1000000.
    unsigned suffix = static_cast<unsigned>(getpid()) * 7919u + ++counter * 104729u +
                      static_cast<unsigned>(std::time(nullptr));
    name = prefix + std::to_string(suffix % 1000000u);
    // O_EXCL is what ensures a new file: a name already taken fails with EEXIST and the next
    // suffix is tried, up to 100 times. The umask narrows mode 0666. After a failure, name holds
    // the last one tried, which is not the caller's file.
    descriptor = openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int setMode(int descriptor, uint32_t mode) {
  return errorOf(fchmod(descriptor, static_cast<mode_t>(mode)));
}

int writeAll(int descriptor, const char* data, std::size_t size) {
  while (size > 0) {
    // A short write moves on: if 4 of 10 bytes are taken, the next call gets the other 6 from data
    // + 4. EINTR means none were taken, so the same bytes are offered again.
    ssize_t written = write(descriptor, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;  // it would never take the rest
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

int readAt(int descriptor, int64_t offset, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    // One successful pread ends the loop, so got can be less than size; a caller that needs more
    // must ask again from offset + got.
    ssize_t count = pread(descriptor, buffer, size, static_cast<off_t>(offset));
    if (count >= 0) {
      got = static_cast<std::size_t>(count);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int syncFile(int descriptor) { return errorOf(fsync(descriptor)); }

bool sameFile(int first, int second) {
  struct stat a;
  struct stat b;
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int processId() { return static_cast<int>(getpid()); }

bool processRuns(int id) {
  // Signal 0 checks for the process without sending anything, and EPERM means it exists but may
  // not be signalled. Ids of 0 and below are refused because kill takes them as groups of
  // processes.
  return id > 0 && (kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

int closeFile(int descriptor) {
  // The descriptor is gone after close whatever it returns; EINTR must not lead to a retry.
  return ::close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

int renameIn(int directory, const std::string& from, const std::string& to) {
  // An existing file named to is replaced in one step, whereas linkIn fails with EEXIST.
  return errorOf(renameat(directory, from.c_str(), directory, to.c_str()));
}

int removeIn(int directory, const std::string& name) {
  return errorOf(unlinkat(directory, name.c_str(), 0));
}

int linkIn(int directory, const std::string& from, const std::string& to) {
  return errorOf(linkat(directory, from.c_str(), directory, to.c_str(), 0));
}

ErrorKind errorKind(int error) {
  switch (error) {
    case 0:
      return ErrorKind::kNone;
    case ENOENT:
      return ErrorKind::kNotFound;
    case ENOTDIR:
    case ELOOP:
      return ErrorKind::kNotDirectory;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
      return ErrorKind::kAccessDenied;
    case EISDIR:
      return ErrorKind::kIsDirectory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorKind::kNoSpace;
    case EMFILE:
    case ENFILE:
      return ErrorKind::kTooManyOpen;
    case ENAMETOOLONG:
      return ErrorKind::kNameTooLong;
    case EBADF:
      return ErrorKind::kBadDescriptor;
    case EIO:
      return ErrorKind::kInputOutput;
    default:
      return ErrorKind::kOther;
  }
}

// "/a/b" gives "/a" and "b", "/a" gives "/" and "a", and "a/" gives "a" and an empty name.
PathParts splitPath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string pathIn(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

std::string errorText(int error) { return std::strerror(error); }

}  // namespace host
