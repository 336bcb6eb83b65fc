// The whole save (makefile with its include scan, linker command file, batch file) of a large
// generated project, against gcc -MM and makedepend over the same C and C++ sources, and against
// one plain read of every file that the scan opens (with POSIX calls, so that it measures the
// files and not the DOS layer). The saves are timed once the project's directory has settled
// (nothing written to it for a few seconds, the usual case), and once just after another program
// wrote a file into it, when the DOS layer may not keep the directory's listing yet. The save
// should be at least 50 times faster than gcc -MM and no slower than makedepend.
//
//   build/save_bench [runs [copy-of-makefile]]
//   build/save_bench --saves N    only N saves of the settled project, for strace -c -f
//
// With a second argument the makefile of the whole save is copied there, so that the output of
// two builds can be compared byte for byte.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "dos_listing_cache.h"
#include "generate/save_build_files.h"
#include "platform/dos.h"
#include "project/program_list.h"

namespace {

constexpr int kCSources = 100;
constexpr int kCppSources = 100;
constexpr int kAsmSources = 50;
constexpr int kLevels = 8;            // headers nest this deep
constexpr int kHeadersPerLevel = 45;  // C headers: 360
constexpr int kIncPerLevel = 5;       // assembler include files: 40
constexpr int kSourceLines = 2000;
constexpr int kIncludesPerSource = 20;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string headerName(int level, int index) {
  char name[16];
  std::snprintf(name, sizeof name, "h%d_%02d.h", level, index);
  return name;
}

std::string incName(int level, int index) {
  char name[16];
  std::snprintf(name, sizeof name, "i%d_%d.inc", level, index);
  return name;
}

// Each C header includes two of the next level, neighbours of its own index, so that a header
// of level 0 reaches a few dozen others; include files form chains.
void writeHeaders(const std::filesystem::path& dir) {
  for (int level = 0; level < kLevels; ++level) {
    for (int i = 0; i < kHeadersPerLevel; ++i) {
      std::ostringstream text;
      text << "#ifndef H" << level << "_" << i << "\n#define H" << level << "_" << i << "\n\n";
      for (int line = 0; line < 24; ++line) {
        if (level + 1 < kLevels && line == 4) {
          text << "#include \"" << headerName(level + 1, i) << "\"\n";
        } else if (level + 1 < kLevels && line == 14) {
          text << "#include \"" << headerName(level + 1, (i + 1) % kHeadersPerLevel) << "\"\n";
        } else {
          text << "extern int value_" << level << "_" << i << "_" << line << "(int x, int y);\n";
        }
      }
      text << "\n#endif\n";
      writeFile(dir / headerName(level, i), text.str());
    }
    for (int i = 0; i < kIncPerLevel; ++i) {
      std::ostringstream text;
      for (int line = 0; line < 24; ++line) {
        if (level + 1 < kLevels && line == 8) {
          text << "\tinclude " << incName(level + 1, i) << "\n";
        } else {
          text << "VALUE_" << level << "_" << i << "_" << line << "\tequ\t$" << line * 16 << "\n";
        }
      }
      writeFile(dir / incName(level, i), text.str());
    }
  }
}

std::string sourceText(int number, bool assembler) {
  std::ostringstream text;
  unsigned seed = 2654435761u * static_cast<unsigned>(number + 1);
  int spacing = kSourceLines / kIncludesPerSource;
  for (int line = 0; line < kSourceLines; ++line) {
    if (line % spacing == spacing / 2) {
      seed = seed * 1103515245u + 12345u;
      if (assembler) {
        text << "\tinclude " << incName(0, static_cast<int>(seed >> 16) % kIncPerLevel) << "\n";
      } else {
        int index = (number + static_cast<int>(seed >> 16) % 6) % kHeadersPerLevel;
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
  std::filesystem::path dir;
  std::vector<std::string> cFiles;  // host names, for gcc
  std::vector<std::string> cppFiles;
  std::vector<std::string> listNames;  // as the Program List holds them
};

Project generateProject(const std::filesystem::path& dir) {
  Project project;
  project.dir = dir;
  writeHeaders(dir);
  for (int i = 0; i < kCSources + kCppSources + kAsmSources; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "s%03d", i);
    const char* extension = i < kCSources ? ".c" : i < kCSources + kCppSources ? ".cpp" : ".asm";
    std::string name = std::string(base) + extension;
    writeFile(dir / name, sourceText(i, i >= kCSources + kCppSources));
    if (i < kCSources) project.cFiles.push_back(name);
    else if (i < kCSources + kCppSources) project.cppFiles.push_back(name);
    std::string listName = name;
    std::transform(listName.begin(), listName.end(), listName.begin(), ::toupper);
    project.listNames.push_back(listName);
  }
  return project;
}

void setUpSettings(const Project& project, std::size_t entries) {
  settings = ProjectSettings();
  settings.projectname.assign("bench");
  settings.makefilename.assign("makefile");
  settings.batchfilename.assign("bench.bat");
  settings.resultviewer.assign("q");
  settings.resultmake = 1;
  settings.c_compiler.assign("ccpsx");
  settings.cpp_compiler.assign("ccpsx");
  settings.asm_compiler.assign("aspsx");
  settings.c_option_r.assign("-O1");
  settings.cpp_option_r.assign("-O1");
  settings.c_option_d.assign("-O1 -D");
  settings.cpp_option_d.assign("-O1 -D");
  bannercount = 0;
  settings.programcount = 0;
  for (std::size_t i = 0; i < entries && i < project.listNames.size(); ++i) {
    programList.entries[settings.programcount++].assign(project.listNames[i].c_str());
  }
}

double timeSave() {
  Clock::time_point start = Clock::now();
  FixedText<260> directory;
  dos::currentDirectory(directory);
  SaveResult result =
      saveBuildFiles(dos::currentDrive(), directory.c_str(), [](const char*) { return true; });
  double seconds = secondsSince(start);
  if (result.outcome != Saved) {
    std::fprintf(stderr, "the save failed\n");
    std::exit(1);
  }
  return seconds;
}

double medianSave(int runs) {
  std::vector<double> saves;
  for (int run = 0; run < runs; ++run) saves.push_back(timeSave());
  std::sort(saves.begin(), saves.end());
  return saves[saves.size() / 2];
}

// The time of a shell command in the project's directory; negative when it failed.
double timeCommand(const Project& project, const std::string& command) {
  std::string inDirectory = "cd '" + project.dir.string() + "' && " + command;
  Clock::time_point start = Clock::now();
  int status = std::system(inDirectory.c_str());
  double seconds = secondsSince(start);
  return status == 0 ? seconds : -1;
}

std::string sourceList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += " " + name;
  return list;
}

double timeGcc(const Project& project) {
  double seconds =
      timeCommand(project, "gcc -MM" + sourceList(project.cFiles) + " > gcc_c.d && g++ -MM" +
                               sourceList(project.cppFiles) + " > gcc_cpp.d");
  if (seconds < 0) {
    std::fprintf(stderr, "gcc -MM failed\n");
    std::exit(1);
  }
  return seconds;
}

// makedepend (Debian package xutils-dev) over the same sources; negative when it is missing.
double timeMakedepend(const Project& project) {
  if (std::system("command -v makedepend >/dev/null 2>&1") != 0) return -1;
  return timeCommand(project, "makedepend -f- -I." + sourceList(project.cFiles) +
                                  sourceList(project.cppFiles) + " > makedepend.d 2>/dev/null");
}

// Waits until nothing has been written to the project's directory for longer than the DOS layer
// needs to trust its listing, even on a file system with whole-second times.
void settle() {
  std::this_thread::sleep_for(std::chrono::nanoseconds(dos::kSettleTime + 1000000000));
}

long peakResidentKilobytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The files of every rule of the makefile just written: its source and the names it lists, as
// the scan opened them (once per rule; the scan reads each at least once per rule).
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
    bool head = line[0] != '\t';
    if (head) {
      rules.emplace_back();
      words >> word >> word;  // the object and the colon
    }
    while (words >> word) {
      if (word != "&") rules.back().push_back(word);
    }
  }
  return rules;
}

