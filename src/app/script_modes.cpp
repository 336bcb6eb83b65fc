#include "app/script_modes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/script_progress.h"
#include "app/startup.h"
#include "config/file_kinds.h"
#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/project_name.h"
#include "config/settings.h"
#include "generate/build_file_texts.h"
#include "generate/dependency_rules.h"
#include "generate/dosbox_config.h"
#include "generate/save_build_files.h"
#include "project/program_list_operations.h"

namespace {

// The project as the interactive tool would open it; false, having said why, when it has no
// name to save under, or no makefile name (a trpsx.ini without makefilename, and no MAKEFILE).
bool openProject(const dos::CommandLine& commandLine) {
  const char* arguments[2] = {commandLine.argument[0].c_str(), commandLine.argument[1].c_str()};
  loadProject(commandLine.count, arguments);
  for (int16_t i = 0; i < refusedEntries.count && i < RefusedEntries::kKept; ++i) {
    std::fprintf(stderr, "trelvan: %s: \"%s\" holds a blank: no DOS name; left out\n",
                 settings.makefilename.c_str(), refusedEntries.names[i].c_str());
  }
  if (refusedEntries.count > RefusedEntries::kKept) {
    std::fprintf(stderr, "trelvan: %s: %d more entries that hold a blank; left out\n",
                 settings.makefilename.c_str(), refusedEntries.count - RefusedEntries::kKept);
  }
  if (settings.makefilename.empty()) {
    std::fprintf(stderr,
                 "trelvan: the makefile has no name: trpsx.ini has no makefilename; give "
                 "MAKEFILE\n");
    return false;
  }
  if (!settings.projectname.empty()) return true;
  const char* makefile = settings.makefilename.c_str();
  std::fprintf(stderr,
               "trelvan: the project has no name: %s %s, and trpsx.ini has no projectname\n",
               makefile, dos::fileExists(makefile) ? "has no PROJ line" : "is not found");
  return false;
}

void reportBadProjectName(const char* name, const char* fault) {
  std::fprintf(stderr, "trelvan: the project name %s is no DOS name: %s; nothing was written\n",
               name, fault);
}

// An entry that no build file takes would be left out without a word.
void warnOfEntriesNotBuilt() {
  for (int16_t i = 0; i < settings.programcount; ++i) {
    const char* entry = programList.entries[i].c_str();
    if (fileKindOf(entry) != KindUnknown) continue;
    std::fprintf(
        stderr, "trelvan: %s: not a C, C++, assembler, object or library file; not built\n", entry);
  }
}

// The file's bytes through the DOS view of the start directory; kFileNotFound when it is not
// there.
int readWholeFile(const char* name, std::string& bytes) {
  bytes.clear();
  dos::File file;
  int error = dos::openRead(name, file);
  if (error != dos::kOk) return error;
  char block[16384];
  int32_t count;
  while ((count = dos::readBytes(file, block, sizeof block)) > 0) bytes.append(block, count);
  int closed = dos::close(file);
  if (count < 0) return dos::kReadFault;
  return closed;
}

bool isMissing(int error) { return error == dos::kFileNotFound || error == dos::kPathNotFound; }

// The same text but for the carriage returns: what git makes of the files when it is told to
// keep text files with LF line ends.
bool differOnlyInLineEnds(const std::string& onDisk, const std::string& built) {
  std::string a = onDisk;
  std::string b = built;
  a.erase(std::remove(a.begin(), a.end(), '\r'), a.end());
  b.erase(std::remove(b.begin(), b.end(), '\r'), b.end());
  return a == b;
}

// A file that a save would have to write but would refuse (a link that leads outside, a FIFO, a
// read-only file) is named with the reason, as --save would name it: advice to save would only
// fail.
bool saveWouldRefuse(const char* name) {
  if (dos::checkTextTarget(name) == dos::kOk) return false;
  std::fprintf(stderr, "trelvan: %s cannot be written: %s; a save would replace no file\n", name,
               dos::lastErrorText());
  return true;
}

// The command to run, as a shell takes it: an argument with a blank or a quote is quoted. A
// foreign makefile is replaced only when forced, so the advice says so.
std::string saveCommand(const char* makefileArgument, bool force) {
  std::string command = force ? "trelvan --save --force" : "trelvan --save";
  if (makefileArgument == nullptr) return command;
  std::string argument = makefileArgument;
  if (argument.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                 "0123456789_.,/:=+-@%") != std::string::npos) {
    std::string quoted = "'";
    for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    argument = quoted + "'";
  }
  if (argument[0] == '-') command += " --";
  return command + " " + argument;
}

}  // namespace

int runSaveMode(const dos::CommandLine& commandLine, bool force) {
  if (!openProject(commandLine)) return kExitFailure;
  warnOfEntriesNotBuilt();
  dos::removeTemporariesOnSignals();
  ScriptSaveStatus status(force);
  SaveResult result =
      saveBuildFiles(startPlace.startDrive, startPlace.startDirectory.c_str(), status);
  switch (result.outcome) {
    case Saved:
      return kExitSuccess;
    case Declined:
      std::fprintf(stderr,
                   "trelvan: %s was not written by TRELVAN; it is kept, nothing was written "
                   "(--force replaces it)\n",
                   settings.makefilename.c_str());
      return kExitFailure;
    case CannotEnter:
      std::fprintf(stderr, "trelvan: the start directory %s cannot be entered: %s\n",
                   result.failedName.c_str(), result.reason.c_str());
      return kExitFailure;
    case CannotWrite:
      std::fprintf(stderr, "trelvan: %s cannot be written: %s; no file was replaced\n",
                   result.failedName.c_str(), result.reason.c_str());
      return kExitFailure;
    case BadProjectName:
      reportBadProjectName(result.failedName.c_str(), result.reason.c_str());
      return kExitFailure;
  }
  return kExitFailure;
}

