#include "platform/read_ahead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "dos_drives.h"
#include "dos_errors.h"
#include "dos_path.h"
#include "dos_read_ahead.h"
#include "dos_reads.h"
#include "host/file_system.h"
#include "host/quiet_thread.h"

namespace dos {

namespace {

// What has become of a planned file. Only the walk's thread moves a file out of kWaiting to
// kWalked, only a worker to kReading and on.
enum ReadState : uint8_t {
  kWaiting,  // for a worker
  kReading,
  kRead,     // its block is cut; info describes it
  kNotRead,  // the open, the read or the close failed
  kWalked,   // the walk has had it, or opens it itself
};

struct PlannedRead {
  HostOpen open;
  std::atomic<uint8_t> state{kWaiting};
  host::FileInfo info;
};

}  // namespace

struct ReadAhead::Shared {
  std::size_t blockSize = 0;
  Cut cut;
  std::deque<PlannedRead> files;  // which keeps each where it is
  bool started = false;
  std::atomic<std::size_t> next{0};  // the first file no worker has looked at
  std::atomic<bool> stopping{false};
  // The walk waits on done, under the mutex, for the file it names in awaited; a worker that
  // finishes that file wakes it. Each sets its side before it looks at the other's, so that
  // one of the two sees the other: the worker finds the walk waiting, or the walk the file read.
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<std::size_t> awaited{SIZE_MAX};
  std::vector<std::thread> workers;
};

ReadAhead::Shared& sharedOf(ReadAhead& ahead) { return *ahead.shared_; }

namespace {

// Opens, reads and closes the file as the layer would, and cuts what it read.
bool readPlanned(ReadAhead::Shared& shared, PlannedRead& file, char* buffer, int32_t number,
                 int32_t worker) {
  int descriptor = -1;
  const HostOpen& open = file.open;
  if (host::openForReadingIn(open.directory, open.name, open.user, descriptor, file.info) != 0) {
    return false;
  }
  std::size_t got = 0;
  int readError = readUpTo(descriptor, 0, buffer, shared.blockSize, file.info.size, got);
  int closeError = host::closeFile(descriptor);
  if (readError != 0 || closeError != 0) return false;
  shared.cut(buffer, got, number, worker);
  return true;
}

void work(ReadAhead::Shared& shared, int32_t worker) {
  std::vector<char> buffer(shared.blockSize);
  while (!shared.stopping.load(std::memory_order_relaxed)) {
    std::size_t number = shared.next.fetch_add(1);
    if (number >= shared.files.size()) return;
    PlannedRead& file = shared.files[number];
    uint8_t waiting = kWaiting;
    if (!file.state.compare_exchange_strong(waiting, kReading)) continue;  // the walk came first
    bool read = readPlanned(shared, file, buffer.data(), static_cast<int32_t>(number), worker);
    file.state.store(read ? kRead : kNotRead);
    if (shared.awaited.load() == number) {
      std::lock_guard<std::mutex> lock(shared.mutex);
      shared.done.notify_all();
    }
  }
}

}  // namespace

ReadAhead::ReadAhead(std::size_t blockSize, Cut cut) : shared_(new Shared) {
  shared_->blockSize = blockSize;
  shared_->cut = std::move(cut);
}

ReadAhead::~ReadAhead() {
  shared_->stopping.store(true);
  for (std::thread& worker : shared_->workers) worker.join();
}

int32_t ReadAhead::plan(const char* path) {
  Shared& shared = *shared_;
  if (shared.started) return -1;
  LastErrorKept kept;
  PathText dosPath;
  HostOpen open;
  if (normaliseText(path, driveTable(), dosPath) != kOk || !dosPath.endsInName ||
      !readAheadOpenOf(dosPath, open)) {
    return -1;
  }
  shared.files.emplace_back();
  shared.files.back().open = std::move(open);
  return static_cast<int32_t>(shared.files.size() - 1);
}

void ReadAhead::start(int32_t workers) {
  Shared& shared = *shared_;
  shared.started = true;
  shared.workers.reserve(static_cast<std::size_t>(std::max(workers, 0)));
  for (int32_t worker = 0; worker < workers; ++worker) {
    try {
      shared.workers.push_back(host::startQuietThread([&shared, worker] { work(shared, worker); }));
    } catch (const std::system_error&) {
      break;  // the walk reads what the others do not
    }
  }
}

int32_t machineReadAheadWorkers() {
  constexpr int32_t kMostWorkers = 6;  // past these the reads gain little
  int32_t threads = static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(threads - 1, 0, kMostWorkers);
}

bool takeReadAhead(ReadAheadClaim& claim, int directory, const std::string& name, uint32_t user,
                   host::FileInfo& info) {
  ReadAhead::Shared& shared = sharedOf(*claim.ahead);
  if (claim.number < 0 || static_cast<std::size_t>(claim.number) >= shared.files.size()) {
    return false;
  }
  PlannedRead& file = shared.files[static_cast<std::size_t>(claim.number)];
  uint8_t state = kWaiting;
  bool same = file.open.directory == directory && file.open.user == user && file.open.name == name;
  if (file.state.compare_exchange_strong(state, kWalked) || !same) return false;
  if (state == kReading) {
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.awaited.store(static_cast<std::size_t>(claim.number));
    shared.done.wait(lock, [&file] { return file.state.load() != kReading; });
    shared.awaited.store(SIZE_MAX);
  }
  state = file.state.exchange(kWalked);
  if (state != kRead) return false;
  info = file.info;
  claim.taken = true;
  return true;
}

}  // namespace dos
