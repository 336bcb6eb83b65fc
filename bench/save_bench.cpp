// The whole save (makefile with its include scan, linker command file, batch file) of generated
// projects, side by side in one process with gcc -MM, makedepend and the read-once floor: a loop
// that opens, reads and closes once each every file that the save read (with POSIX calls, so
// that it measures the files and not the DOS layer): the sources and headers, and the block of
// the old makefile that the save reads to see whose it is. A second floor also writes what a
// save that changes the build files must write and cannot do with less: the three files, each to
// a temporary synced and renamed over its file, and the directory synced once (in a directory of
// their own, so that the project's directory stays as the saves left it).
//
// The save is timed twice a round. The plain save changes nothing: its files come out as they
// are, so it writes nothing and leaves the directory, and the listing kept of it, as they were.
// The save that rewrites saves a twin of the project (the same files in a directory beside it)
// with settings that change each round (the build mode, the result viewer and the order of the
// last two sources), so that each of its three files differs from the one there and is
// replaced; it is set against the floor with the writes. The contenders are run one after
// another, round after round, so that a change in the machine's load falls on all of them, and
// each starts with nothing of another's waiting to be written back (sync(), untimed): a save's
// fsync would otherwise also write what gcc and makedepend had just written. Every round gives
// the ratios, printed as their minimum, median and maximum. The targets (met by the median):
// save / floor at most 2 with the files in the cache, makedepend / save at least 3, gcc / save
// at least 100; save / floor with the writes, and the save that rewrites / floor with the writes,
// are held to the first target as well. A third save a round, of the project again, is made as
// the first of a run would be, with no list of what a save before it read (the listings of the
// DOS layer kept): it reads ahead what the makefile there lists. The processor time of the save
// (all its threads, user and system) is printed beside the floor's, which reads on one thread,
// since a save that shares its work among threads takes more of it than its time shows.
//
// Two projects: 250 sources with 400 headers in 8 levels, and 250 sources with 5,000 headers in
// 10 levels. A third, 20 sources whose headers each include two of the next level, 20 levels
// deep, shows that a rule lists each header once however many the rule reaches: its save's time
// and its makefile's size are printed.
//
//   build/save_bench [rounds [directory]]
//   build/save_bench --saves N [small|large|fanout]     only N saves, for strace -c -f: the
//                                                        first writes the files, the others
//                                                        change nothing
//   build/save_bench --rewrites N [small|large|fanout]  the same, each save with the other
//                                                        settings, so that each rewrites the files
//   build/save_bench --first-saves N [small|large|fanout]  as --saves, each save as the first
//                                                        of a run (no list of the files read
//                                                        by a save before; listings kept)
//
// With a directory, the makefile of each project is copied there (makefile.small,
// makefile.large, makefile.fanout), so that the output of two builds can be compared byte for
// byte.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/program_list_record.h"
#include "config/settings.h"
#include "dos_listing_cache.h"
#include "generate/include_index.h"
#include "generate/save_build_files.h"
#include "platform/dos.h"
#include "project/program_list_operations.h"
#include "save_screen/screen_save_status.h"

namespace {

// A save as Alt+S makes it, the progress on the screen, any makefile replaced.
class ReplacingScreenStatus : public ScreenSaveStatus {
 public:
  bool mayReplaceMakefile(const char*) override { return true; }
};

struct Shape {
  const char* key;  // as --saves names it
  int cSources;
  int cppSources;
  int asmSources;
  int levels;           // headers nest this deep
  int headersPerLevel;  // C headers
  int incPerLevel;      // assembler include files
  int sourceLines;
  int includesPerSource;
  int stride;  // sources next to each other start this many headers apart
};

constexpr Shape kSmall{"small", 100, 100, 50, 8, 45, 5, 2000, 20, 1};
constexpr Shape kLarge{"large", 100, 100, 50, 10, 495, 5, 2000, 20, 2};

// Fan-out: every header of a level includes two of the next, so that a source reaches every
// header of the deeper levels along very many paths.
constexpr int kFanSources = 20;
constexpr int kFanLevels = 20;
constexpr int kFanWidth = 64;  // headers per level

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The processor time of the whole process, all its threads, in user and system mode together.
double processSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A contender's time, and the processor time it took: more than the time when threads share the
// work, which a save may do and the floor does not.
struct Timing {
  double seconds = 0;
  double processorSeconds = 0;
};

class Stopwatch {
 public:
  Timing read() const { return Timing{secondsSince(start_), processSeconds() - processorStart_}; }

