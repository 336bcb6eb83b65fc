#include "generate/include_scanner.h"

#include <algorithm>
#include <cstring>

#include "config/makefile_format.h"
#include "config/settings.h"
#include "generate/include_directives.h"
#include "generate/include_index.h"
#include "generate/include_lookup.h"
#include "generate/save_status.h"
#include "platform/letter_case.h"
#include "platform/name_hash.h"

ScanState scanState;

using LineText = FixedText<256>;  // one piece: at most 254 characters

// One of 64 bits for a key, from its top bits: FNV-1a mixes those best.
static uint64_t keyBit(uint32_t key) { return uint64_t{1} << (key >> 26); }

// Names are held in capitals, as the scan opens them, so that two spellings of one name compare
// equal byte for byte. The entry pushed, or nullptr when the stack is full, the name too long
// to be opened or already on the stack.
static IncludeEntry* pushCapitals(const char* name, std::size_t length, uint32_t key,
                                  LineCount linesRead) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == kIncludeStackSize || length > IncludeName::kCapacity) return nullptr;
  uint64_t below = stack.count == 0 ? 0 : stack.entries[stack.count - 1].keyBits;
  if ((below & keyBit(key)) != 0) {
    for (int16_t i = 0; i < stack.count; ++i) {
      const IncludeEntry& other = stack.entries[i];
      if (other.key == key && other.length == length &&
          std::memcmp(other.name.c_str(), name, length) == 0) {
        return nullptr;
      }
    }
  }
  IncludeEntry& entry = stack.entries[stack.count++];
  entry.name.assign(name, length);
  entry.length = static_cast<uint32_t>(length);
  entry.key = key;
  entry.keyBits = below | keyBit(key);
  entry.linesRead = linesRead;
  entry.file = nullptr;
  entry.nextDirective = IncludeEntry::kNotKnown;
  return &entry;
}

bool pushInclude(const char* name, LineCount linesRead) {
  IncludeName capitals;
  if (!capitals.assign(name)) return false;  // too long to be opened
  upperCase(capitals);
  std::size_t length = capitals.length();
  return pushCapitals(capitals.c_str(), length,
                      nameHash(std::string_view(capitals.c_str(), length)), linesRead) != nullptr;
}

// Puts the file being scanned back on the stack, to be resumed after an include. It came off
// the stack just now, from the entry that still holds its name and key bits: it is not on it,
// and it fits.
static void suspendCurrent() {
  ScanState& state = scanState;
  IncludeEntry& entry = state.includeStack.entries[state.includeStack.count++];
  entry.linesRead = state.linesRead;
  entry.file = state.currentFile;
  entry.fileIndex = state.currentIndex;
  entry.nextDirective = state.nextDirective;
}

// The entry on top, taken off; it holds its name until something else is pushed.
static IncludeEntry* popEntry() {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == 0) return nullptr;
  return &stack.entries[--stack.count];
}

bool popInclude(IncludeName& name, LineCount& linesRead) {
  const IncludeEntry* entry = popEntry();
  if (entry == nullptr) return false;
  name = entry->name;
  linesRead = entry->linesRead;
  return true;
}

// The progress shows at most 32 bits of a count: a larger one stays at the largest.
static void showProgress(LineCount count, bool questionFollows) {
  ScanState& state = scanState;
  state.progress.count = static_cast<int32_t>(std::min<LineCount>(count, INT32_MAX));
  state.progress.questionFollows = questionFollows;
  state.status->showScanProgress(state.progress);
}

// Writes a name of the rule as listed (its dollars doubled, then a blank: size characters); after
// one that passes the column the line goes on below. The width is counted without the blank.
static void listName(const char* listed, std::size_t size) {
  ScanState& state = scanState;
  state.rule.append(listed, size);
  if (countName(state.width, size - 1, kRuleContinuationWidth)) state.rule += kRuleContinuation;
}

// Hands the rule's text so far to the output: false when the output has failed (by then or
// before), and the scan is to ask nothing more.
static bool handOverRule() {
  ScanState& state = scanState;
  if (!state.rule.empty()) {
    state.output->text(state.rule.c_str());
    state.rule.clear();
  }
  return state.output->error() == dos::kOk;
}

