#include "generate/include_index.h"

#include <algorithm>
#include <cstring>

#include "config/makefile_format.h"
#include "generate/include_directives.h"
#include "generate/include_lookup.h"
#include "generate/source_pieces.h"
#include "platform/dos.h"
#include "platform/letter_case.h"

namespace {

// Large enough for most sources in one read. Only what a file's directives hold is kept of it.
constexpr int32_t kBlockSize = 131072;

// All that this module keeps between calls.
struct IncludeIndexState {
  IncludeIndex* active = nullptr;  // the index of the save in progress
  uint64_t lastSerial = 0;         // the serial given last
  IncludeIndexSizes lastSizes;     // of the index dropped last
  // The names of the files that the last save read, in order, each ended by a NUL.
  std::string lastRead;
  int32_t readAheadWorkers = kMachineReadAhead;
};
IncludeIndexState state;

// The bytes of one read, after the piece that the read before ended in: shared by all files.
char* readBuffer() {
  static std::vector<char> buffer(kLongestPiece + kBlockSize);
  return buffer.data();
}

// Keeps the pieces that may hold a directive of either kind; the scan reads past all others.
// Each is tested where it lies (a copy on the stack ends it), and only a directive is kept.
void keepDirective(IndexedFile& file, TextArena& texts, const char* piece, std::size_t length,
                   int64_t number) {
  char line[kLongestPiece + 1];
  std::size_t size = strnlen(piece, length);
  std::memcpy(line, piece, size);
  line[size] = '\0';
  bool library = false;
  if (cIncludeText(line) != nullptr || asmIncludeText(line, library) != nullptr) {
    // Room for a few at once spares most files the vector's first growths.
    if (file.directives.empty()) file.directives.reserve(4);
    file.directives.emplace_back();
    DirectiveLine& directive = file.directives.back();
    directive.line = number;
    directive.text = texts.keep(line, size);
  }
}

// Cuts a block read (got bytes, after the carried piece of that many at the buffer's start):
// the walk's own reads and the read-ahead's alike. A block shorter than kBlockSize ends the
// file.
void cutBlock(IndexedFile& file, TextArena& texts, const char* buffer, std::size_t carried,
              std::size_t got) {
  bool first = file.readOffset == 0;
  file.readOffset += static_cast<int64_t>(got);
  bool endOfFile = got < static_cast<std::size_t>(kBlockSize);
  std::size_t size = carried + got;
  std::size_t start = first ? byteOrderMarkLength(buffer, size) : 0;
  std::size_t cut = start + cutPieces(buffer + start, size - start, endOfFile, file.lines,
                                      [&](const char* piece, std::size_t length, int64_t number) {
                                        keepDirective(file, texts, piece, length, number);
                                      });
  file.carried.assign(buffer + cut, size - cut);
  file.complete = endOfFile;
}

// Reads the next block of the open file after the piece carried over, and cuts it.
void readAndCut(IndexedFile& file, dos::File& opened, TextArena& texts) {
  char* buffer = readBuffer();
  std::size_t carried = file.carried.size();
  std::memcpy(buffer, file.carried.data(), carried);
  int32_t got = dos::readBytes(opened, buffer + carried, kBlockSize);
  if (got < 0) got = 0;  // a file that cannot be read ends here
  cutBlock(file, texts, buffer, carried, static_cast<std::size_t>(got));
}

// A read-ahead of this few files is left to one worker: starting a thread costs as much as
// reading a few dozen.
constexpr std::size_t kFilesPerWorker = 32;

}  // namespace

// Large enough for most texts of a save in a few blocks.
constexpr std::size_t kArenaBlockSize = 65536;

char* TextArena::room(std::size_t length) {
  if (length >= room_) {
    std::size_t size = std::max(kArenaBlockSize, length + 1);
    blocks_.emplace_back(new char[size]);
    free_ = blocks_.back().get();
    room_ = size;
  }
  char* taken = free_;
  taken[length] = '\0';
  free_ += length + 1;
  room_ -= length + 1;
  return taken;
}

const char* TextArena::keep(const char* text, std::size_t length) {
  char* kept = room(length);
  std::memcpy(kept, text, length);
  return kept;
}

const char* TextArena::keepJoined(std::string_view first, std::string_view second) {
  char* kept = room(first.size() + second.size());
  std::memcpy(kept, first.data(), first.size());
  std::memcpy(kept + first.size(), second.data(), second.size());
  return kept;
}

