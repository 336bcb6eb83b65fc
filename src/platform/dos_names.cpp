#include "dos_names.h"

#include <utility>

#include "platform/dos.h"
#include "platform/letter_case.h"

namespace dos {

namespace {

// Which bytes DOS allows in names: printable ASCII but for the few it gives a meaning. A table,
// since every name of every path is checked character by character.
struct NameCharacters {
  bool allowed[256] = {};
  constexpr NameCharacters() {
    for (int code = 0x21; code < 0x7F; ++code) allowed[code] = true;
    for (const char* c = "\"*+,./:;<=>?[\\]|"; *c != '\0'; ++c) {
      allowed[static_cast<unsigned char>(*c)] = false;
    }
  }
};

constexpr NameCharacters nameCharacters;

bool isNameCharacter(char c) { return nameCharacters.allowed[static_cast<unsigned char>(c)]; }

// Fills field from part: '*' makes the rest '?', a short part is padded with blanks.
bool fillField(std::string_view part, char* field, std::size_t size) {
  std::size_t used = 0;
  for (char c : part) {
    if (c == '*') {
      while (used < size) field[used++] = '?';
      return true;
    }
    if (used == size || (c != '?' && !isNameCharacter(c))) return false;
    field[used++] = upperLetter(c);
  }
  while (used < size) field[used++] = ' ';
  return true;
}

// The two parts of a name, before and after its first '.'; "." and ".." are all base.
std::pair<std::string_view, std::string_view> nameParts(std::string_view name) {
  std::size_t dot = 0;
  while (dot < name.size() && name[dot] != '.') ++dot;  // a name is short: no call for it
  if (dot == name.size() || name == "." || name == "..") return {name, std::string_view()};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// A field as DOS stores a part of a name: in upper case, cut to the field, padded with blanks.
char fieldCharacter(std::string_view part, std::size_t i) {
  return i < part.size() ? upperLetter(part[i]) : ' ';
}

void splitFields(std::string_view name, char* base, char* extension) {
  auto parts = nameParts(name);
  for (std::size_t i = 0; i < kBaseLength; ++i) base[i] = fieldCharacter(parts.first, i);
  for (std::size_t i = 0; i < kExtensionLength; ++i) {
    extension[i] = fieldCharacter(parts.second, i);
  }
}

// Compared as it is made: every name of a directory is matched when it is searched.
bool matchesField(const char* pattern, std::string_view part, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (pattern[i] != '?' && pattern[i] != fieldCharacter(part, i)) return false;
  }
  return true;
}

}  // namespace

std::string upperDos(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = upperLetter(c);
  return upper;
}

// In one pass: every directory listed has each of its names checked.
bool isDosName(std::string_view name) {
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (isNameCharacter(name[i])) continue;
    if (name[i] != '.' || dot != std::string_view::npos) return false;
    dot = i;
  }
  if (dot == std::string_view::npos) return !name.empty() && name.size() <= kBaseLength;
  std::size_t extension = name.size() - dot - 1;
  return dot >= 1 && dot <= kBaseLength && extension >= 1 && extension <= kExtensionLength;
}

bool isFileName(const char* name) { return isDosName(name); }

std::string shortDosName(std::string_view hostName) {
  std::size_t dot = hostName.rfind('.');
  std::string base;
  std::string extension;
  for (std::size_t i = 0; i < hostName.size(); ++i) {
    char c = hostName[i];
    if (!isNameCharacter(c)) continue;
    std::string& part = dot != std::string_view::npos && i > dot ? extension : base;
    std::size_t longest = &part == &base ? kBaseLength : kExtensionLength;
    if (part.size() < longest) part += upperLetter(c);
  }
  if (base.empty()) base = "PROGRAM";
  return extension.empty() ? base : base + "." + extension;
}

int parsePattern(std::string_view text, NamePattern& pattern) {
  if (text == "." || text == "..") {
    splitFields(text, pattern.base, pattern.extension);
    return kOk;
  }
  std::size_t dot = text.find('.');
  std::string_view basePart = text.substr(0, dot);
  std::string_view extensionPart =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (basePart.empty() || extensionPart.find('.') != std::string_view::npos ||
      !fillField(basePart, pattern.base, kBaseLength) ||
      !fillField(extensionPart, pattern.extension, kExtensionLength)) {
    return kNameTooLong;
  }
  return kOk;
}

bool matchesPattern(const NamePattern& pattern, std::string_view name) {
  // The extension first: most patterns leave the base to '?' and name a kind of file.
  auto parts = nameParts(name);
  return matchesField(pattern.extension, parts.second, kExtensionLength) &&
         matchesField(pattern.base, parts.first, kBaseLength);
}

}  // namespace dos