// Lists an include file that exists and queues it for its own scan.
static void followTarget(const IncludeTarget& target, uint64_t index) {
  listName(target.listed, target.listedLength);
  IncludeEntry* entry = pushCapitals(target.capitals, target.capitalsLength, target.key, 0);
  if (entry == nullptr) return;
  entry->file = target.file;
  entry->fileIndex = index;
  entry->nextDirective = 0;
}

// Asks about an include file that does not exist: kept (N), it is listed all the same, for a
// file that a later step of the build makes, but not scanned; skipped (Y), nothing is listed. A
// name with a blank is not listed either way: the rule would read it as other names.
static void followMissing(const char* path) {
  ScanState& state = scanState;
  if (!handOverRule()) return;
  showProgress(state.linesRead - 1, true);
  if (state.status->skipMissingFile(
          MissingInclude{path, state.progress.name, state.progress.sourceName}) ||
      !isRuleName(path)) {
    return;
  }
  MakefileName listed;
  doubleNameDollars(path, listed);
  listed.append(" ");
  listName(listed.c_str(), listed.length());
}

// The index of the save, as the look for an include file asks it. The target of the file
// found is kept: the look ends at the first place that exists.
static bool includeFileFound(const char* path) {
  IncludeIndexScope scope;
  scanState.foundTarget = scope.index().includeFileAt(path);
  return scanState.foundTarget >= 0;
}

// The number of the rule's include directories in index.
static int32_t directoriesNumberIn(IncludeIndex& index) {
  ScanState& state = scanState;
  if (state.directoriesIndex != index.serial()) {
    std::string key;
    for (int16_t i = 0; i < state.includeDirectories.count; ++i) {
      key += state.includeDirectories.names[i].c_str();
      key += '\n';
    }
    state.directoriesNumber = index.directoriesNumber(key);
    state.directoriesIndex = index.serial();
  }
  return state.directoriesNumber;
}

// Resolves a C directive for the directories numbered directories; true when it names a missing
// file not yet asked about, which it then asks about (the step ends there). Out of the way of
// the step's loop, which mostly meets directives resolved already.
static bool resolveCLine(IncludeIndex& index, DirectiveLine& directive, int32_t directories) {
  const char* text = cIncludeText(directive.text);
  LineText name;
  if (text != nullptr) extractIncludeName(text, name);
  IncludePlace place;
  if (text == nullptr || name.empty() || name[0] == '<' ||
      !findQuotedInclude(name.c_str(), scanState.progress.name, scanState.includeDirectories,
                         includeFileFound, place)) {
    directive.resolvedFor = directories;
    directive.target = -1;
    return false;
  }
  if (!place.found) {
    if (index.seenInRule(index.headerAt(place.path.c_str()))) return false;
    suspendCurrent();
    followMissing(place.path.c_str());
    return true;
  }
  directive.resolvedFor = directories;
  directive.target = scanState.foundTarget;
  index.headerOfTarget(directive.target, place.path.c_str());
  return false;
}

// True when the line held an include to follow; the step then ends. An empty name names no
// file, and one that fits no path no file the scan can read: such a directive is read past like
// any other line, as is one of a header already listed (or asked about) for this rule. Where a
// directive leads is found once for all the rules that look in the same directories; a header
// is known by its number, every one recorded for the rule however many it reaches.
static inline bool followCLine(IncludeIndex& index, DirectiveLine& directive) {
  int32_t directories = directoriesNumberIn(index);
  if (directive.resolvedFor != directories) {
    if (resolveCLine(index, directive, directories)) return true;
    if (directive.resolvedFor != directories) return false;  // missing, listed or asked before
  }
  if (directive.target < 0) return false;
  const IncludeTarget& target = index.target(directive.target);
  if (index.seenInRule(target.header)) return false;
  suspendCurrent();
  followTarget(target, index.serial());
  return true;
}

