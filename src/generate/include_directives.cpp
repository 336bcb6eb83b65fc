/*
 * Finds the directive at the start of a line and returns a pointer into that line, just after the
 * keyword. That pointer then goes to extractIncludeName, which cuts out the name. Nothing is
 * copied until then, so the line must outlive the pointer.
 */
#include "generate/include_directives.h"

#include <cstring>

#include "platform/letter_case.h"

static const char* skipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

const char* cIncludeText(const char* line) {
  const char* text = skipBlanks(line);
  if (*text != '#') return nullptr;
  text = skipBlanks(text + 1);
  return std::strncmp(text, "include", 7) == 0 ? text + 7 : nullptr;
}

const char* asmIncludeText(const char* line, bool& library) {
  const char* text = skipBlanks(line);
  if (!startsIgnoringCase(text, "include")) return nullptr;
  // Both keywords begin with "include", so "lib" is looked for after its 7 letters; library is
  // left untouched when neither is found.
  library = startsIgnoringCase(text + 7, "lib");
  return library ? text + 10 : text + 7;
}

static bool endsLine(char c) { return c == '\0' || c == '\r' || c == '\n'; }

void extractIncludeName(const char* text, TextSpan name) {
  const char* start = skipBlanks(text);
  const char* end = start;
  if (*start == '"') {
    end = ++start;
    while (*end != '"' && !endsLine(*end)) ++end;
  } else {
    while (*end != ' ' && *end != '\t' && !endsLine(*end)) ++end;
  }
  name.assign(start, static_cast<std::size_t>(end - start));
}

void directoryPrefix(const char* fileName, TextSpan prefix) {
  prefix.clear();
  if (fileName[0] == '\0' || fileName[1] != ':') return;
  const char* lastBackslash = std::strrchr(fileName, '\\');
  // "d:\src\a.asm" gives "d:\src\", and "d:a.asm" gives "d:".
  std::size_t length = lastBackslash != nullptr ? lastBackslash - fileName + 1 : 2;
  prefix.assign(fileName, length);
}
