#pragma once
// What one save's include scan learns of the files it reads, so that each is read once however
// many rules reach it: the pieces that hold include directives, with their line numbers, and
// the count of lines; and which include files exist. Every step replays a file from here.
// Nothing outlives the save, so the next save sees whatever changed meanwhile.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dos.h"

struct DirectiveLine {
  int32_t line;      // 1 for the file's first piece
  std::string text;  // the piece up to its first NUL, its line end included
};

struct IndexedFile {
  std::vector<DirectiveLine> directives;  // in the order of their lines
  int32_t lines = 0;                      // pieces cut so far: all of them once complete
  bool complete = false;
  // The start of a piece that the last read ended in; the file goes on at readOffset.
  std::string carried;
  int64_t readOffset = 0;
};

class IncludeIndex {
 public:
  // The file of that name (as the scan opens it), read on first use; nullptr when it cannot be
  // opened (asked again next time: it may be there by then).
  IndexedFile* file(const char* name);
  // Reads the file's next block and cuts it into pieces (to the end, for a file that can no
  // longer be read).
  void indexMore(IndexedFile& file, const char* name);
  // Whether an include file exists; a file found is remembered, a missing one looked for again.
  bool includeFileExists(const char* path);

 private:
  // The directories of the sources and headers are looked at once for the whole scan.
  dos::SteadyDirectories steady_;
  std::unordered_map<std::string, IndexedFile> files_;
  std::unordered_set<std::string> existing_;
};

// The index of the save in progress, made by the outermost scope and dropped at its end.
class IncludeIndexScope {
 public:
  IncludeIndexScope();
  ~IncludeIndexScope();
  IncludeIndexScope(const IncludeIndexScope&) = delete;
  IncludeIndexScope& operator=(const IncludeIndexScope&) = delete;

  IncludeIndex& index();

 private:
  std::unique_ptr<IncludeIndex> owned_;
};
