#include "reference_scan.h"

#include <cstdio>
#include <cstring>

#include "generate/include_directives.h"
#include "platform/dos.h"
#include "platform/fixed_text.h"

namespace {

constexpr std::size_t kStackSize = 30;
constexpr std::size_t kLongestStackName = 127;
constexpr std::size_t kLongestPath = 255;
constexpr std::size_t kLongestPiece = 254;

std::string upper(std::string text) {
  for (char& c : text) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

std::string lower(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

bool equalIgnoringCaseAZ(const std::string& a, const std::string& b) {
  return upper(a) == upper(b);
}

struct Entry {
  std::string name;
  long linesRead;
};

struct Reference {
  std::string out;
  int width = 0;
  std::vector<Entry> stack;
  std::vector<std::string> seen;
  std::string current;
  long linesRead = 0;
  std::vector<std::string> directories;  // -I, of the rule's options
  SkipAnswer answer = nullptr;
  std::vector<std::string> asked;
  std::vector<std::string> progress;

  void show(long count) { progress.push_back(current + " " + std::to_string(count)); }
};

void push(Reference& r, const std::string& name, long linesRead) {
  if (r.stack.size() == kStackSize || name.size() > kLongestStackName) return;
  for (const Entry& entry : r.stack) {
    if (equalIgnoringCaseAZ(entry.name, name)) return;
  }
  r.stack.push_back(Entry{name, linesRead});
}

// The whole file as its lines are counted, one byte after another: a piece ends after a line
// feed, after a carriage return (with a line feed right after it, while there is room), or at
// 254 characters; a byte order mark at the start is left out.
bool readPieces(const std::string& name, std::vector<std::string>& pieces) {
  dos::File file;
  if (dos::openRead(name.c_str(), file) != dos::kOk) return false;
  std::string bytes;
  char block[4096];
  for (int32_t got; (got = dos::readBytes(file, block, sizeof block)) > 0;)
    bytes.append(block, got);
  dos::close(file);
  std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < bytes.size()) {
    std::string piece;
    while (at < bytes.size() && piece.size() < kLongestPiece) {
      char c = bytes[at++];
      piece += c;
      if (c == '\n') break;
      if (c == '\r') {
        if (at < bytes.size() && bytes[at] == '\n' && piece.size() < kLongestPiece) {
          piece += bytes[at++];
        }
        break;
      }
    }
    pieces.push_back(piece);
  }
  return true;
}

// A name as the makefile holds it: each `$` doubled.
std::string doubled(const std::string& name) {
  std::string written;
  for (char c : name) written += c == '$' ? std::string("$$") : std::string(1, c);
  return written;
}

void follow(Reference& r, const std::string& path, bool found) {
  if (!found) {
    bool skip = r.answer(path, r.asked.size());
    r.asked.push_back(r.current + ": " + path);
    if (skip || path.find_first_of(" \t") != std::string::npos) return;  // kept: one name
  }
  r.out += doubled(path) + " ";
  if (found) push(r, path, 0);
  int needed = static_cast<int>(doubled(path).size()) + 1;
  if (r.width + needed > 80) {
    r.out += "&\r\n\t\t";
    r.width = 17;
  }
  r.width += needed;
}

std::string prefixOf(const std::string& name) {
  FixedText<256> prefix;
  directoryPrefix(name.c_str(), prefix);
  return prefix.c_str();
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Where a quoted include is read from, as the compiler looks: beside the file that names it, in
// the start directory, in each -I directory; the place the question names when it is nowhere.
// False when the name fits no path.
bool lookUp(const Reference& r, const std::string& name, std::string& path, bool& found) {
  std::vector<std::string> places;
  bool absolute = (name.size() >= 2 && name[1] == ':') || (!name.empty() && isSeparator(name[0]));
  if (absolute) {
    places.push_back(name);
  } else {
    std::size_t last = r.current.find_last_of("\\/");
    if (last != std::string::npos) {
      places.push_back(r.current.substr(0, last + 1) + name);
    } else if (r.current.size() >= 2 && r.current[1] == ':') {
      places.push_back(r.current.substr(0, 2) + name);
    }
    places.push_back(name);
    for (const std::string& directory : r.directories) {
      char end = directory.back();
      places.push_back(directory + (isSeparator(end) || end == ':' ? "" : "\\") + name);
    }
  }
  for (const std::string& place : places) {
    if (place.size() <= kLongestPath && dos::fileExists(place.c_str())) {
      path = place;
      found = true;
      return true;
    }
  }
  found = false;
  path = absolute ? name : prefixOf(r.current) + name;
  return path.size() <= kLongestPath;
}

// The file a path names, in full, so that two spellings of it are one header.
std::string identityOf(const std::string& path) {
  FixedText<300> full;
  return dos::makeAbsolute(path.c_str(), full) == dos::kOk ? full.c_str() : path;
}

// The -I directories of an option text.
std::vector<std::string> directoriesIn(const std::string& options) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = options.find_first_not_of(" \t", at)) != std::string::npos) {
    std::size_t end = options.find_first_of(" \t", at);
    words.push_back(options.substr(at, end - at));
    at = end;
  }
  std::vector<std::string> directories;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].compare(0, 2, "-I") != 0) continue;
    if (words[i].size() > 2) {
      directories.push_back(words[i].substr(2));
    } else if (i + 1 < words.size()) {
      directories.push_back(words[++i]);
    }
  }
  return directories;
}

