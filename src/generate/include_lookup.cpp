#include "generate/include_lookup.h"

#include <cstring>

#include "generate/include_directives.h"
#include "platform/dos.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(const char* name) { return name[0] != '\0' && name[1] == ':'; }

// The next word of text from at, moving at past it; false when there is none.
bool nextWord(const char*& at, const char*& begin, std::size_t& length) {
  while (isBlank(*at)) ++at;
  if (*at == '\0') return false;
  begin = at;
  while (*at != '\0' && !isBlank(*at)) ++at;
  length = static_cast<std::size_t>(at - begin);
  return true;
}

void addDirectory(IncludeDirectories& directories, const char* name, std::size_t length) {
  if (directories.count == kMostIncludeDirectories) return;
  directories.names[directories.count].assign(name, length);
  ++directories.count;
}

// The directory of a file for the look beside it: up to its last separator, or its drive.
void directoryOf(const char* fileName, IncludePath& prefix) {
  prefix.clear();
  const char* backslash = std::strrchr(fileName, '\\');
  const char* slash = std::strrchr(fileName, '/');
  const char* last =
      slash == nullptr || (backslash != nullptr && backslash > slash) ? backslash : slash;
  if (last != nullptr) {
    prefix.assign(fileName, static_cast<std::size_t>(last - fileName + 1));
  } else if (hasDrive(fileName)) {
    prefix.assign(fileName, 2);
  }
}

// directory, a separator unless it ends in one or in its drive's colon, and name.
bool joinPath(const char* directory, const char* name, IncludePath& path) {
  path.assign(directory);
  std::size_t length = path.length();
  bool separated = length == 0 || isSeparator(path[length - 1]) || path[length - 1] == ':';
  return (separated || path.append("\\")) && path.append(name);
}

// Whether a file is at the place's path, as found says.
bool tryPlace(FileProbe exists, IncludePlace& place) {
  place.found = exists(place.path.c_str());
  return place.found;
}

}  // namespace

void readIncludeDirectories(const char* options, IncludeDirectories& directories) {
  directories.count = 0;
  const char* at = options;
  const char* word = nullptr;
  std::size_t length = 0;
  while (nextWord(at, word, length)) {
    if (length < 2 || word[0] != '-' || word[1] != 'I') continue;
    if (length > 2) {
      addDirectory(directories, word + 2, length - 2);
    } else if (nextWord(at, word, length)) {
      addDirectory(directories, word, length);
    }
  }
}

bool findQuotedInclude(const char* name, const char* includingFile,
                       const IncludeDirectories& directories, FileProbe exists,
                       IncludePlace& place) {
  // Each place is tried in the place's own path, which the next one replaces.
  place.found = false;
  IncludePath& path = place.path;
  if (hasDrive(name) || isSeparator(name[0])) {
    if (!path.assign(name)) return false;
    tryPlace(exists, place);
    return true;
  }
  directoryOf(includingFile, path);
  if (!path.empty() && path.append(name) && tryPlace(exists, place)) return true;
  if (path.assign(name) && tryPlace(exists, place)) return true;
  for (int16_t i = 0; i < directories.count; ++i) {
    if (joinPath(directories.names[i].c_str(), name, path) && tryPlace(exists, place)) {
      return true;
    }
  }
  directoryPrefix(includingFile, path);
  return path.append(name);
}

void headerIdentity(const char* path, HeaderIdentity& identity) {
  if (dos::makeAbsolute(path, identity) != dos::kOk) identity.assign(path);
}
