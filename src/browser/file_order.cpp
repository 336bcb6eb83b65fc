#include <cstring>

#include "browser/file_list.h"

namespace {

// The text after the last '.'; a name without one has an empty extension and so sorts before
// every name that has one.
const char* extensionOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot != nullptr ? dot + 1 : "";
}

}  // namespace

int compareFileEntries(const FileEntry& left, const FileEntry& right) {
  int byExtension = std::strcmp(extensionOf(left.name.c_str()), extensionOf(right.name.c_str()));
  if (byExtension != 0) return byExtension;
  return std::strcmp(left.name.c_str(), right.name.c_str());
}
