#include "browser/file_list.h"

// The last scan, and the two views of its rows that the panels and the main loop read.

DirectoryInfo currentDirectoryInfo;
FileList fileList;

const FileEntry* fileRow(int16_t index) {
  if (fileList.rows == nullptr || index < 0 || index >= currentDirectoryInfo.fileCount) {
    return nullptr;
  }
  return &fileList.rows[currentDirectoryInfo.dirAndDriveCount + index];
}

const FileEntry* directoryBoxRow(int16_t index) {
  if (fileList.rows == nullptr || index < 0 || index >= currentDirectoryInfo.dirAndDriveCount) {
    return nullptr;
  }
  return &fileList.rows[index];
}
