// The makefile reader over any makefile: the Program List keeps its bounds and its counters, no
// entry or value spans lines, reading the same file again gives the same project, the look for
// a foreign makefile agrees with the reading and leaves the project alone, a save writes nothing
// outside the start directory, and a project that the save writes reads back as it was and is
// saved again byte for byte.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "config/entry_names.h"
#include "config/file_kinds.h"
#include "config/makefile_format.h"
#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "fuzz_targets.h"
#include "generate/save_build_files.h"
#include "generate/save_status.h"
#include "platform/dos.h"

namespace {

// A save that replaces any makefile, skips every missing include file and shows nothing.
class QuietSaveStatus : public SaveStatus {
 public:
  bool mayReplaceMakefile(const char*) override { return true; }
  void stepStarted(SaveStep) override {}
  void stepFinished(SaveStep) override {}
  bool skipMissingFile(const MissingInclude&) override { return true; }
  void showScanProgress(const ScanProgress&) override {}
};

bool oneLine(const char* text) {
  return std::string(text).find_first_of("\r\n") == std::string::npos;
}

// The project as read: the values the reader sets, then the list in order. For a save: without
// the link system, which is read but never written, and with the libraries after the other
// entries, as the makefile lists them (OBJS, then LIBS).
std::vector<std::string> projectTexts(bool asSaved = false) {
  std::vector<std::string> texts;
  for (const FixedText<127>* field :
       {&settings.projectname, &settings.makefilename, &settings.c_option_d, &settings.cpp_option_d,
        &settings.asm_option_d, &settings.c_option_r, &settings.cpp_option_r,
        &settings.asm_option_r}) {
    texts.emplace_back(field->c_str());
  }
  if (!asSaved) texts.emplace_back(settings.linkersystem.c_str());
  texts.push_back(std::to_string(settings.debug));
  std::vector<std::string> libraries;
  for (int16_t index = 0; index < settings.programcount && index < kProgramListSize; ++index) {
    const char* entry = programList.entries[index].c_str();
    (asSaved && fileKindOf(entry) == KindLib ? libraries : texts).emplace_back(entry);
  }
  texts.insert(texts.end(), libraries.begin(), libraries.end());
  return texts;
}

void readFresh() {
  resetSettings();
  resetProgramEntries();
  readMakefile("makefile");
}

void checkProgramList() {
  const int16_t count = settings.programcount;
  fuzzCheck(count >= 0 && count <= kProgramListSize, "program count " + std::to_string(count));
  int16_t recount[6] = {};
  for (int16_t index = 0; index < count; ++index) {
    const char* entry = programList.entries[index].c_str();
    fuzzCheck(oneLine(entry), "an entry holds a line end: " + std::string(entry));
    ++recount[fileKindOf(entry)];
  }
  int total = 0;
  for (int kind = 0; kind < 6; ++kind) {
    fuzzCheck(settings.kindcount[kind] == recount[kind],
              "kind " + std::to_string(kind) + " counted " +
                  std::to_string(settings.kindcount[kind]) + ", recounted " +
                  std::to_string(recount[kind]));
    total += settings.kindcount[kind];
  }
  fuzzCheck(total == count, "the kind counters add up to " + std::to_string(total) + " of " +
                                std::to_string(count));
}

// An entry that the makefile can hold as it is: a name the reader takes whole as one word (a
// letter, digit, '_' or '$' first, then no blank, quote or mark of the reader's but a drive's
// colon), of a kind that the save writes. A `$` is written doubled, so it may stand anywhere.
bool writableEntry(const char* entry) {
  const std::string name = entry;
  if (name.empty() || fileKindOf(entry) == KindUnknown) return false;
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (!std::isalnum(first) && first != '_' && first != '$') return false;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(name[at]);
    if (c <= ' ' || c >= 0x7F || std::strchr("\";[]#=&<>|", c) != nullptr) return false;
    if (c == ':' && at != 1) return false;
  }
  return true;
}

// An OBJ entry and a source's object are listed alike in OBJS, and a rule read back gives its
// source the first entry of its object's name: an OBJ entry before a source whose object it
// names comes back in the source's place, and the source in its own. The makefile cannot tell
// which was which.
bool objectEntryBeforeItsSource() {
  std::vector<std::string> objects;  // the OBJ entries met so far
  for (int16_t index = 0; index < settings.programcount; ++index) {
    const char* entry = programList.entries[index].c_str();
    const FileKind kind = fileKindOf(entry);
    if (kind == KindObj) objects.emplace_back(entry);
    if (!isSourceKind(kind)) continue;
    FixedText<127> object;
    replaceExtension(object, entry, fileKindNames[KindObj]);
    if (std::find(objects.begin(), objects.end(), object.c_str()) != objects.end()) return true;
  }
  return false;
}