 private:
  Clock::time_point start_ = Clock::now();
  double processorStart_ = processSeconds();
};

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string headerName(int level, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "h%d_%03d.h", level, index);
  return name;
}

std::string incName(int level, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "i%d_%d.inc", level, index);
  return name;
}

// Each C header includes two of the next level, neighbours of its own index, so that a header
// of level 0 reaches a few dozen others; include files form chains.
void writeHeaders(const std::filesystem::path& dir, const Shape& shape) {
  for (int level = 0; level < shape.levels; ++level) {
    bool deeper = level + 1 < shape.levels;
    for (int i = 0; i < shape.headersPerLevel; ++i) {
      std::ostringstream text;
      text << "#ifndef H" << level << "_" << i << "\n#define H" << level << "_" << i << "\n\n";
      for (int line = 0; line < 24; ++line) {
        if (deeper && line == 4) {
          text << "#include \"" << headerName(level + 1, i) << "\"\n";
        } else if (deeper && line == 14) {
          text << "#include \"" << headerName(level + 1, (i + 1) % shape.headersPerLevel) << "\"\n";
        } else {
          text << "extern int value_" << level << "_" << i << "_" << line << "(int x, int y);\n";
        }
      }
      text << "\n#endif\n";
      writeFile(dir / headerName(level, i), text.str());
    }
    for (int i = 0; i < shape.incPerLevel; ++i) {
      std::ostringstream text;
      for (int line = 0; line < 24; ++line) {
        if (deeper && line == 8) {
          text << "\tinclude " << incName(level + 1, i) << "\n";
        } else {
          text << "VALUE_" << level << "_" << i << "_" << line << "\tequ\t$" << line * 16 << "\n";
        }
      }
      writeFile(dir / incName(level, i), text.str());
    }
  }
}

std::string sourceText(const Shape& shape, int number, bool assembler) {
  std::ostringstream text;
  unsigned seed = 2654435761u * static_cast<unsigned>(number + 1);
  int spacing = shape.sourceLines / shape.includesPerSource;
  for (int line = 0; line < shape.sourceLines; ++line) {
    if (line % spacing == spacing / 2) {
      seed = seed * 1103515245u + 12345u;
      if (assembler) {
        text << "\tinclude " << incName(0, static_cast<int>(seed >> 16) % shape.incPerLevel)
             << "\n";
      } else {
        int index =
            (number * shape.stride + static_cast<int>(seed >> 16) % 6) % shape.headersPerLevel;
        text << "#include \"" << headerName(static_cast<int>(seed >> 8) % 3, index) << "\"\n";
      }
    } else if (assembler) {
      text << "\taddiu\tt" << line % 8 << ",t" << (line + 1) % 8 << "," << line << "\n";
    } else {
      text << "static int step_" << line << "(int x) { return x * " << line << " + 1; }\n";
    }
  }
  return text.str();
}

struct Project {
  std::string title;
  std::filesystem::path dir;     // holds the sources: drive C:'s directory of the same name
  std::filesystem::path output;  // where gcc, makedepend and the writing floor write
  std::string dosDirectory;
  bool alternate = false;           // saved last with the alternate settings
  std::vector<std::string> cFiles;  // host names, for gcc
  std::vector<std::string> cppFiles;
  std::vector<std::string> listNames;  // as the Program List holds them
};

void addSource(Project& project, const std::string& name, const std::string& text) {
  writeFile(project.dir / name, text);
  std::string extension = name.substr(name.rfind('.'));
  if (extension == ".c") project.cFiles.push_back(name);
  if (extension == ".cpp") project.cppFiles.push_back(name);
  std::string listName = name;
  std::transform(listName.begin(), listName.end(), listName.begin(), ::toupper);
  project.listNames.push_back(listName);
}

