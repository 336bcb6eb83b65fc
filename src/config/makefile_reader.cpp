// Reads back a makefile that the makefile writer wrote: the project name, the build mode, the
// option texts and the Program List. It understands that format only, not makefiles in general.

#include "config/makefile_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/entry_names.h"
#include "config/file_kinds.h"
#include "config/line_tokenizer.h"
#include "config/makefile_format.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/letter_case.h"

namespace {

using Name = FixedText<127>;

struct Reading {
  dos::File* file;
  // False when the file is only looked at for its PROJ line: nothing is stored, and the
  // reading ends where that line is found or can no longer come.
  bool store = true;
  bool dependencyMode = false;
  bool releaseBlock = false;  // set by the first ASM_OPT line: the release block follows
  bool ended = false;         // end of the file, a read error or the stop word
  bool failed = false;        // a read error
  bool projectLineFound = false;
  int32_t linesRead = 0;
};

bool readNextLine(Reading& reading) {
  int count = dos::readWholeLine(*reading.file, tokenizer.line);
  if (count <= 0) {
    reading.failed = count < 0;
    reading.ended = true;
    return false;
  }
  ++reading.linesRead;
  startLine();
  return true;
}

bool tokenIs(int16_t code) { return tokenizer.tokenCode == code; }

// nextToken found nothing to read and did not move (the token text is the previous one).
bool beganNoToken(int16_t tokenClass) {
  return tokenClass == TokenNone && tokenizer.tokenCode == 0;
}

bool holdsBlank(const char* item) { return std::strpbrk(item, " \t") != nullptr; }

void appendItem(const char* item) {
  if (holdsBlank(item)) {
    if (refusedEntries.count < RefusedEntries::kKept) {
      refusedEntries.names[refusedEntries.count].assign(item);
    }
    if (refusedEntries.count < INT16_MAX) ++refusedEntries.count;
    return;
  }
  // The list holds 250 entries; items beyond them are read and dropped.
  if (settings.programcount >= kProgramListSize) return;
  Name& entry = programList.entries[settings.programcount];
  entry.assign(item);
  upperCase(entry);
  ++settings.programcount;
}

// A word's whole text, from the line: with its dollars doubled a name may be longer than a
// token holds.
std::string wordRead(int16_t from) {
  const char* line = tokenizer.line.c_str();
  while (line[from] == ' ' || line[from] == '\t') ++from;
  return std::string(line + from, static_cast<std::size_t>(tokenizer.cursor - from));
}

// The items of an OBJS or LIBS line, with its continuation lines; each name's `$$` is its `$`.
void readList(Reading& reading) {
  bool continuationStart = false;
  for (;;) {
    const int16_t from = tokenizer.cursor;
    const int16_t tokenClass = nextToken();
    const bool headsLine = continuationStart;
    continuationStart = false;
    if (tokenIs(kContinuationMark)) {
      // Whatever follows the "&" on its line is not read.
      if (!readNextLine(reading)) return;
      continuationStart = true;
    } else if (tokenIs(EndOfLine)) {
      return;
    } else if (beganNoToken(tokenClass)) {
      ++tokenizer.cursor;  // skip the character, so the reading always moves on
    } else if (headsLine && tokenClass == TokenNone) {
      // A separator heading a continuation line is no item.
    } else if (reading.store) {
      const std::string item =
          tokenClass == TokenWord ? wordRead(from) : std::string(tokenizer.tokenText.c_str());
      appendItem(undoubleNameDollars(item).c_str());
    }
  }
}

// The value is read from the line itself, not the token: with its dollars doubled it may be
// longer than a token holds.
void storeOption(Name& debugField, Name& releaseField, const Reading& reading) {
  const char* value = tokenizer.line.c_str() + tokenizer.cursor;
  while (*value == ' ' || *value == '\t') ++value;
  restOfLine();
  if (!reading.store) return;
  undoubleDollars(value, reading.releaseBlock ? releaseField : debugField);
}

// Handles the variable of the line; false when the line is abandoned for want of its "=".
bool readVariable(MakefileVariable variable, Reading& reading) {
  if (variable == VarAll) {
    reading.dependencyMode = true;
    if (!reading.store) reading.ended = true;  // a PROJ line after it is not read
    return true;
  }
  nextToken();
  if (!tokenIs('=')) return false;
  switch (variable) {
    case VarProj:
      restOfLine();
      reading.projectLineFound = true;
      if (reading.store) {
        settings.projectname.assign(tokenizer.tokenText.c_str());
      } else {
        reading.ended = true;
      }
      break;
    case VarLinkS:
      restOfLine();
      if (reading.store) settings.linkersystem.assign(tokenizer.tokenText.c_str());
      break;
    case VarDebug:
      nextToken();
      if (reading.store) settings.debug = tokenizer.tokenText == "yes" ? 1 : 0;
      break;
    case VarObjs:
    case VarLibs:
      readList(reading);
      break;
    case VarCOpt:
      storeOption(settings.c_option_d, settings.c_option_r, reading);
      break;
    case VarCppOpt:
      storeOption(settings.cpp_option_d, settings.cpp_option_r, reading);
      break;
    case VarAsmOpt:
      storeOption(settings.asm_option_d, settings.asm_option_r, reading);
      reading.releaseBlock = true;
      break;
    default:
      break;
  }
  return true;
}

// The rules come in the order of the sources in the list, so two sources of one base name
// (MAIN.C and MAIN.ASM) get their own entries back only if each rule takes the first entry that
// still carries the object's name: an entry a rule has given its source no longer carries it.
int16_t firstUnclaimedEntry(const char* object) {
  for (int16_t index = 0; index < settings.programcount; ++index) {
    if (programList.entries[index] == object) return index;
  }
  return -1;
}

// "object : source ...": gives the list's entry for the object its source's extension back. A
// line that is no rule is passed over.
void readDependency(Reading& reading) {
  const char* line = tokenizer.line.c_str();
  while (*line == ' ' || *line == '\t') ++line;  // as the line's first token is read
  DependencyRule rule;
  if (!readRuleLine(line, rule)) return;
  Name object;
  object.assign(rule.object.c_str());
  upperCase(object);
  FixedText<128> source;  // as a token holds it
  if (!rule.names.empty()) source.assign(rule.names.front().c_str());
  upperCase(source);
  if (source == kStopWord) reading.ended = true;
  const FileKind kind = fileKindOf(source.c_str());
  if (!isSourceKind(kind)) return;
  const int16_t index = firstUnclaimedEntry(object.c_str());
  if (index >= 0) replaceExtension(programList.entries[index], object.c_str(), fileKindNames[kind]);
}

// One line of the makefile, already in the tokenizer.
void readMakefileLine(Reading& reading) {
  const int16_t tokenClass = nextToken();
  if (tokenIs(kCommentMark) || tokenIs(EndOfLine)) return;
  if (tokenClass == TokenWord) {
    if (reading.dependencyMode) {
      readDependency(reading);
      return;
    }
    Name lineName;
    lineName.assign(tokenizer.tokenText.c_str());
    const int16_t variable = findVariable(lineName.c_str());
    if (variable >= 0 && !readVariable(static_cast<MakefileVariable>(variable), reading)) return;
  }
  if (tokenizer.tokenText == kStopWord) reading.ended = true;
}

// Every line to the end of the file or the stop.
void readLines(Reading& reading) {
  if (dos::skipByteOrderMark(*reading.file) != dos::kOk) {
    reading.failed = true;
    return;
  }
  while (!reading.ended && readNextLine(reading)) readMakefileLine(reading);
}

void recountKinds() {
  for (int16_t& count : settings.kindcount) count = 0;
  for (int16_t index = 0; index < settings.programcount; ++index) {
    ++settings.kindcount[fileKindOf(programList.entries[index].c_str())];
  }
}

}  // namespace

