#include "config/entry_names.h"

#include <cstring>

bool replaceExtension(TextSpan destination, const char* source, const char* extension) {
  const char* dot = std::strrchr(source, '.');
  std::size_t baseLength =
      dot != nullptr ? static_cast<std::size_t>(dot - source) : std::strlen(source);
  // The source may be the destination itself: assign moves the base in place first.
  bool whole = destination.assign(source, baseLength);
  whole = destination.append(".") && whole;
  return destination.append(extension) && whole;
}

const char* fileNamePart(const char* path) {
  const char* backslash = std::strrchr(path, '\\');
  return backslash != nullptr ? backslash + 1 : path;
}