Project emptyProject(const std::filesystem::path& root, const std::string& name) {
  Project project;
  project.dir = root / name;
  project.output = root.string() + "-" + name;
  std::filesystem::create_directories(project.dir);
  std::filesystem::create_directories(project.output);
  project.dosDirectory = "C:\\" + name;
  std::transform(project.dosDirectory.begin(), project.dosDirectory.end(),
                 project.dosDirectory.begin(), ::toupper);
  return project;
}

Project generateProject(const std::filesystem::path& root, const Shape& shape,
                        const std::string& name) {
  Project project = emptyProject(root, name);
  char title[160];
  std::snprintf(title, sizeof title,
                "%d sources (%d C, %d C++, %d assembler) of %d lines, %d headers in %d levels",
                shape.cSources + shape.cppSources + shape.asmSources, shape.cSources,
                shape.cppSources, shape.asmSources, shape.sourceLines,
                shape.levels * (shape.headersPerLevel + shape.incPerLevel), shape.levels);
  project.title = title;
  writeHeaders(project.dir, shape);
  int sources = shape.cSources + shape.cppSources + shape.asmSources;
  for (int i = 0; i < sources; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "s%03d", i);
    bool assembler = i >= shape.cSources + shape.cppSources;
    const char* extension = i < shape.cSources ? ".c" : !assembler ? ".cpp" : ".asm";
    addSource(project, std::string(base) + extension, sourceText(shape, i, assembler));
  }
  return project;
}

std::string fanHeaderName(int level, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "f%02d_%02d.h", level, index);
  return name;
}

Project generateFanOut(const std::filesystem::path& root) {
  Project project = emptyProject(root, "fanout");
  project.title = std::to_string(kFanSources) + " sources, every header including 2 of the next " +
                  "level, " + std::to_string(kFanLevels) + " levels of " +
                  std::to_string(kFanWidth) + " headers";
  for (int level = 0; level < kFanLevels; ++level) {
    for (int i = 0; i < kFanWidth; ++i) {
      std::string text = "int f" + std::to_string(level) + "_" + std::to_string(i) + ";\n";
      if (level + 1 < kFanLevels) {
        text += "#include \"" + fanHeaderName(level + 1, 2 * i % kFanWidth) + "\"\n";
        text += "#include \"" + fanHeaderName(level + 1, (2 * i + 1) % kFanWidth) + "\"\n";
      }
      writeFile(project.dir / fanHeaderName(level, i), text);
    }
  }
  for (int i = 0; i < kFanSources; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "fan%02d.c", i);
    addSource(
        project, name,
        "#include \"" + fanHeaderName(0, i % kFanWidth) + "\"\nint main(void) { return 0; }\n");
  }
  return project;
}

// The project's settings, or the alternate ones, with which each of the three build files comes
// out otherwise: the debug build mode (the makefile), another result viewer (the batch file),
// the last two sources swapped (the order of the linker file's objects).
void setUpSettings(const Project& project, bool alternate) {
  settings = ProjectSettings();
  settings.projectname.assign("bench");
  settings.makefilename.assign("makefile");
  settings.batchfilename.assign("bench.bat");
  settings.resultviewer.assign(alternate ? "w" : "q");
  settings.resultmake = 1;
  settings.c_compiler.assign("ccpsx");
  settings.cpp_compiler.assign("ccpsx");
  settings.asm_compiler.assign("aspsx");
  settings.c_option_r.assign("-O1");
  settings.cpp_option_r.assign("-O1");
  settings.c_option_d.assign("-O1 -D");
  settings.cpp_option_d.assign("-O1 -D");
  settings.debug = alternate ? 1 : 0;
  settingsState.banner.count = 0;
  settings.programcount = 0;
  for (const std::string& name : project.listNames) {
    programList.entries[settings.programcount++].assign(name.c_str());
  }
  if (alternate && settings.programcount >= 2) {
    std::swap(programList.entries[settings.programcount - 1],
              programList.entries[settings.programcount - 2]);
  }
}

// Which file each build file is: a file that is replaced is another one.
std::vector<ino_t> buildFileInodes(const Project& project) {
  std::vector<ino_t> inodes;
  for (const char* name : {"makefile", "bench.lnk", "bench.bat"}) {
    struct stat status {};
    inodes.push_back(stat((project.dir / name).c_str(), &status) == 0 ? status.st_ino : 0);
  }
  return inodes;
}

