#pragma once
// What one save's include scan learns of the files it reads, so that each is read once however
// many rules reach it: the pieces that hold include directives, with their line numbers, and
// the count of lines; and which include files exist. Every step replays a file from here.
// Nothing outlives the save, so the next save sees whatever changed meanwhile.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos.h"
#include "platform/name_numbers.h"
#include "platform/read_ahead.h"

struct DirectiveLine {
  int64_t line;  // 1 for the file's first piece
  // The piece up to its first NUL, its line end included: one of the index's texts.
  const char* text = "";
  // A C include, once resolved for the include directories numbered resolvedFor (see
  // IncludeIndex::directoriesNumber): the include file found (IncludeIndex::target), or -1 for a
  // line to read past. Only a header found is kept: a missing one is resolved again. An
  // assembler line read once is marked kAssemblerFound (target: the include file) or
  // kNoAssemblerInclude.
  static constexpr int32_t kAssemblerFound = -2;
  static constexpr int32_t kNoAssemblerInclude = -3;
  int32_t resolvedFor = -1;
  int32_t target = -1;
};

struct IndexedFile;

// An include file found, as the scan follows it: worked out once per save and path, so that a
// step that follows a directive to it neither looks a name up nor turns its letters or doubles
// its dollars again.
// Its texts are the index's.
struct IncludeTarget {
  const char* capitals = "";  // the name the scan opens it under and the include stack compares
  uint32_t capitalsLength = 0;
  uint32_t key = 0;         // nameHash of capitals
  const char* listed = "";  // as the rule lists it: its dollars doubled, then the blank after it
  uint32_t listedLength = 0;
  int32_t header = -1;          // its header number, once a C include asked for it
  IndexedFile* file = nullptr;  // once read
};

struct IndexedFile {
  std::vector<DirectiveLine> directives;  // in the order of their lines
  int64_t lines = 0;                      // pieces cut so far: all of them once complete
  bool complete = false;
  // The start of a piece that the last read ended in; the file goes on at readOffset.
  std::string carried;
  int64_t readOffset = 0;
};

// Texts kept as long as their index, end to end in large blocks: one allocation for many, and
// none to free one by one when the save ends.
class TextArena {
 public:
  // A copy of length bytes of text, ended by a NUL, that stays where it is.
  const char* keep(const char* text, std::size_t length);
  std::string_view keep(std::string_view text) {
    return {keep(text.data(), text.size()), text.size()};
  }
  // A copy of first and then second, ended by a NUL.
  const char* keepJoined(std::string_view first, std::string_view second);

 private:
  char* room(std::size_t length);  // for length bytes and a NUL, taken
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t room_ = 0;
};

// How many files, include files found and headers an index came to hold, and how many files it
// planned to read ahead.
struct IncludeIndexSizes {
  std::size_t files = 0;
  std::size_t targets = 0;
  std::size_t headers = 0;
  std::size_t planned = 0;
};
// Of the index dropped last.
IncludeIndexSizes lastIncludeIndexSizes();

class IncludeIndex {
 public:
  // Made with room for as many as the index before it held (most often the same project's last
  // save), which it tells when dropped: its tables do not grow name by name.
  IncludeIndex();
  ~IncludeIndex();
  IncludeIndex(const IncludeIndex&) = delete;
  IncludeIndex& operator=(const IncludeIndex&) = delete;

  // For the save's walk: reads ahead, on worker threads, what the last save of the program read,
  // in the order it read it, and then these sources (named as the scan opens them), so that the
  // walk finds most files read and cut. Once for the index; what it reads is kept for the
  // next save. The first save of the program reads ahead instead what listedBefore gives (the
  // files a save of another run read, as its makefile lists them: asked for only then).
  void readAhead(const std::vector<std::string>& sources,
                 const std::function<std::vector<std::string>()>& listedBefore);
  // The file of that name (as the scan opens it), read on first use; nullptr when it cannot be
  // opened (asked again next time: it may be there by then).
  IndexedFile* file(const char* name);
  // Reads the file's next block and cuts it into pieces (to the end, for a file that can no
  // longer be read).
  void indexMore(IndexedFile& file, const char* name);
  // The target of the include file at path (relative to the start directory), or -1 when none
  // is there; either answer is remembered (the directories are held steady meanwhile).
  int32_t includeFileAt(const char* path);