// The start directory lies two below the drive's root, and files a save must never touch lie
// around it: a save that wrote anywhere else (a project name such as ..\..\PWNED, \GAME\KEEP
// or C:KEEP) would change what is there.
constexpr char kStartDirectory[] = "GAME/SRC";
constexpr const char* kPlanted[] = {"PWNED.lnk", "GAME/PWNED.lnk", "GAME/KEEP.lnk",
                                    "GAME/OTHER/makefile", "GAME/OTHER/KEEP.lnk"};
constexpr char kBatchFile[] = "BUILD.BAT";

void plantOutside(const FuzzDrive& drive) {
  for (const char* name : kPlanted) drive.write(name, "kept\r\n");
}

using Entries = std::map<std::string, std::string>;

// The paths whose entries differ between two looks.
std::string differences(const Entries& before, const Entries& after) {
  std::string found;
  for (const auto& [path, content] : before) {
    const auto now = after.find(path);
    if (now == after.end()) found += " " + path + " (gone)";
    else if (now->second != content) found += " " + path + " (changed)";
  }
  for (const auto& entry : after) {
    if (before.count(entry.first) == 0) found += " " + entry.first + " (new)";
  }
  return found;
}

// Saves the project as loaded, with a batch file, into the start directory; nothing outside
// it may change, whatever the save made of the project.
SaveOutcome saveOutsideUnchanged(const FuzzDrive& drive) {
  const Entries before = drive.outsideStart();
  settings.batchfilename.assign(kBatchFile);
  FixedText<260> directory;
  dos::currentDirectory(directory);
  QuietSaveStatus status;
  const SaveResult saved = saveBuildFiles(dos::currentDrive(), directory.c_str(), status);
  const std::string changed = differences(before, drive.outsideStart());
  fuzzCheck(changed.empty(), "a save of the project [" + std::string(settings.projectname.c_str()) +
                                 "] changed what lies outside the start directory:" + changed);
  return saved.outcome;
}

// The project saved and read back again is the project, and saved again gives the same bytes
// in every file: for every project that the save writes (a name it takes) and whose entries
// the makefile can hold, in their order.
void checkRoundTrip(const FuzzDrive& drive) {
  std::vector<std::string> first = projectTexts(true);
  // An option comes back as its written form reads.
  for (std::size_t option = 2; option < 8; ++option) {
    MakefileValue written;
    doubleDollars(first[option].c_str(), written);
    FixedText<127> read;
    undoubleDollars(written.c_str(), read);
    first[option] = read.c_str();
  }
  bool writable = true;
  for (int16_t index = 0; index < settings.programcount; ++index) {
    writable = writable && writableEntry(programList.entries[index].c_str());
  }
  writable = writable && !objectEntryBeforeItsSource();
  if (saveOutsideUnchanged(drive) != Saved || !writable) return;
  const Entries saved = drive.insideStart();

  readFresh();
  const std::vector<std::string> again = projectTexts(true);
  std::string changed;
  for (std::size_t at = 0; at < first.size() || at < again.size(); ++at) {
    const std::string before = at < first.size() ? first[at] : "(none)";
    const std::string after = at < again.size() ? again[at] : "(none)";
    if (before != after) changed += " [" + before + "] became [" + after + "]";
  }
  fuzzCheck(changed.empty(), "saved and read back, the project changed:" + changed);

  fuzzCheck(saveOutsideUnchanged(drive) == Saved, "the project read back cannot be saved again");
  changed = differences(saved, drive.insideStart());
  fuzzCheck(changed.empty(), "read back and saved again, the start directory changed:" + changed);
}

}  // namespace

void fuzzMakefileReader(const uint8_t* data, std::size_t size) {
  FuzzDrive drive(kStartDirectory);
  plantOutside(drive);
  drive.write(std::string(kStartDirectory) + "/MAKEFILE",
              std::string(reinterpret_cast<const char*>(data), size));

  readFresh();
  checkProgramList();
  const std::vector<std::string> first = projectTexts();
  for (const std::string& text : first) {
    // The save writes each of these back on a line of its own.
    fuzzCheck(oneLine(text.c_str()), "a value holds a line end: " + text);
  }

  readFresh();
  fuzzCheck(projectTexts() == first, "the same makefile reads differently the second time");

  // The save asks whether the makefile is its own while the project to be saved is loaded: the
  // look must leave the project as it is.
  const bool foreign = isForeignMakefile("makefile");
  fuzzCheck(projectTexts() == first, "looking whether the makefile is foreign changed the project");
  fuzzCheck(!(foreign && size == 0), "an empty makefile counts as foreign");
  fuzzCheck(!(foreign && !settings.projectname.empty()),
            "a makefile that names its project counts as foreign");

  checkRoundTrip(drive);
}
