// The name operations that the list, the panels, the dialogs and the writers share.

#include <cstring>

#include "browser/file_list.h"
#include "platform/letter_case.h"
#include "project/program_list.h"

int16_t startDrive = 0;
FixedText<260> startDirectory;

const char* const fileKindNames[5] = {"C", "CPP", "ASM", "OBJ", "LIB"};

FileKind fileKindOf(const char* name) {
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr) return KindUnknown;
  for (int16_t kind = KindC; kind <= KindLib; ++kind) {
    if (equalIgnoringCase(dot + 1, fileKindNames[kind])) return static_cast<FileKind>(kind);
  }
  return KindUnknown;
}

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

bool listName(TextSpan destination, const char* fileName) {
  const FixedText<260>& directory = currentDirectoryInfo.currentDirectory;
  bool whole = true;
  if (directory == startDirectory.c_str()) {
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
