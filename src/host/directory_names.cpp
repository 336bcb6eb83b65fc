/*
 * Lists host directories through a cache of earlier listings. readNames stamps the directory with
 * stat, then hands back the kept names if the stamp matches and the last change was old enough
 * when they were read; otherwise it reads afresh and replaces the entry. A list handed out is
 * shared and not altered later, so it outlives the entry it came from.
 */
#include "host/directory_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace host {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int64_t nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

int64_t now() {
  timespec time{};
  clock_gettime(CLOCK_REALTIME, &time);
  return nanoseconds(time);
}

int stampOf(const std::string& directory, DirectoryStamp& stamp) {
  struct stat status;
  if (stat(directory.c_str(), &status) != 0) return errno;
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

bool sameStamp(const DirectoryStamp& a, const DirectoryStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

// With trustAfter at 3 s, a directory changed at 10 s and read at 12 s is read again next time,
// while one read at 14 s is reused.
bool trusted(const DirectoryNames& cache, const KeptListing& listing) {
  return listing.stamp.changed + cache.trustAfter < listing.readAt &&
         listing.stamp.modified + cache.trustAfter < listing.readAt;
}

int readFresh(const std::string& directory, std::vector<std::string>& names) {
  DIR* stream = opendir(directory.c_str());
  if (stream == nullptr) return errno;
  // A null from readdir means the end or a failure; only errno tells which.
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
    errno = 0;
  }
  int error = errno;
  closedir(stream);
  return error;
}

}  // namespace

int readNames(DirectoryNames& cache, const std::string& directory, NameList& names) {
  KeptListing fresh;
  // Clock and stamp come before the names, so a change during the read makes the next stamp differ
  // or counts as too recent.
  fresh.readAt = now();
  int error = stampOf(directory, fresh.stamp);
  if (error != 0) {
    cache.kept.erase(directory);
    return error;
  }
  auto kept = cache.kept.find(directory);
  if (kept != cache.kept.end() && sameStamp(kept->second.stamp, fresh.stamp) &&
      trusted(cache, kept->second)) {
    names = kept->second.names;
    return 0;
  }
  auto read = std::make_shared<std::vector<std::string>>();
  error = readFresh(directory, *read);
  if (error != 0) {
    cache.kept.erase(directory);
    return error;
  }
  fresh.names = read;
  names = read;
  // A full cache is emptied whole, but only to admit a new directory; refreshing a kept one drops
  // nothing.
  if (cache.kept.size() >= cache.mostDirectories && kept == cache.kept.end()) cache.kept.clear();
  cache.kept[directory] = fresh;
  return 0;
}

int directoryNames(const std::string& directory, NameList& names) {
  static DirectoryNames cache{3 * kNanosecondsPerSecond, 64, {}};
  return readNames(cache, directory, names);
}

}  // namespace host
