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

ScanState scanState;

using LineText = FixedText<256>;  // one piece: at most 254 characters

// Names are held in capitals, as the scan opens them, so that two spellings of one name compare
// equal byte for byte.
bool pushInclude(const char* name, LineCount linesRead) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == kIncludeStackSize) return false;
  IncludeEntry& entry = stack.entries[stack.count];
  if (std::strlen(name) > IncludeName::kCapacity) return false;  // too long to be opened
  entry.name.assign(name);
  upperCase(entry.name);
  for (int16_t i = 0; i < stack.count; ++i) {
    if (std::strcmp(stack.entries[i].name.c_str(), entry.name.c_str()) == 0) return false;
  }
  entry.linesRead = linesRead;
  entry.file = nullptr;
  ++stack.count;
  return true;
}

// Puts the file being scanned back on the stack, to be resumed after an include. It came off
// the stack just now: it is not on it, and it fits.
static void suspendCurrent() {
  ScanState& state = scanState;
  IncludeEntry& entry = state.includeStack.entries[state.includeStack.count++];
  entry.name = state.currentName;
  entry.linesRead = state.linesRead;
  entry.file = state.currentFile;
  entry.fileIndex = state.currentIndex;
}

bool popInclude(IncludeName& name, LineCount& linesRead) {
  IncludeStack& stack = scanState.includeStack;
  if (stack.count == 0) return false;
  --stack.count;
  name.assign(stack.entries[stack.count].name.c_str());
  linesRead = stack.entries[stack.count].linesRead;
  return true;
}

// The progress shows at most 32 bits of a count: a larger one stays at the largest.
static void showProgress(LineCount count, bool questionFollows) {
  const ScanState& state = scanState;
  int32_t shown = static_cast<int32_t>(std::min<LineCount>(count, INT32_MAX));
  state.status->showScanProgress(ScanProgress{state.sourceName, state.currentName.c_str(), shown,
                                              state.assembler, questionFollows});
}

// Lists an include file that exists and queues it for its own scan, or asks about one that does
// not: kept (N), it is listed all the same, for a file that a later step of the build makes, but
// not scanned; skipped (Y), nothing is listed. A name with a blank is not listed either way: the
// rule would read it as other names.
static void followInclude(const IncludePlace& place) {
  ScanState& state = scanState;
  const char* path = place.path.c_str();
  if (!place.found) {
    showProgress(state.linesRead - 1, true);
    if (state.status->skipMissingFile(
            MissingInclude{path, state.currentName.c_str(), state.sourceName}) ||
        !isRuleName(path)) {
      return;
    }
  }
  MakefileName written;
  doubleNameDollars(path, written);
  state.output->text(written.c_str());
  state.output->text(" ");
  if (place.found) pushInclude(path, 0);
  if (countName(state.width, written.length(), kRuleContinuationWidth)) {
    state.output->text(kRuleContinuation);
  }
}