// The hash the include stack keys its names by, so that a name in capitals is hashed once for
// both.
IncludeIndex::IncludeIndex() {
  const IncludeIndexSizes& last = state.lastSizes;
  fileNumbers_.reserve(last.files);
  targets_.reserve(last.targets);
  pathTargets_.reserve(last.targets);
  headerNumbers_.reserve(last.headers);
  headerRules_.reserve(last.headers);
  planned_.reserve(last.files);
}

IncludeIndex::~IncludeIndex() {
  state.lastSizes =
      IncludeIndexSizes{files_.size(), targets_.size(), headerRules_.size(), aheadFiles_.size()};
  if (!keepsOrder_) return;
  state.lastRead.clear();
  for (std::string_view name : readOrder_) {
    state.lastRead.append(name);
    state.lastRead += '\0';
  }
}

IndexedFile* IncludeIndex::file(const char* name) {
  std::string_view key(name);
  return fileNamed(key, NameNumbers::hashOf(key));
}

IndexedFile* IncludeIndex::fileNamed(std::string_view name, uint32_t hash) {
  const NameNumbers::Entry* known = fileNumbers_.find(name, hash);
  if (known != nullptr) return &files_[static_cast<std::size_t>(known->number)];
  const NameNumbers::Entry* planned = ahead_ == nullptr ? nullptr : planned_.find(name, hash);
  dos::File opened;
  bool taken = false;
  int error = planned == nullptr
                  ? dos::openRead(name.data(), opened)
                  : dos::openReadAhead(name.data(), *ahead_, planned->number, opened, taken);
  if (error != dos::kOk) return nullptr;
  std::string_view kept = planned != nullptr ? planned->name : texts_.keep(name);
  fileNumbers_.add(kept, hash, static_cast<int32_t>(files_.size()));
  if (keepsOrder_) readOrder_.push_back(kept);
  if (taken) {
    return &files_.emplace_back(std::move(aheadFiles_[static_cast<std::size_t>(planned->number)]));
  }
  IndexedFile& file = files_.emplace_back();
  readAndCut(file, opened, texts_);
  dos::close(opened);
  return &file;
}

void IncludeIndex::readAhead(const std::vector<std::string>& sources,
                             const std::function<std::vector<std::string>()>& listedBefore) {
  if (keepsOrder_) return;
  keepsOrder_ = true;
  int32_t workers = state.readAheadWorkers;
  if (workers == kMachineReadAhead) {
    workers = dos::machineReadAheadWorkers();
    if (workers == 0) return;
  }
  if (workers < 0) return;
  ahead_.reset(new dos::ReadAhead(
      kBlockSize, [this](const char* bytes, std::size_t size, int32_t file, int32_t worker) {
        cutBlock(aheadFiles_[static_cast<std::size_t>(file)],
                 aheadTexts_[static_cast<std::size_t>(worker)], bytes, 0, size);
      }));
  auto plan = [this](std::string_view name) {
    uint32_t hash = NameNumbers::hashOf(name);
    if (planned_.find(name, hash) != nullptr) return;
    std::string_view kept = texts_.keep(name);
    int32_t number = ahead_->plan(kept.data());
    if (number < 0) return;
    planned_.add(kept, hash, number);
    aheadFiles_.emplace_back();
  };
  const std::string& last = state.lastRead;
  for (std::size_t at = 0; at < last.size(); at = last.find('\0', at) + 1) {
    plan(std::string_view(last.c_str() + at));
  }
  if (last.empty()) {
    // Named as the rules list them; the scan opens each in capitals.
    for (std::string& name : listedBefore()) {
      for (char& c : name) c = upperLetter(c);
      plan(name);
    }
  }
  for (const std::string& source : sources) plan(source);
  std::size_t wanted = (aheadFiles_.size() + kFilesPerWorker - 1) / kFilesPerWorker;
  workers = static_cast<int32_t>(std::min(static_cast<std::size_t>(workers), wanted));
  aheadTexts_.resize(static_cast<std::size_t>(workers));
  ahead_->start(workers);
}

void IncludeIndex::indexMore(IndexedFile& file, const char* name) {
  dos::File opened;
  bool positioned =
      dos::openRead(name, opened) == dos::kOk && dos::seek(opened, file.readOffset) == dos::kOk;
  if (positioned) {
    readAndCut(file, opened, texts_);
    dos::close(opened);
    return;
  }
  // Gone or out of reach since the last read: what was read is all there is.
  cutPieces(file.carried.data(), file.carried.size(), true, file.lines,
            [&](const char* piece, std::size_t length, int64_t number) {
              keepDirective(file, texts_, piece, length, number);
            });
  file.carried.clear();
  file.complete = true;
}