int runDosboxMode(const dos::CommandLine& commandLine) {
  if (!openProject(commandLine)) return kExitFailure;
  DosboxSetup setup;
  setup.drives = dos::mountedDrives();
  setup.startDirectory = startPlace.startDirectory.c_str();
  setup.projectName = settings.projectname.c_str();
  setup.makefileName = settings.makefilename.c_str();
  setup.batchFileName = settings.batchfilename.c_str();
  std::string text;
  std::string error;
  if (!dosboxConfiguration(setup, text, error)) {
    std::fprintf(stderr, "trelvan: %s\n", error.c_str());
    return kExitFailure;
  }
  // What the build will look for: the system libraries the linker file names, and the files a
  // save writes.
  dos::FindData found;
  if (dos::findFirst("C:\\PSX\\LIB", dos::kDirectory, found) != dos::kOk ||
      (found.attributes & dos::kDirectory) == 0) {
    std::fputs("trelvan: the linker file reads c:\\psx\\lib; no such directory on C:\n", stderr);
  }
  for (const std::string& name : {setup.makefileName, setup.batchFileName}) {
    if (!name.empty() && !dos::fileExists(name.c_str())) {
      std::fprintf(stderr, "trelvan: %s is not there yet: trelvan --save writes it\n",
                   name.c_str());
    }
  }
  std::fputs(text.c_str(), stdout);
  return kExitSuccess;
}

int runCheckMode(const dos::CommandLine& commandLine, const char* makefileArgument) {
  if (!openProject(commandLine)) return kExitFailure;
  // The files a save would write are named after the project: a name that could lead anywhere
  // is refused before any file is read for the comparison.
  if (const char* fault = projectNameFault(settings.projectname.c_str())) {
    reportBadProjectName(settings.projectname.c_str(), fault);
    return kExitFailure;
  }
  warnOfEntriesNotBuilt();
  ScriptSaveStatus status(false);  // nothing is replaced
  BuildFileTexts built;
  bool complete = buildFileTexts(built, status);
  if (!complete) {
    std::fprintf(stderr, "trelvan: %s cannot be built: %s\n", built.failedName.c_str(),
                 built.reason.c_str());
    return kExitFailure;
  }
  int outOfDate = 0;
  bool foreign = false;
  bool lineEnds = false;
  bool refused = false;
  for (int16_t i = 0; i < built.count; ++i) {
    const BuildFileText& file = built.files[i];
    // A save killed on the way (kill -9) may have left a mixed set; the next save mends it.
    std::vector<std::string> leftovers;
    dos::findLeftovers(file.name.c_str(), leftovers);
    for (const std::string& leftover : leftovers) {
      std::printf("%s: %s was left by a save that did not end\n", file.name.c_str(),
                  leftover.c_str());
      ++outOfDate;
    }
    std::string onDisk;
    int error = readWholeFile(file.name.c_str(), onDisk);
    if (isMissing(error)) {
      // A FIFO or a link that leads nowhere is no file to DOS, but is there.
      if (saveWouldRefuse(file.name.c_str())) {
        refused = true;
        continue;
      }
      std::printf("%s: missing\n", file.name.c_str());
      ++outOfDate;
      continue;
    }
    if (error != dos::kOk) {
      std::fprintf(stderr, "trelvan: %s cannot be read: %s\n", file.name.c_str(),
                   dos::lastErrorText());
      return kExitFailure;
    }
    if (onDisk == file.bytes) continue;
    if (saveWouldRefuse(file.name.c_str())) {
      refused = true;
      continue;
    }
    ++outOfDate;
    // The makefile comes first, and only it holds dependency rules; a foreign one has none of
    // the tool's.
    if (i == 0 && isForeignMakefile(file.name.c_str())) {
      std::printf("%s: not written by TRELVAN\n", file.name.c_str());
      foreign = true;
      continue;
    }
    if (differOnlyInLineEnds(onDisk, file.bytes)) {
      std::printf("%s: out of date: its lines do not end in CR LF\n", file.name.c_str());
      lineEnds = true;
      continue;
    }
    std::printf("%s: out of date\n", file.name.c_str());
    if (i != 0) continue;
    for (const std::string& change : describeRuleChanges(onDisk, file.bytes)) {
      std::printf("  %s\n", change.c_str());
    }
  }
  if (refused) return kExitFailure;
  if (outOfDate == 0) return kExitSuccess;
  std::printf("Run %s to bring them up to date.\n", saveCommand(makefileArgument, foreign).c_str());
  if (lineEnds) {
    std::printf("If git changes their line ends, mark them -text in .gitattributes.\n");
  }
  return kExitOutOfDate;
}