enum class Expect { kAnything, kNoChange, kRewrite };

// A save with the project's settings or the alternate ones; the run stops when the build files
// were not all left alone or all replaced as expected, since the time would then be that of
// another kind of save.
Timing timeSave(Project& project, bool alternate, Expect expect = Expect::kAnything) {
  setUpSettings(project, alternate);
  const std::vector<ino_t> before = buildFileInodes(project);
  Stopwatch stopwatch;
  ReplacingScreenStatus status;
  SaveResult result = saveBuildFiles(3, project.dosDirectory.c_str(), status);
  Timing timing = stopwatch.read();
  if (result.outcome != Saved) {
    std::fprintf(stderr, "the save of %s failed\n", project.dosDirectory.c_str());
    std::exit(1);
  }
  project.alternate = alternate;
  const std::vector<ino_t> after = buildFileInodes(project);
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool replaced = after[i] != before[i];
    if ((expect == Expect::kNoChange && replaced) || (expect == Expect::kRewrite && !replaced)) {
      std::fprintf(stderr, "the save of %s %s build file %zu\n", project.dosDirectory.c_str(),
                   replaced ? "replaced" : "did not replace", i + 1);
      std::exit(1);
    }
  }
  return timing;
}

// The save that changes nothing, and the one that rewrites: with the other settings.
Timing timeUnchangedSave(Project& project) {
  return timeSave(project, project.alternate, Expect::kNoChange);
}
Timing timeRewritingSave(Project& project) {
  return timeSave(project, !project.alternate, Expect::kRewrite);
}

// The time of a shell command in the project's directory; negative when it failed.
double timeCommand(const Project& project, const std::string& command) {
  std::string inDirectory = "cd '" + project.dir.string() + "' && " + command;
  Clock::time_point start = Clock::now();
  int status = std::system(inDirectory.c_str());
  double seconds = secondsSince(start);
  return status == 0 ? seconds : -1;
}

std::string sourceList(const std::vector<std::string>& names, std::size_t from = 0,
                       std::size_t count = SIZE_MAX) {
  std::string list;
  for (std::size_t i = from; i < names.size() && i - from < count; ++i) list += " " + names[i];
  return list;
}

std::string outputFile(const Project& project, const char* name) {
  return " > '" + (project.output / name).string() + "'";
}

double timeGcc(const Project& project) {
  double seconds = timeCommand(
      project, "gcc -MM" + sourceList(project.cFiles) + outputFile(project, "gcc_c.d") +
                   " && g++ -MM" + sourceList(project.cppFiles) + outputFile(project, "gcc_cpp.d"));
  if (seconds < 0) {
    std::fprintf(stderr, "gcc -MM failed\n");
    std::exit(1);
  }
  return seconds;
}

bool haveMakedepend() { return std::system("command -v makedepend >/dev/null 2>&1") == 0; }

// makedepend (Debian package xutils-dev) over the same sources, in batches: it stops at 2,048
// open files.
double timeMakedepend(const Project& project) {
  constexpr std::size_t kBatch = 60;
  std::vector<std::string> sources = project.cFiles;
  sources.insert(sources.end(), project.cppFiles.begin(), project.cppFiles.end());
  double seconds = 0;
  for (std::size_t from = 0; from < sources.size(); from += kBatch) {
    double batch = timeCommand(project, "makedepend -f- -I." + sourceList(sources, from, kBatch) +
                                            outputFile(project, "makedepend.d") + " 2>/dev/null");
    if (batch < 0) {
      std::fprintf(stderr, "makedepend failed\n");
      std::exit(1);
    }
    seconds += batch;
  }
  return seconds;
}

long peakResidentKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The files of every rule of the makefile just written: its source and the names it lists.
std::vector<std::vector<std::string>> filesOfRules(const Project& project) {
  std::ifstream in(project.dir / "makefile", std::ios::binary);
  std::vector<std::vector<std::string>> rules;
  std::string line;
  bool inRules = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("all :", 0) == 0) {
      inRules = true;
      continue;
    }
    if (!inRules || line.empty()) continue;
    if (line[0] == '.') break;  // the suffix rules follow the dependency rules
    std::istringstream words(line);
    std::string word;
    if (line[0] != '\t') {
      rules.emplace_back();
      words >> word >> word;  // the object and the colon
    }
    while (words >> word) {
      if (word != "&") rules.back().push_back(word);
    }
  }
  return rules;
}

std::vector<std::string> distinctFiles(const std::vector<std::vector<std::string>>& rules) {
  std::set<std::string> distinct;
  for (const std::vector<std::string>& rule : rules) distinct.insert(rule.begin(), rule.end());
  return std::vector<std::string>(distinct.begin(), distinct.end());
}

int openOrExit(const std::string& path, int flags) {
  int descriptor = open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return descriptor;
}

// Opens, reads and closes each file once, in blocks as large as the save reads; a block that
// comes back short ends the file, as it does for the save. Of the old makefile, the one block
// that the save reads to see whether it wrote it. Files are opened relative to a descriptor of
// their directory, as the save opens them, so that no path is walked from the root each time.
void readOnce(const Project& project, const std::vector<std::string>& files) {
  constexpr std::size_t kBlock = 131072;
  constexpr std::size_t kMakefileBlock = 16384;
  static std::vector<char> block(kBlock);
  int directory = openOrExit(project.dir.string(), O_RDONLY | O_DIRECTORY);
  auto openIn = [&](const std::string& name) {
    int descriptor = openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
      std::perror(name.c_str());
      std::exit(1);
    }
    return descriptor;
  };
  for (const std::string& name : files) {
    int descriptor = openIn(name);
    while (read(descriptor, block.data(), kBlock) == static_cast<ssize_t>(kBlock)) {
    }
    close(descriptor);
  }
  int makefile = openIn("makefile");
  if (read(makefile, block.data(), kMakefileBlock) < 0) std::exit(1);
  close(makefile);
  close(directory);
}

Timing timeFloor(const Project& project, const std::vector<std::string>& files) {
  Stopwatch stopwatch;
  readOnce(project, files);
  return stopwatch.read();
}

struct BuildFile {
  std::string name;
  std::string bytes;
};

// The build files as the save just wrote them.
std::vector<BuildFile> buildFilesOf(const Project& project) {
  std::vector<BuildFile> files;
  for (const char* name : {"makefile", "bench.lnk", "bench.bat"}) {
    std::ifstream in(project.dir / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.push_back(BuildFile{name, bytes.str()});
  }
  return files;
}

// The read-once floor, then the same build files written as durably as a save must: each to a
// temporary, synced, renamed over its file, and the directory synced once. They go to the
// directory beside the project, on the same file system, which leaves the project's directory
// as the saves left it.
Timing timeFloorWithWrites(const Project& project, const std::vector<std::string>& files,
                           const std::vector<BuildFile>& outputs) {
  std::string dir = project.output.string() + "/";
  Stopwatch stopwatch;
  readOnce(project, files);
  for (const BuildFile& file : outputs) {
    std::string temporary = dir + ".floor." + file.name;
    int descriptor = openOrExit(temporary, O_WRONLY | O_CREAT | O_EXCL);
    if (write(descriptor, file.bytes.data(), file.bytes.size()) !=
            static_cast<ssize_t>(file.bytes.size()) ||
        fsync(descriptor) != 0 || close(descriptor) != 0 ||
        rename(temporary.c_str(), (dir + file.name).c_str()) != 0) {
      std::perror(temporary.c_str());
      std::exit(1);
    }
  }
  int directory = openOrExit(project.output.string(), O_RDONLY | O_DIRECTORY);
  if (fsync(directory) != 0) std::exit(1);
  close(directory);
  return stopwatch.read();
}

struct Spread {
  double least = 0;
  double median = 0;
  double most = 0;
};

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return Spread{values.front(), values[values.size() / 2], values.back()};
}

void printTimes(const char* what, const std::vector<double>& seconds) {
  Spread spread = spreadOf(seconds);
  std::printf("  %-24s min %8.4f  median %8.4f  max %8.4f s\n", what, spread.least, spread.median,
              spread.most);
}