// Assembler lines count in lower case; only a directive's name needs turning. An include is
// looked for beside a file named with a drive letter, otherwise from the start directory; an
// includelib by its name alone.
// What a line leads to is the same each time its file is read (the prefix is that of the file),
// so a line that holds no include and an include file found are remembered in the directive.
static bool followAsmLine(IncludeIndex& index, DirectiveLine& directive) {
  if (directive.resolvedFor == DirectiveLine::kNoAssemblerInclude) return false;
  if (directive.resolvedFor == DirectiveLine::kAssemblerFound) {
    suspendCurrent();
    followTarget(index.target(directive.target), index.serial());
    return true;
  }
  bool library = false;
  const char* text = asmIncludeText(directive.text, library);
  LineText name;
  if (text != nullptr) extractIncludeName(text, name);
  if (text == nullptr || name.empty()) {
    directive.resolvedFor = DirectiveLine::kNoAssemblerInclude;
    return false;
  }
  lowerCase(name);
  suspendCurrent();
  IncludePath path;
  if (!library) directoryPrefix(scanState.progress.name, path);
  if (!path.append(name.c_str())) return true;
  if (!includeFileFound(path.c_str())) {
    followMissing(path.c_str());
    return true;
  }
  directive.resolvedFor = DirectiveLine::kAssemblerFound;
  directive.target = scanState.foundTarget;
  followTarget(index.target(directive.target), index.serial());
  return true;
}

// One step in index: resume the file on top of the stack after the lines already read, and go
// on to the next include to follow or to the file's end.
static void scanStepIn(IncludeIndex& index, bool assembler) {
  ScanState& state = scanState;
  const IncludeEntry* entry = popEntry();
  if (entry == nullptr) return;
  state.progress.name = entry->name.c_str();
  LineCount resumeAt = entry->linesRead;
  state.progress.assembler = assembler;
  state.linesRead = resumeAt;
  showProgress(resumeAt, false);
  bool known = entry->file != nullptr && entry->fileIndex == index.serial();
  IndexedFile* file = known ? entry->file : index.file(state.progress.name);
  if (file == nullptr) return;  // dropped without a message
  state.currentFile = file;
  state.currentIndex = index.serial();
  std::size_t at = entry->nextDirective;
  if (!known || at == IncludeEntry::kNotKnown) {
    auto next = std::upper_bound(
        file->directives.begin(), file->directives.end(), resumeAt,
        [](LineCount line, const DirectiveLine& directive) { return line < directive.line; });
    at = static_cast<std::size_t>(next - file->directives.begin());
  }
  for (;;) {
    while (at < file->directives.size()) {
      DirectiveLine& directive = file->directives[at++];
      if (directive.line <= resumeAt) continue;  // cut just now, but read before
      state.linesRead = directive.line;
      state.nextDirective = at;
      if (assembler ? followAsmLine(index, directive) : followCLine(index, directive)) {
        showProgress(directive.line - 1, false);
        return;
      }
    }
    if (file->complete) break;
    // Every line cut so far has been read past: the scan is that far while the file is read on.
    if (file->lines > resumeAt) showProgress(file->lines - 1, false);
    index.indexMore(*file, state.progress.name);
  }
  // A file shorter than its resume point (changed meanwhile) ends there.
  if (file->lines > resumeAt) {
    state.linesRead = file->lines;
    showProgress(file->lines - 1, false);
  }
}

// A step in the save's index, or in one of its own.
static void scanStep(bool assembler) {
  IncludeIndexScope scope;
  scanStepIn(scope.index(), assembler);
}

void scanCStep() { scanStep(false); }

void scanAsmStep() { scanStep(true); }

// The C or C++ options of the build mode that the makefile is written for.
static const char* includeOptions(FileKind kind) {
  bool debug = settings.debug != 0;
  if (kind == KindCpp) return (debug ? settings.cpp_option_d : settings.cpp_option_r).c_str();
  return (debug ? settings.c_option_d : settings.c_option_r).c_str();
}

void writeDependencies(const char* objectName, const char* sourceName, FileKind kind,
                       TextOutput& output, SaveStatus& status) {
  ScanState& state = scanState;
  RuleHead head;
  state.width = formatRuleHead(head, objectName, sourceName);
  state.rule = head.c_str();
  state.output = &output;
  state.status = &status;
  state.progress.sourceName = sourceName;
  state.includeStack.count = 0;
  pushInclude(sourceName, 0);
  if (isSourceKind(kind)) {
    readIncludeDirectories(kind == KindAsm ? "" : includeOptions(kind), state.includeDirectories);
    state.directoriesIndex = 0;
    IncludeIndexScope scope;  // for this rule, unless the save keeps one for all its rules
    IncludeIndex& index = scope.index();
    index.beginRule();
    bool assembler = kind == KindAsm;
    while (state.includeStack.count > 0 && output.error() == dos::kOk) {
      scanStepIn(index, assembler);
    }
  }
  handOverRule();
}

void resetIncludeScanner() { scanState = ScanState{}; }