RefusedEntries refusedEntries;

void resetRefusedEntries() { refusedEntries = RefusedEntries{}; }

void parseMakefile(dos::File& file) {
  resetRefusedEntries();
  Reading reading;
  reading.file = &file;
  settings.programcount = 0;
  readLines(reading);
  recountKinds();
}

bool isForeignMakefile(const char* name) {
  if (!dos::fileExists(name)) return false;
  dos::File file;
  if (dos::openRead(name, file) != dos::kOk) return true;  // what cannot be read is not known
  Reading reading;
  reading.file = &file;
  reading.store = false;
  readLines(reading);
  dos::close(file);
  bool empty = reading.linesRead == 0 && !reading.failed;
  return !empty && !reading.projectLineFound;
}

std::vector<std::string> filesListedBy(const char* name) {
  if (isForeignMakefile(name)) return {};
  dos::File file;
  if (dos::openRead(name, file) != dos::kOk) return {};
  // In blocks, so that a small makefile takes little room.
  constexpr int32_t kBlock = 65536;
  std::string text;
  int32_t got = kBlock;
  while (got == kBlock && text.size() < static_cast<std::size_t>(kMostListingBytes)) {
    std::size_t at = text.size();
    text.resize(at + kBlock);
    got = dos::readBytes(file, &text[at], kBlock);
    text.resize(at + static_cast<std::size_t>(std::max(got, 0)));
  }
  dos::close(file);
  return filesOfRules(text, kMostListedFiles);
}

void readMakefile(const char* name) {
  // The whole name, so that a save writes back to the file that was read.
  settings.makefilename.assign(name);
  dos::File file;
  if (dos::openRead(name, file) != dos::kOk) return;
  parseMakefile(file);
  dos::close(file);
}