// Reads a file of the project directory whole, in blocks as large as the layer reads; the
// number of bytes, or -1 when it cannot be opened.
long readWhole(const std::filesystem::path& dir, const std::string& name) {
  int descriptor = open((dir / name).c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return -1;
  static char block[16384];
  long bytes = 0;
  for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) bytes += got;
  close(descriptor);
  return bytes;
}

double timePlainReads(const Project& project, const std::vector<std::vector<std::string>>& rules,
                      long& files) {
  files = 0;
  Clock::time_point start = Clock::now();
  for (const std::vector<std::string>& rule : rules) {
    for (const std::string& name : rule) {
      if (readWhole(project.dir, name) < 0) std::fprintf(stderr, "cannot read %s\n", name.c_str());
      ++files;
    }
  }
  return secondsSince(start);
}

double timeDistinctReads(const Project& project, const std::vector<std::vector<std::string>>& rules,
                         long& files) {
  std::set<std::string> distinct;
  for (const std::vector<std::string>& rule : rules) distinct.insert(rule.begin(), rule.end());
  files = static_cast<long>(distinct.size());
  Clock::time_point start = Clock::now();
  for (const std::string& name : distinct) readWhole(project.dir, name);
  return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  bool savesOnly = argc > 2 && std::strcmp(argv[1], "--saves") == 0;
  int runs = std::max(1, std::atoi(argc > 1 ? argv[savesOnly ? 2 : 1] : "5"));
  char pattern[] = "/tmp/trXXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::filesystem::path dir = pattern;
  Project project = generateProject(dir);

  std::string error;
  std::string drives = "C=" + dir.string();
  if (!dos::mountDrives(drives.c_str(), dir.c_str(), argv[0], error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  settle();
  if (savesOnly) {
    setUpSettings(project, project.listNames.size());
    for (int run = 0; run < runs; ++run) timeSave();
    std::filesystem::remove_all(dir);
    return 0;
  }
  long residentBefore = peakResidentKilobytes();
  // The whole project, then the C and C++ sources alone (the files gcc is given), then the whole
  // project again, whose makefile the plain reads below follow.
  setUpSettings(project, project.listNames.size());
  double save = medianSave(runs);
  // The saves above wrote into the directory: each series starts in a settled one.
  settle();
  setUpSettings(project, kCSources + kCppSources);
  double compiledOnly = medianSave(runs);
  setUpSettings(project, project.listNames.size());
  writeFile(dir / "touched.txt", "another program was here");
  double justChanged = timeSave();
  long residentAfter = peakResidentKilobytes();

  double gcc = timeGcc(project);
  double makedepend = timeMakedepend(project);
  std::vector<std::vector<std::string>> rules = filesOfRules(project);
  long readFiles = 0;
  long distinctFiles = 0;
  double plain = timePlainReads(project, rules, readFiles);
  double distinct = timeDistinctReads(project, rules, distinctFiles);
  long listed = 0;
  for (const std::vector<std::string>& rule : rules) listed += static_cast<long>(rule.size());

  std::printf("project: %d C, %d C++, %d assembler sources of %d lines, %d headers in %d levels\n",
              kCSources, kCppSources, kAsmSources, kSourceLines,
              kLevels * (kHeadersPerLevel + kIncPerLevel), kLevels);
  std::printf("rules: %zu, files listed in them (sources included): %ld\n", rules.size(), listed);
  std::printf("whole save (median of %d):       %8.3f s\n", runs, save);
  std::printf("whole save just after another program wrote into the directory: %8.3f s\n",
              justChanged);
  std::printf("gcc -MM over the C and C++ files: %8.3f s   ratio gcc / save: %6.1f\n", gcc,
              gcc / save);
  std::printf("save of the C and C++ sources alone: %8.3f s   ratio gcc / save: %6.1f\n",
              compiledOnly, gcc / compiledOnly);
  if (makedepend >= 0) {
    std::printf("makedepend over the C and C++ files: %8.3f s   ratio makedepend / save: %6.2f\n",
                makedepend, makedepend / save);
  } else {
    std::printf("makedepend: not installed (Debian package xutils-dev), not compared\n");
  }
  std::printf("targets: gcc / save at least 50 (%s), makedepend / save at least 1 (%s)\n",
              gcc / save >= 50 ? "met" : "NOT MET",
              makedepend < 0           ? "not measured"
              : makedepend / save >= 1 ? "met"
                                       : "NOT MET");
  std::printf("peak resident size: %.1f MB before the saves, %.1f MB after them\n",
              residentBefore / 1024.0, residentAfter / 1024.0);
  std::printf(
      "plain read, every file of every rule once (%ld files): %8.3f s   save / read: %5.2f\n",
      readFiles, plain, save / plain);
  std::printf(
      "plain read, every distinct file once (%ld files):      %8.3f s   save / read: %5.2f\n",
      distinctFiles, distinct, save / distinct);

  if (argc > 2) {
    std::filesystem::copy_file(dir / "makefile", argv[2],
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