  // Tells this index from every other of the program's run.
  uint64_t serial() const { return serial_; }
  // A number for the set of include directories that a rule looks in, the same for the same set.
  int32_t directoriesNumber(const std::string& directories);
  // A small number for each header identity, given once per save.
  int32_t headerNumber(const char* identity);
  // The number of the header at path (relative to the start directory, current while the scan
  // runs): its identity is worked out once per save for each path.
  int32_t headerAt(const char* path);
  // The rule whose headers are recorded from now on; none is recorded yet.
  void beginRule();
  // Whether the header was recorded in this rule; records it.
  bool seenInRule(int32_t header) {
    uint32_t& rule = headerRules_[static_cast<std::size_t>(header)];
    bool seen = rule == rule_;
    rule = rule_;
    return seen;
  }
  // The include file found of that number (includeFileAt).
  IncludeTarget& target(int32_t number) { return targets_[static_cast<std::size_t>(number)]; }
  // The header number of the target found at path, worked out on the first call.
  int32_t headerOfTarget(int32_t target, const char* path);

 private:
  // The directories of the sources and headers are looked at once for the whole scan.
  dos::SteadyDirectories steady_;
  TextArena texts_;          // the tables' names, the directives' texts and the targets' names
  NameNumbers fileNumbers_;  // by the name the scan opens a file under: its place in files_
  std::deque<IndexedFile> files_;  // which keeps each where it is
  std::unordered_map<std::string, int32_t> directorySets_;
  NameNumbers headerNumbers_;  // by identity
  NameNumbers pathHeaders_;    // of the paths asked about that were missing
  NameNumbers pathTargets_;
  NameNumbers pathsMissing_;  // asked of includeFileAt, with no file there
  std::string capitals_;  // of the path includeFileAt looks at: room kept from one call to the next
  std::vector<IncludeTarget> targets_;
  std::vector<uint32_t> headerRules_;  // by header: the last rule that recorded it
  uint32_t rule_ = 1;
  uint64_t serial_ = nextSerial();
  static uint64_t nextSerial();
  // file(name) for a name (ended by a NUL) of that hash.
  IndexedFile* fileNamed(std::string_view name, uint32_t hash);
  // For a path (of that hash) not yet a target, whose file (if read) is known under capitals.
  int32_t newTarget(const char* path, uint32_t hash, std::string_view capitals,
                    uint32_t capitalsHash);
  int32_t headerOf(const char* path);  // its identity worked out now

  // The read-ahead: the files planned, by name (kept in texts_), and what the workers read of
  // them, cut into texts of each worker's own; the names of the files read, in order, once
  // readAhead was asked for. The workers are stopped before anything they use goes.
  NameNumbers planned_;
  std::deque<IndexedFile> aheadFiles_;  // by the number planned
  std::vector<TextArena> aheadTexts_;   // by worker
  std::vector<std::string_view> readOrder_;
  bool keepsOrder_ = false;
  std::unique_ptr<dos::ReadAhead> ahead_;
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

// How many workers read a save's files ahead: the machine's number (machineReadAheadWorkers; none
// read ahead where that is 0) unless another was set; with kNoReadAhead nothing is read ahead.
constexpr int32_t kMachineReadAhead = -1;
constexpr int32_t kNoReadAhead = -2;
void setReadAheadWorkers(int32_t workers);

// No index in progress, no sizes of an index before, the serials counted again from the first,
// no file read by a save before and the workers the machine's. The scan's state, which holds a
// serial, is reset with it (resetIncludeScanner).
void resetIncludeIndex();
// As at the program's start: no file read by a save before and no sizes of an index before. The
// serials go on, so the scan's state is kept.
void forgetEarlierSaves();
