// Rescanning a large directory against one plain host pass over it.
//
// The directory holds 5,000 files (1,000 of them matching the default file spec) and 200
// sub-directories. The refresh is timed against a pass that opens the directory, reads every
// entry and stats it; the refresh should take at most 3 times as long. Every timed refresh starts
// without a kept listing, as a rescan after changing directory does. It is timed twice: with the
// directory settled (not changed for a few seconds, the usual case) and just after a change,
// when every search reads the directory itself. Peak memory is reported as the growth of the
// process's maximum resident set over the refreshes and as the most bytes that a refresh holds
// allocated at once.

#include <dirent.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "browser/file_list.h"
#include "dos_listing_cache.h"
#include "platform/dos.h"

namespace {

// Live and peak heap bytes, counted by the replaced global allocation functions below.
std::atomic<long> liveBytes{0};
std::atomic<long> peakBytes{0};

void* countedAllocate(std::size_t size) {
  void* block = std::malloc(size + sizeof(std::max_align_t));
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  long live = liveBytes += static_cast<long>(size);
  long peak = peakBytes.load();
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void countedRelease(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
  liveBytes -= static_cast<long>(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  void* block = countedAllocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedAllocate(size);
}
void operator delete(void* pointer) noexcept { countedRelease(pointer); }
void operator delete[](void* pointer) noexcept { countedRelease(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { countedRelease(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { countedRelease(pointer); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 5000;
constexpr int kMatching = 1000;
constexpr int kDirectories = 200;
constexpr int kRounds = 30;

void makeDirectory(const std::string& root) {
  const char* matching[] = {"C", "CPP", "ASM", "LIB"};
  const char* others[] = {"H", "TXT", "OBJ", "MAP"};
  for (int i = 0; i < kFiles; ++i) {
    const char* extension = i < kMatching ? matching[i % 4] : others[i % 4];
    std::ofstream(root + "/F" + std::to_string(i) + "." + extension) << "x";
  }
  for (int i = 0; i < kDirectories; ++i) {
    std::filesystem::create_directory(root + "/D" + std::to_string(i));
  }
}

// The plain pass: read the directory once and stat every entry.
long plainPass(const std::string& root) {
  long seen = 0;
  DIR* directory = opendir(root.c_str());
  if (directory == nullptr) return -1;
  std::string path;
  while (dirent* entry = readdir(directory)) {
    path = root + "/" + entry->d_name;
    struct stat status;
    if (stat(path.c_str(), &status) == 0) ++seen;
  }
  closedir(directory);
  return seen;
}

template <typename Work, typename Prepare>
double medianMilliseconds(Work work, Prepare prepare) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    prepare();
    Clock::time_point start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

long maxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/bnXXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string root = pattern;
  makeDirectory(root);

  std::string error;
  if (!dos::mountDrives(("C=" + root).c_str(), root.c_str(), (root + "/TRELVAN").c_str(), error)) {
    std::fprintf(stderr, "mount failed: %s\n", error.c_str());
    return 1;
  }
  fileListState.fileSpec.assign(kDefaultFileSpec);

  long plainSeen = plainPass(root);
  refreshFileList();  // warm both paths the same way
  std::printf("directory: %d files (%d matching), %d sub-directories; plain pass saw %ld\n", kFiles,
              kMatching, kDirectories, plainSeen);
  std::printf("scan: %d file rows, %d directory and drive rows\n",
              fileListState.currentDirectoryInfo.fileCount,
              fileListState.currentDirectoryInfo.dirAndDriveCount);

  double plain = medianMilliseconds([&] { plainPass(root); }, [] {});

  // Just changed: the directory's last write is now, so no listing may be kept.
  double changed = medianMilliseconds([] { refreshFileList(); },
                                      [&] {
                                        utime(root.c_str(), nullptr);
                                        dos::resetListingCache();
                                      });

  // Settled: nothing written for longer than the layer requires.
  std::this_thread::sleep_for(std::chrono::nanoseconds(dos::kSettleTime + 1000000000));
  releaseFileList();
  long residentBefore = maxResidentKilobytes();
  long liveBefore = liveBytes.load();
  peakBytes.store(liveBefore);
  double refresh = medianMilliseconds([] { refreshFileList(); }, [] { dos::resetListingCache(); });
  long residentAfter = maxResidentKilobytes();
  long heldAtOnce = peakBytes.load() - liveBefore;

  std::printf("plain pass:          %8.3f ms (median of %d)\n", plain, kRounds);
  std::printf("refresh, settled:    %8.3f ms, ratio %5.2f (target: at most 3)\n", refresh,
              refresh / plain);
  std::printf("refresh, just changed: %6.3f ms, ratio %5.2f\n", changed, changed / plain);
  std::printf(
      "peak heap held by a settled refresh: %ld bytes (row block %zu bytes)\n", heldAtOnce,
      static_cast<std::size_t>(fileListState.currentDirectoryInfo.totalCount) * sizeof(FileEntry));
  std::printf("max resident set: %ld KB before the settled refreshes, %ld KB after\n",
              residentBefore, residentAfter);

  releaseFileList();
  std::filesystem::remove_all(root);
  return refresh / plain <= 3.0 ? 0 : 2;
}
