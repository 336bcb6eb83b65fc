// The scan of the current directory: a counting pass sizes one block of rows, a building pass
// fills it. The two passes walk the directory with the same searches, so they agree unless the
// directory changes in between; the block is never overrun when it does.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "browser/file_list.h"
#include "platform/dos.h"

namespace {

constexpr int32_t kMostRows = INT16_MAX;  // every count is 16 bits

// Calls visit(found) for each entry the search returns, until visit returns false or the search
// ends (no more entries, or any other failure: the rows found so far stay).
template <typename Visit>
void forEachFound(const char* pattern, uint8_t attributes, Visit visit) {
  dos::FindData found;
  for (int result = dos::findFirst(pattern, attributes, found); result == dos::kOk;
       result = dos::findNext(found)) {
    if (!visit(found)) return;
  }
}

// Directories only, so that the files of a large directory are not all looked at; "." is never
// listed, ".." is.
template <typename Visit>
void forEachSubdirectory(Visit visit) {
  forEachFound("*.*", dos::kDirectory | dos::kDirectoriesOnly, [&](const dos::FindData& found) {
    if ((found.attributes & dos::kDirectory) == 0 || found.name == ".") return true;
    return visit(found);
  });
}

// A piece with a drive or directory part would list another directory's files, which the
// Program List would then store by their bare names, naming no file here.
bool namesAnotherDirectory(const char* piece, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (piece[i] == ':' || piece[i] == '\\' || piece[i] == '/') return true;
  }
  return false;
}

// Every plain file found by each ';'-separated piece in order, a file once per piece that finds
// it. Pieces are used as they stand; an empty piece, or one with a drive or directory part, finds
// nothing. The pattern text is only read.
template <typename Visit>
void forEachMatchingFile(const char* patterns, Visit visit) {
  bool going = true;
  for (const char* piece = patterns; going; ++piece) {
    const char* end = std::strchr(piece, ';');
    std::size_t length =
        end != nullptr ? static_cast<std::size_t>(end - piece) : std::strlen(piece);
    FixedText<260> pattern;
    // A piece too long for a DOS path cannot name anything; cutting it would match other files.
    if (length > 0 && !namesAnotherDirectory(piece, length) && pattern.assign(piece, length)) {
      forEachFound(pattern.c_str(), 0, [&](const dos::FindData& found) {
        going = visit(found);
        return going;
      });
    }
    if (end == nullptr) break;
    piece = end;
  }
}

void copyFound(FileEntry& row, const dos::FindData& found) {
  row.name.assign(found.name.c_str());
  row.time = found.time;
  row.date = found.date;
  row.size = found.size;
}

}  // namespace

DirectoryInfo countDirectory(const char* patterns) {
  DirectoryInfo info;
  int32_t directories = 0;
  forEachSubdirectory([&](const dos::FindData&) { return ++directories < kMostRows; });
  int32_t files = 0;
  forEachMatchingFile(patterns, [&](const dos::FindData&) { return ++files < kMostRows; });

  dos::currentDirectory(info.currentDirectory);
  if (dos::countNonDosNames("", info.nonDosNames) != dos::kOk) info.nonDosNames = 0;
  info.currentDrive = dos::currentDrive();
  int32_t drives = std::clamp<int32_t>(dos::selectDrive(info.currentDrive), 0, kMostRows);

  // A directory too large for the 16-bit counts is cut at them: sub-directories first.
  directories = std::min(directories, kMostRows - drives);
  files = std::min(files, kMostRows - drives - directories);
  info.driveCount = static_cast<int16_t>(drives);
  info.dirAndDriveCount = static_cast<int16_t>(directories + drives);
  info.fileCount = static_cast<int16_t>(files);
  info.totalCount = static_cast<int16_t>(directories + drives + files);
  return info;
}

int16_t buildFileList(const char* patterns, const DirectoryInfo& info) {
  releaseFileList();
  // The panels read the current record: from here on it describes this block.
  fileListState.currentDirectoryInfo = info;
  DirectoryInfo& current = fileListState.currentDirectoryInfo;
  const int16_t countedDirectories =
      static_cast<int16_t>(current.dirAndDriveCount - current.driveCount);
  const int16_t countedFiles = current.fileCount;
  // Only a record that a count made describes a block that the rows below fit.
  if (current.driveCount < 0 || countedDirectories < 0 || countedFiles < 0 ||
      current.totalCount != current.dirAndDriveCount + current.fileCount) {
    return 1;
  }

  FileEntry* rows = new (std::nothrow) FileEntry[current.totalCount];
  if (rows == nullptr) return 1;
  fileListState.fileList.rows = rows;

  // Each part takes at most the rows counted for it; entries found beyond them are left out.
  int16_t used = 0;
  forEachSubdirectory([&](const dos::FindData& found) {
    if (used == countedDirectories) return false;
    copyFound(rows[used++], found);
    return true;
  });
  for (int16_t drive = 0; drive < current.driveCount; ++drive) {
    FileEntry& row = rows[used++];
    row.name.format("[- %c -]", 'A' + drive);
    row.size = -1;
  }
  const int16_t firstFile = used;
  forEachMatchingFile(patterns, [&](const dos::FindData& found) {
    if (used - firstFile == countedFiles) return false;
    copyFound(rows[used++], found);
    return true;
  });

  // Fewer found than counted: the counts come down to the rows that were built.
  current.dirAndDriveCount = firstFile;
  current.fileCount = static_cast<int16_t>(used - firstFile);
  current.totalCount = used;

  std::sort(rows + firstFile, rows + used, [](const FileEntry& left, const FileEntry& right) {
    return compareFileEntries(left, right) < 0;
  });
  return 0;
}

void releaseFileList() {
  delete[] fileListState.fileList.rows;
  fileListState.fileList.rows = nullptr;
}

bool canListDirectory(const char* path) {
  FixedText<260> pattern;
  if (path[0] == '\0') {
    pattern.assign("*.*");
  } else if (!pattern.format("%s\\*.*", path)) {
    return false;
  }
  dos::FindData found;
  // Directories only: whether the directory can be read needs no look at its files.
  const int result =
      dos::findFirst(pattern.c_str(), dos::kDirectory | dos::kDirectoriesOnly, found);
  // A root may hold nothing at all (or files only); every other directory lists "." and "..".
  return result == dos::kOk || result == dos::kFileNotFound;
}

void leaveVanishedDirectory() {
  FixedText<260> path;
  if (dos::currentDirectory(path) != dos::kOk) return;
  // "C:\A\B": each step cuts the last name, down to the root "C:\".
  while (!canListDirectory("")) {
    char* last = std::strrchr(path.data(), '\\');
    if (last == nullptr || path.length() <= 3) return;  // the root itself: nothing is above it
    if (last == path.data() + 2) ++last;                // keep the root's own backslash
    *last = '\0';
    // A directory above that is gone too cannot be made current: the next one up is tried.
    dos::changeDirectory(path.c_str());
  }
}

int16_t refreshFileList() {
  leaveVanishedDirectory();
  releaseFileList();
  fileListState.currentDirectoryInfo = countDirectory(fileListState.fileSpec.c_str());
  return buildFileList(fileListState.fileSpec.c_str(), fileListState.currentDirectoryInfo);
}

void resetFileList() {
  releaseFileList();  // the rows are let go before the state is made fresh
  fileListState = FileListState{};
}