int32_t IncludeIndex::includeFileAt(const char* path) {
  std::string_view key(path);
  uint32_t hash = NameNumbers::hashOf(key);
  const NameNumbers::Entry* known = pathTargets_.find(key, hash);
  if (known != nullptr) return known->number;
  // The directories are held steady while the index lives: a path found missing stays so, and
  // is not looked up again (one missing beside each file or in each -I directory is asked for
  // by every directive that looks there).
  if (pathsMissing_.find(key, hash) != nullptr) return -1;
  // The scan opens the file under its name in capitals: a file that opens exists, and is read
  // now, which saves looking its name up twice. One that cannot be read may still be there, to
  // be listed and then dropped.
  capitals_.assign(path);
  for (char& c : capitals_) c = upperLetter(c);
  uint32_t capitalsHash = NameNumbers::hashOf(capitals_);
  if (fileNamed(capitals_, capitalsHash) != nullptr || dos::fileExists(path)) {
    return newTarget(path, hash, capitals_, capitalsHash);
  }
  pathsMissing_.add(texts_.keep(key), hash, 0);
  return -1;
}

uint64_t IncludeIndex::nextSerial() { return ++state.lastSerial; }

int32_t IncludeIndex::directoriesNumber(const std::string& directories) {
  auto found = directorySets_.emplace(directories, static_cast<int32_t>(directorySets_.size()));
  return found.first->second;
}

int32_t IncludeIndex::headerNumber(const char* identity) {
  std::string_view key(identity);
  uint32_t hash = NameNumbers::hashOf(key);
  const NameNumbers::Entry* known = headerNumbers_.find(key, hash);
  if (known != nullptr) return known->number;
  int32_t number = static_cast<int32_t>(headerRules_.size());
  headerNumbers_.add(texts_.keep(key), hash, number);
  headerRules_.push_back(0);
  return number;
}

int32_t IncludeIndex::headerAt(const char* path) {
  std::string_view key(path);
  uint32_t hash = NameNumbers::hashOf(key);
  const NameNumbers::Entry* known = pathHeaders_.find(key, hash);
  if (known != nullptr) return known->number;
  int32_t number = headerOf(path);
  pathHeaders_.add(texts_.keep(key), hash, number);
  return number;
}

int32_t IncludeIndex::headerOf(const char* path) {
  HeaderIdentity identity;
  headerIdentity(path, identity);
  return headerNumber(identity.c_str());
}

int32_t IncludeIndex::headerOfTarget(int32_t number, const char* path) {
  IncludeTarget& target = targets_[static_cast<std::size_t>(number)];
  // A target's path is asked for its header only here: once found, it is never missing.
  if (target.header < 0) target.header = headerOf(path);
  return target.header;
}

int32_t IncludeIndex::newTarget(const char* path, uint32_t hash, std::string_view capitals,
                                uint32_t capitalsHash) {
  IncludeTarget target;
  const NameNumbers::Entry* read = fileNumbers_.find(capitals, capitalsHash);
  if (read != nullptr) {
    target.file = &files_[static_cast<std::size_t>(read->number)];
    capitals = read->name;  // the same text, kept already
  } else {
    capitals = texts_.keep(capitals);
  }
  target.capitals = capitals.data();
  target.capitalsLength = static_cast<uint32_t>(capitals.size());
  target.key = capitalsHash;
  // As it stands unless it holds a `$`, which is written doubled; then the blank after it.
  std::string_view pathText(path);
  if (pathText.find('$') == std::string_view::npos) {
    target.listed = texts_.keepJoined(pathText, " ");
    target.listedLength = static_cast<uint32_t>(pathText.size() + 1);
  } else {
    MakefileName written;
    doubleNameDollars(path, written);
    target.listedLength = static_cast<uint32_t>(written.length() + 1);
    target.listed = texts_.keepJoined(written.c_str(), " ");
  }
  int32_t number = static_cast<int32_t>(targets_.size());
  targets_.push_back(target);
  pathTargets_.add(texts_.keep(pathText), hash, number);
  return number;
}

void IncludeIndex::beginRule() { ++rule_; }

IncludeIndexScope::IncludeIndexScope() {
  if (state.active != nullptr) return;
  owned_.reset(new IncludeIndex());
  state.active = owned_.get();
}

IncludeIndexScope::~IncludeIndexScope() {
  if (owned_ != nullptr) state.active = nullptr;
}

IncludeIndex& IncludeIndexScope::index() { return *state.active; }

void setReadAheadWorkers(int32_t workers) { state.readAheadWorkers = workers; }

void resetIncludeIndex() { state = IncludeIndexState{}; }

void forgetEarlierSaves() {
  state.lastRead.clear();
  state.lastSizes = IncludeIndexSizes{};
}

IncludeIndexSizes lastIncludeIndexSizes() { return state.lastSizes; }
