#include "browser/file_list.h"

// The last scan, and the two views of its rows that the panels and the main loop read.

FileListState fileListState;

const FileEntry* fileRow(int16_t index) {
  if (fileListState.fileList.rows == nullptr || index < 0 ||
      index >= fileListState.currentDirectoryInfo.fileCount) {
    return nullptr;
  }
  return &fileListState.fileList.rows[fileListState.currentDirectoryInfo.dirAndDriveCount + index];
}

const FileEntry* directoryBoxRow(int16_t index) {
  if (fileListState.fileList.rows == nullptr || index < 0 ||
      index >= fileListState.currentDirectoryInfo.dirAndDriveCount) {
    return nullptr;
  }
  return &fileListState.fileList.rows[index];
}