void printSpread(const char* what, const std::vector<double>& ratios) {
  Spread spread = spreadOf(ratios);
  std::printf("  %-24s min %8.2f  median %8.2f  max %8.2f\n", what, spread.least, spread.median,
              spread.most);
}

void printRatio(const char* what, const std::vector<double>& ratios, bool atMost, double target) {
  Spread spread = spreadOf(ratios);
  bool met = atMost ? spread.median <= target : spread.median >= target;
  std::printf("  %-24s min %8.2f  median %8.2f  max %8.2f    target %s %g: %s\n", what,
              spread.least, spread.median, spread.most, atMost ? "at most" : "at least", target,
              met ? "met" : "NOT MET");
}

void copyMakefile(const Project& project, const char* copies, const char* key) {
  if (copies == nullptr) return;
  std::filesystem::copy_file(project.dir / "makefile",
                             std::filesystem::path(copies) / (std::string("makefile.") + key),
                             std::filesystem::copy_options::overwrite_existing);
}

// The project and its twin, which the save that rewrites saves.
void benchProject(Project& project, Project& twin, int rounds, bool makedepend, const char* copies,
                  const char* key) {
  timeSave(project, false);  // brings every file into the cache
  timeSave(twin, false);
  std::vector<std::string> files = distinctFiles(filesOfRules(project));
  long listed = 0;
  for (const std::vector<std::string>& rule : filesOfRules(project)) {
    listed += static_cast<long>(rule.size());
  }
  std::vector<BuildFile> outputs = buildFilesOf(project);
  std::vector<double> saves, firstSaves, rewrites, floors, writingFloors, gccs, makedepends;
  std::size_t firstPlanned = 0;
  std::vector<double> saveToFloor, saveToWritingFloor, rewriteToWritingFloor, makedependToSave,
      gccToSave;
  std::vector<double> saveProcessor, floorProcessor, saveToFloorProcessor;
  for (int round = 0; round < rounds; ++round) {
    sync();
    Timing save = timeUnchangedSave(project);
    saves.push_back(save.seconds);
    sync();
    forgetEarlierSaves();
    firstSaves.push_back(timeUnchangedSave(project).seconds);
    firstPlanned = lastIncludeIndexSizes().planned;
    sync();
    rewrites.push_back(timeRewritingSave(twin).seconds);
    sync();
    Timing floor = timeFloor(project, files);
    floors.push_back(floor.seconds);
    sync();
    writingFloors.push_back(timeFloorWithWrites(project, files, outputs).seconds);
    sync();
    saveProcessor.push_back(save.processorSeconds);
    floorProcessor.push_back(floor.processorSeconds);
    saveToFloorProcessor.push_back(save.processorSeconds / floor.processorSeconds);
    gccs.push_back(timeGcc(project));
    saveToFloor.push_back(saves.back() / floors.back());
    saveToWritingFloor.push_back(saves.back() / writingFloors.back());
    rewriteToWritingFloor.push_back(rewrites.back() / writingFloors.back());
    gccToSave.push_back(gccs.back() / saves.back());
    if (makedepend) {
      sync();
      makedepends.push_back(timeMakedepend(project));
      makedependToSave.push_back(makedepends.back() / saves.back());
    }
  }
  std::printf("%s\n", project.title.c_str());
  std::printf("  names listed in the rules (sources included): %ld; distinct files read: %zu\n",
              listed, files.size());
  std::printf("  %d rounds, interleaved:\n", rounds);
  printTimes("save", saves);
  printTimes("first save of a run", firstSaves);
  std::printf("  %-24s %zu files planned to read ahead\n", "", firstPlanned);
  printTimes("save that rewrites", rewrites);
  printTimes("read-once floor", floors);
  printTimes("floor with the writes", writingFloors);
  printTimes("gcc -MM", gccs);
  if (makedepend) printTimes("makedepend", makedepends);
  printRatio("save / floor", saveToFloor, true, 2);
  printRatio("save / floor, writes", saveToWritingFloor, true, 2);
  printRatio("rewrite / floor, writes", rewriteToWritingFloor, true, 2);
  if (makedepend) {
    printRatio("makedepend / save", makedependToSave, false, 3);
  } else {
    std::printf("  makedepend: not installed (Debian package xutils-dev), not compared\n");
  }
  printRatio("gcc / save", gccToSave, false, 100);
  std::printf("  processor time, all threads, user and system:\n");
  printTimes("save", saveProcessor);
  printTimes("read-once floor", floorProcessor);
  printSpread("save / floor", saveToFloorProcessor);
  copyMakefile(project, copies, key);
}

