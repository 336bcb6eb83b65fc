#include "generate/include_index.h"

#include <cstring>

#include "generate/include_directives.h"
#include "generate/source_pieces.h"
#include "platform/dos.h"
#include "platform/letter_case.h"

namespace {

// Large enough for most sources in one read; the pieces of a file read in part keep at most
// this much in memory.
constexpr int32_t kBlockSize = 131072;

IncludeIndex* active = nullptr;

// Reads the next block of the file, after what was read before. A file that can no longer be
// opened or read ends there.
void readBlock(IndexedFile& file, const char* name, dos::File* opened) {
  dos::File reopened;
  if (opened == nullptr) {
    bool positioned = file.readOffset <= INT32_MAX && dos::openRead(name, reopened) == dos::kOk &&
                      dos::seek(reopened, static_cast<int32_t>(file.readOffset)) == dos::kOk;
    if (!positioned) {
      file.readToEnd = true;
      return;
    }
    opened = &reopened;
  }
  // Read into one buffer kept for all files, so that a file takes only the memory its bytes need.
  static std::vector<char> block(kBlockSize);
  int32_t got = dos::readBytes(*opened, block.data(), kBlockSize);
  if (got < 0) got = 0;
  file.unread.erase(0, file.cutAt);
  file.cutAt = 0;
  file.unread.append(block.data(), static_cast<std::size_t>(got));
  file.readOffset += got;
  file.readToEnd = got < kBlockSize;
  if (reopened.isOpen()) dos::close(reopened);
}

// Lines the scan would examine as a directive of either kind; all others it reads past.
bool holdsDirective(const char* text, std::size_t length) {
  std::size_t at = 0;
  while (at < length && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at == length || (text[at] != '#' && text[at] != 'i' && text[at] != 'I')) return false;
  std::string line(text, strnlen(text, length));
  bool library = false;
  return cIncludeText(line.c_str()) != nullptr || asmIncludeText(line.c_str(), library) != nullptr;
}

}  // namespace

IndexedFile* IncludeIndex::file(const char* name) {
  auto found = files_.find(name);
  if (found != files_.end()) return &found->second;
  dos::File opened;
  if (dos::openRead(name, opened) != dos::kOk) return nullptr;
  IndexedFile& file = files_[name];
  readBlock(file, name, &opened);
  dos::close(opened);
  file.cutAt = byteOrderMarkLength(file.unread.data(), file.unread.size());
  return &file;
}

void IncludeIndex::indexMore(IndexedFile& file, const char* name) {
  const std::string& bytes = file.unread;
  while (file.cutAt < bytes.size()) {
    std::size_t end = pieceEnd(bytes.data(), bytes.size(), file.cutAt, file.readToEnd);
    if (end == 0) break;  // the piece goes on in the next block
    const char* piece = bytes.data() + file.cutAt;
    std::size_t length = end - file.cutAt;
    file.cutAt = end;
    ++file.lines;
    if (holdsDirective(piece, length)) {
      file.directives.push_back(
          DirectiveLine{file.lines, std::string(piece, strnlen(piece, length))});
      return;
    }
  }
  if (!file.readToEnd) {
    readBlock(file, name, nullptr);
    return;
  }
  file.complete = true;
  std::string().swap(file.unread);  // the pieces are all known: the bytes are not needed
  file.cutAt = 0;
}

bool IncludeIndex::includeFileExists(const char* path) {
  // The scan opens the file under its name in capitals: a file that opens exists, and is read
  // now, which saves looking its name up twice.
  std::string name(path);
  for (char& c : name) c = upperLetter(c);
  if (files_.count(name) != 0 || file(name.c_str()) != nullptr) return true;
  // One that cannot be read may still be there, to be listed and then dropped.
  if (existing_.count(path) != 0) return true;
  if (!dos::fileExists(path)) return false;
  existing_.insert(path);
  return true;
}

IncludeIndexScope::IncludeIndexScope() {
  if (active != nullptr) return;
  owned_.reset(new IncludeIndex());
  active = owned_.get();
}

IncludeIndexScope::~IncludeIndexScope() {
  if (owned_ != nullptr) active = nullptr;
}

IncludeIndex& IncludeIndexScope::index() { return *active; }
