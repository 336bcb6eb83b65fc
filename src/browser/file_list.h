#pragma once
// The scan of the current directory: sub-directories, one row per drive, then the files that
// match the ';'-separated patterns, sorted by extension and name. The scan and the file spec are
// in directory_scan.cpp, the rows and their two views in file_list_rows.cpp, the order in
// file_order.cpp.

#include <cstdint>

#include "platform/fixed_text.h"

struct DirectoryInfo {
  int16_t fileCount = 0;
  int16_t dirAndDriveCount = 0;
  int16_t totalCount = 0;
  FixedText<260> currentDirectory;
  int16_t currentDrive = 0;  // 1 = A
  int16_t driveCount = 0;
  // The directory's host entries that are not listed because their names are no DOS names.
  int32_t nonDosNames = 0;
};

struct FileEntry {
  FixedText<14> name;
  uint16_t time = 0;
  uint16_t date = 0;
  int32_t size = 0;  // -1 for a drive row
};

struct FileList {
  FileEntry* rows = nullptr;  // exactly totalCount rows, or none
};

constexpr const char* kDefaultFileSpec = "*.c;*.cpp;*.asm;*.lib";

// All that the file list keeps between calls.
struct FileListState {
  // The ';'-separated patterns that the file list shows, as the user last set them.
  FixedText<70> fileSpec{kDefaultFileSpec};
  DirectoryInfo currentDirectoryInfo;
  FileList fileList;
};
extern FileListState fileListState;

DirectoryInfo countDirectory(const char* patterns);
// Makes info the current DirectoryInfo and builds its rows: 0 built, 1 no block. The block is
// never overrun: entries found beyond the counts are left out, and when fewer are found the
// current counts come down to the rows that were built.
int16_t buildFileList(const char* patterns, const DirectoryInfo& info);
void releaseFileList();
// No rows, no directory counted, the default file spec.
void resetFileList();
// Scans the current directory again; one that has vanished (removed or renamed by another
// program) is left for the nearest directory above it that can be listed.
int16_t refreshFileList();
// Whether the directory (relative or absolute; "" for the current one) can be listed.
bool canListDirectory(const char* path);
void leaveVanishedDirectory();
int compareFileEntries(const FileEntry& left, const FileEntry& right);

// The two views of the rows; nullptr when there is no block or no such row.
const FileEntry* fileRow(int16_t index);          // 0 <= index < fileCount
const FileEntry* directoryBoxRow(int16_t index);  // 0 <= index < dirAndDriveCount