// A save just after another program wrote into the directory, when the DOS layer may not keep
// the directory's listing.
void benchJustChanged(Project& project) {
  writeFile(project.dir / "touched.txt", "another program was here");
  std::printf("  save just after another program wrote into the directory: %8.4f s\n",
              timeUnchangedSave(project).seconds);
}

void benchFanOut(Project& project, const char* copies) {
  double seconds = timeSave(project, false).seconds;
  std::printf("%s\n  save %.4f s, makefile %ju bytes\n", project.title.c_str(), seconds,
              static_cast<uintmax_t>(std::filesystem::file_size(project.dir / "makefile")));
  copyMakefile(project, copies, "fanout");
}

// Waits until nothing has been written to the projects' directories for longer than the DOS
// layer needs to trust their listings, even on a file system with whole-second times.
void settle() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(dos::kSettleTime + 1000000000));
}

}  // namespace

int main(int argc, char** argv) {
  const bool rewriting = argc > 2 && std::strcmp(argv[1], "--rewrites") == 0;
  const bool firstOfRun = argc > 2 && std::strcmp(argv[1], "--first-saves") == 0;
  const bool savesOnly =
      rewriting || firstOfRun || (argc > 2 && std::strcmp(argv[1], "--saves") == 0);
  int rounds = std::max(1, std::atoi(argc > 1 ? argv[savesOnly ? 2 : 1] : "5"));
  const char* only = savesOnly && argc > 3 ? argv[3] : "small";
  const char* copies = !savesOnly && argc > 2 ? argv[2] : nullptr;
  char pattern[] = "/tmp/trXXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::filesystem::path root = pattern;
  std::vector<Project> projects;
  std::vector<Project> twins;  // of small and large, for the save that rewrites
  for (const Shape& shape : {kSmall, kLarge}) {
    if (savesOnly && std::strcmp(only, shape.key) != 0) continue;
    projects.push_back(generateProject(root, shape, shape.key));
    if (!savesOnly) twins.push_back(generateProject(root, shape, shape.key + std::string("w")));
  }
  if (!savesOnly || std::strcmp(only, "fanout") == 0) projects.push_back(generateFanOut(root));
  if (projects.empty()) {
    std::fprintf(stderr, "--saves, --rewrites and --first-saves take small, large or fanout\n");
    return 1;
  }

  std::string error;
  std::string drives = "C=" + root.string();
  if (!dos::mountDrives(drives.c_str(), root.c_str(), argv[0], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  settle();
  long residentBefore = peakResidentKilobytes();
  if (savesOnly) {
    for (int run = 0; run < rounds; ++run) {
      if (firstOfRun) forgetEarlierSaves();
      double seconds =
          timeSave(projects[0], rewriting ? !projects[0].alternate : projects[0].alternate).seconds;
      std::printf("save %.4f s, makefile %ju bytes\n", seconds,
                  static_cast<uintmax_t>(std::filesystem::file_size(projects[0].dir / "makefile")));
    }
  } else {
    bool makedepend = haveMakedepend();
    benchProject(projects[0], twins[0], rounds, makedepend, copies, kSmall.key);
    benchJustChanged(projects[0]);
    benchProject(projects[1], twins[1], rounds, makedepend, copies, kLarge.key);
    benchFanOut(projects[2], copies);
    std::printf(
        "peak resident size: %.1f MB before the saves, %.1f MB after them (the twins'"
        " saves included)\n",
        residentBefore / 1024.0, peakResidentKilobytes() / 1024.0);
  }
  for (const Project& project : projects) std::filesystem::remove_all(project.output);
  for (const Project& twin : twins) std::filesystem::remove_all(twin.output);
  std::filesystem::remove_all(root);
  return 0;
}
