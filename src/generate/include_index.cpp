#include "generate/include_index.h"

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
};
IncludeIndexState state;

// The bytes of one read, after the piece that the read before ended in: shared by all files.
char* readBuffer() {
  static std::vector<char> buffer(kLongestPiece + kBlockSize);
  return buffer.data();
}

// Keeps the pieces that may hold a directive of either kind; the scan reads past all others.
// Each is tested where it lies (a copy on the stack ends it), and only a directive is kept.
void keepDirective(IndexedFile& file, const char* piece, std::size_t length, int64_t number) {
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
    directive.text.assign(line, size);
  }
}

// Reads the next block of the open file after the piece carried over, and cuts it.
void readAndCut(IndexedFile& file, dos::File& opened) {
  char* buffer = readBuffer();
  bool first = file.readOffset == 0;
  std::size_t carried = file.carried.size();
  std::memcpy(buffer, file.carried.data(), carried);
  int32_t got = dos::readBytes(opened, buffer + carried, kBlockSize);
  if (got < 0) got = 0;  // a file that cannot be read ends here
  file.readOffset += got;
  bool endOfFile = got < kBlockSize;
  std::size_t size = carried + static_cast<std::size_t>(got);
  std::size_t start = first ? byteOrderMarkLength(buffer, size) : 0;
  std::size_t cut = start + cutPieces(buffer + start, size - start, endOfFile, file.lines,
                                      [&](const char* piece, std::size_t length, int64_t number) {
                                        keepDirective(file, piece, length, number);
                                      });
  file.carried.assign(buffer + cut, size - cut);
  file.complete = endOfFile;
}

}  // namespace

IndexedFile* IncludeIndex::file(const char* name) {
  auto found = files_.find(name);
  if (found != files_.end()) return &found->second;
  dos::File opened;
  if (dos::openRead(name, opened) != dos::kOk) return nullptr;
  IndexedFile& file = files_[name];
  readAndCut(file, opened);
  dos::close(opened);
  return &file;
}

void IncludeIndex::indexMore(IndexedFile& file, const char* name) {
  dos::File opened;
  bool positioned =
      dos::openRead(name, opened) == dos::kOk && dos::seek(opened, file.readOffset) == dos::kOk;
  if (positioned) {
    readAndCut(file, opened);
    dos::close(opened);
    return;
  }
  // Gone or out of reach since the last read: what was read is all there is.
  cutPieces(file.carried.data(), file.carried.size(), true, file.lines,
            [&](const char* piece, std::size_t length, int64_t number) {
              keepDirective(file, piece, length, number);
            });
  file.carried.clear();
  file.complete = true;
}

int32_t IncludeIndex::includeFileAt(const char* path) {
  auto known = pathTargets_.find(path);
  if (known != pathTargets_.end()) return known->second;
  // The scan opens the file under its name in capitals: a file that opens exists, and is read
  // now, which saves looking its name up twice.
  std::string name(path);
  for (char& c : name) c = upperLetter(c);
  if (files_.count(name) != 0 || file(name.c_str()) != nullptr) return newTarget(path);
  // One that cannot be read may still be there, to be listed and then dropped.
  return dos::fileExists(path) ? newTarget(path) : -1;
}

uint64_t IncludeIndex::nextSerial() { return ++state.lastSerial; }

int32_t IncludeIndex::directoriesNumber(const std::string& directories) {
  auto found = directorySets_.emplace(directories, static_cast<int32_t>(directorySets_.size()));
  return found.first->second;
}

int32_t IncludeIndex::headerNumber(const char* identity) {
  auto found = headerNumbers_.emplace(identity, static_cast<int32_t>(headerNumbers_.size()));
  if (found.second) headerRules_.push_back(0);
  return found.first->second;
}

int32_t IncludeIndex::headerAt(const char* path) {
  auto found = pathHeaders_.find(path);
  if (found != pathHeaders_.end()) return found->second;
  int32_t number = headerOf(path);
  pathHeaders_.emplace(path, number);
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

int32_t IncludeIndex::newTarget(const char* path) {
  IncludeTarget target;
  target.capitals = path;
  for (char& c : target.capitals) c = upperLetter(c);
  target.key = nameKey(target.capitals.data(), target.capitals.size());
  if (std::strchr(path, '$') == nullptr) {
    target.listed = path;  // as it stands: only a `$` is written otherwise
  } else {
    MakefileName written;
    doubleNameDollars(path, written);
    target.listed = written.c_str();
  }
  target.listed += ' ';
  auto read = files_.find(target.capitals);
  if (read != files_.end()) target.file = &read->second;
  int32_t number = static_cast<int32_t>(targets_.size());
  targets_.push_back(std::move(target));
  pathTargets_.emplace(path, number);
  return number;
}

uint32_t nameKey(const char* name, std::size_t length) {
  uint32_t key = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < length; ++i) {
    key = (key ^ static_cast<unsigned char>(name[i])) * 16777619u;
  }
  return key;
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

void resetIncludeIndex() { state = IncludeIndexState{}; }