// The index of the save, as the look for an include file asks it.
static bool includeFileFound(const char* path) {
  IncludeIndexScope scope;
  return scope.index().includeFileExists(path);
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

// True when the line held an include to follow; the step then ends. An empty name names no
// file, and one that fits no path no file the scan can read: such a directive is read past like
// any other line, as is one of a header already listed (or asked about) for this rule. Where a
// directive leads is found once for all the rules that look in the same directories; a header
// is known by its number, every one recorded for the rule however many it reaches.
static bool followCLine(IncludeIndex& index, DirectiveLine& directive) {
  int32_t directories = directoriesNumberIn(index);
  IncludePlace place;
  int32_t header = directive.header;
  if (directive.resolvedFor == directories) {
    if (header < 0) return false;
    place.path.assign(directive.foundAt.c_str());
    place.found = true;
  } else {
    const char* text = cIncludeText(directive.text.c_str());
    LineText name;
    if (text != nullptr) extractIncludeName(text, name);
    if (text == nullptr || name.empty() || name[0] == '<' ||
        !findQuotedInclude(name.c_str(), scanState.currentName.c_str(),
                           scanState.includeDirectories, includeFileFound, place)) {
      directive.resolvedFor = directories;
      directive.header = -1;
      return false;
    }
    header = index.headerAt(place.path.c_str());
    if (place.found) {
      directive.resolvedFor = directories;
      directive.header = header;
      directive.foundAt = place.path.c_str();
    }
  }
  if (index.seenInRule(header)) return false;
  suspendCurrent();
  followInclude(place);
  return true;
}

// Assembler lines count in lower case; only a directive's name needs turning. An include is
// looked for beside a file named with a drive letter, otherwise from the start directory; an
// includelib by its name alone.
// What a line leads to is the same each time its file is read (the prefix is that of the file),
// so a line that holds no include and an include file found are remembered in the directive.
static bool followAsmLine(DirectiveLine& directive) {
  if (directive.resolvedFor == DirectiveLine::kNoAssemblerInclude) return false;
  IncludePlace place;
  if (directive.resolvedFor == DirectiveLine::kAssemblerFound) {
    suspendCurrent();
    place.path.assign(directive.foundAt.c_str());
    place.found = true;
    followInclude(place);
    return true;
  }
  bool library = false;
  const char* text = asmIncludeText(directive.text.c_str(), library);
  LineText name;
  if (text != nullptr) extractIncludeName(text, name);
  if (text == nullptr || name.empty()) {
    directive.resolvedFor = DirectiveLine::kNoAssemblerInclude;
    return false;
  }
  lowerCase(name);
  suspendCurrent();
  if (!library) directoryPrefix(scanState.currentName.c_str(), place.path);
  if (place.path.append(name.c_str())) {
    place.found = includeFileFound(place.path.c_str());
    if (place.found) {
      directive.resolvedFor = DirectiveLine::kAssemblerFound;
      directive.foundAt = place.path.c_str();
    }
    followInclude(place);
  }
  return true;
}

// One step: resume the file on top of the stack after the lines already read, and go on to the
// next include to follow or to the file's end.
static void scanStep(bool assembler) {
  ScanState& state = scanState;
  LineCount resumeAt = 0;
  const IncludeStack& stack = state.includeStack;
  IndexedFile* known = stack.count > 0 ? stack.entries[stack.count - 1].file : nullptr;
  uint64_t knownIndex = stack.count > 0 ? stack.entries[stack.count - 1].fileIndex : 0;
  if (!popInclude(state.currentName, resumeAt)) return;  // in capitals
  state.assembler = assembler;
  state.linesRead = resumeAt;
  showProgress(resumeAt, false);
  IncludeIndexScope scope;  // the save's, or one for this step alone
  IncludeIndex& index = scope.index();
  IndexedFile* file = known != nullptr && knownIndex == index.serial()
                          ? known
                          : index.file(state.currentName.c_str());
  if (file == nullptr) return;  // dropped without a message
  state.currentFile = file;
  state.currentIndex = index.serial();
  const char* name = state.currentName.c_str();
  auto next = std::upper_bound(
      file->directives.begin(), file->directives.end(), resumeAt,
      [](LineCount line, const DirectiveLine& directive) { return line < directive.line; });
  std::size_t at = static_cast<std::size_t>(next - file->directives.begin());
  for (;;) {
    while (at < file->directives.size()) {
      DirectiveLine& directive = file->directives[at++];
      if (directive.line <= resumeAt) continue;  // cut just now, but read before
      state.linesRead = directive.line;
      if (assembler ? followAsmLine(directive) : followCLine(index, directive)) {
        showProgress(directive.line - 1, false);
        return;
      }
    }
    if (file->complete) break;
    // Every line cut so far has been read past: the scan is that far while the file is read on.
    if (file->lines > resumeAt) showProgress(file->lines - 1, false);
    index.indexMore(*file, name);
  }
  // A file shorter than its resume point (changed meanwhile) ends there.
  if (file->lines > resumeAt) {
    state.linesRead = file->lines;
    showProgress(file->lines - 1, false);
  }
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
  output.text(head.c_str());
  state.output = &output;
  state.status = &status;
  state.sourceName = sourceName;
  state.includeStack.count = 0;
  pushInclude(sourceName, 0);
  if (!isSourceKind(kind)) return;
  readIncludeDirectories(kind == KindAsm ? "" : includeOptions(kind), state.includeDirectories);
  state.directoriesIndex = 0;
  IncludeIndexScope scope;  // for this rule, unless the save keeps one for all its rules
  scope.index().beginRule();
  void (*step)() = kind == KindAsm ? scanAsmStep : scanCStep;
  while (state.includeStack.count > 0 && output.error() == dos::kOk) step();
}

void resetIncludeScanner() { scanState = ScanState{}; }
