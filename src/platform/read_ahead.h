#pragma once
// Files read on worker threads ahead of a walk on the main thread that will open them: the
// first block of each planned file is read and handed to a cut, which runs on the worker. The
// walk opens a planned file with openReadAhead, which goes the whole way of openRead (its
// errors, the listings, the descriptions) and takes the read-ahead in place of the open it would
// make only when the worker made that very open and read the file. Only a regular file that the
// layer would open as it stands, describing nothing first, is read ahead; any file that could
// not be read ahead is opened the ordinary way, with all that follows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/dos.h"

namespace dos {

class ReadAhead {
 public:
  // Given a file's first block (size bytes: fewer than the block when the file ends within it),
  // the file's number and the worker's (0 to workers - 1), on that worker: it may change only
  // what is the file's own or the worker's.
  using Cut =
      std::function<void(const char* bytes, std::size_t size, int32_t file, int32_t worker)>;

  ReadAhead(std::size_t blockSize, Cut cut);
  // The workers stop after the file each is reading, and are joined.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // While SteadyDirectories holds, before start: the file at path, to be read ahead; its number
  // (from 0 on, in the order planned), or -1 when it is not to be. Leaves the last error as it
  // was.
  int32_t plan(const char* path);
  // Starts that many workers on the files planned, in their order (fewer when no more threads
  // can be made). With none, the walk opens every file itself.
  void start(int32_t workers);

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
  friend Shared& sharedOf(ReadAhead& ahead);  // for the layer's opens
};

// The workers for a read-ahead of many files on this machine: one for every processor thread
// but one, at most 6; none on a single one.
int32_t machineReadAheadWorkers();

// openRead of the file planned as number in ahead (-1: none); taken tells that the read-ahead
// was taken in place of the open, so that file stays closed and the cut has its first block.
int openReadAhead(const char* path, ReadAhead& ahead, int32_t number, File& file, bool& taken);

}  // namespace dos
