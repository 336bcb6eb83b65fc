// The makefile reader over any makefile: the Program List keeps its bounds and its counters, no
// entry or value spans lines, reading the same file again gives the same project, and the look
// for a foreign makefile agrees with the reading and leaves the project alone.

#include <string>
#include <vector>

#include "config/makefile_reader.h"
#include "config/program_entries.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "fuzz_targets.h"

namespace {

bool oneLine(const char* text) {
  return std::string(text).find_first_of("\r\n") == std::string::npos;
}

// The project as read: the values the reader sets, then the list in order.
std::vector<std::string> projectTexts() {
  std::vector<std::string> texts;
  for (const FixedText<127>* field :
       {&settings.projectname, &settings.makefilename, &settings.linkersystem, &settings.c_option_d,
        &settings.cpp_option_d, &settings.asm_option_d, &settings.c_option_r,
        &settings.cpp_option_r, &settings.asm_option_r}) {
    texts.emplace_back(field->c_str());
  }
  texts.push_back(std::to_string(settings.debug));
  for (int16_t index = 0; index < settings.programcount && index < kProgramListSize; ++index) {
    texts.emplace_back(programList.entries[index].c_str());
  }
  return texts;
}

void readFresh() {
  settings = ProjectSettings{};
  programList = ProgramList{};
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

}  // namespace

void fuzzMakefileReader(const uint8_t* data, std::size_t size) {
  FuzzDrive drive;
  drive.write("MAKEFILE", std::string(reinterpret_cast<const char*>(data), size));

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
}
