// How a file of the browser is named in the Program List, and the start place that decides it.

#include <cstring>

#include "browser/file_list.h"
#include "project/program_list_operations.h"

StartPlace startPlace;

bool listName(TextSpan destination, const char* fileName) {
  const FixedText<260>& directory = fileListState.currentDirectoryInfo.currentDirectory;
  bool whole = true;
  if (directory == startPlace.startDirectory.c_str()) {
    whole = destination.assign(fileName);
  } else {
    whole = destination.assign(directory.c_str());
    std::size_t length = directory.length();
    if (length > 0 && directory[length - 1] != '\\') {
      whole = destination.append("\\") && whole;
    }
    whole = destination.append(fileName) && whole;
  }
  // A cut name would name another file: leave nothing rather than a wrong path.
  if (!whole) destination.clear();
  return whole;
}

bool isPickedFile(const char* fileName) {
  FixedText<127> name;
  return listName(name, fileName) && findEntry(name.c_str()) >= 0;
}

void resetStartPlace() { startPlace = StartPlace{}; }