std::string nameIn(const char* text) {
  FixedText<256> name;
  extractIncludeName(text, name);
  return name.c_str();
}

// True when the line was an include to follow.
bool examine(Reference& r, const std::string& piece, bool assembler) {
  std::string line = piece.c_str();  // as far as its first NUL
  std::string name;
  std::string path;
  bool found = false;
  if (assembler) {
    line = lower(line);
    bool library = false;
    const char* text = asmIncludeText(line.c_str(), library);
    if (text == nullptr) return false;
    name = nameIn(text);
    if (name.empty()) return false;
    push(r, r.current, r.linesRead);
    path = library ? name : prefixOf(r.current) + name;
    if (path.size() > kLongestPath) return true;
    found = dos::fileExists(path.c_str());
  } else {
    const char* text = cIncludeText(line.c_str());
    if (text == nullptr) return false;
    name = nameIn(text);
    if (name.empty() || name[0] == '<') return false;
    if (!lookUp(r, name, path, found)) return false;
    std::string identity = identityOf(path);
    for (const std::string& seen : r.seen) {
      if (seen == identity) return false;
    }
    push(r, r.current, r.linesRead);
    r.seen.push_back(identity);  // every one, however many
  }
  follow(r, path, found);
  return true;
}

void step(Reference& r, bool assembler) {
  Entry top = r.stack.back();
  r.stack.pop_back();
  r.current = upper(top.name);
  r.show(top.linesRead);
  r.linesRead = 0;
  std::vector<std::string> pieces;
  if (!readPieces(r.current, pieces)) return;
  if (pieces.size() < static_cast<std::size_t>(top.linesRead)) return;  // skipping met the end
  r.linesRead = top.linesRead;
  for (std::size_t next = static_cast<std::size_t>(top.linesRead); next < pieces.size(); ++next) {
    r.show(r.linesRead);
    ++r.linesRead;
    if (examine(r, pieces[next], assembler)) return;
  }
}

}  // namespace

ReferenceRule referenceRule(const std::string& objectName, const std::string& sourceName,
                            FileKind kind, const std::string& options, SkipAnswer answer) {
  Reference r;
  r.answer = answer;
  if (kind != KindAsm) r.directories = directoriesIn(options);
  char head[512];
  std::snprintf(head, sizeof head, "%-13s : %s ", doubled(objectName).c_str(),
                doubled(sourceName).c_str());
  r.out = head;
  r.width = static_cast<int>(std::strlen(head));
  push(r, sourceName, 0);
  if (kind == KindC || kind == KindCpp || kind == KindAsm) {
    while (!r.stack.empty()) step(r, kind == KindAsm);
  }
  return ReferenceRule{r.out, r.asked, r.progress};
}
