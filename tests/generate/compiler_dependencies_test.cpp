// The dependency rules against the compiler's own view: gcc -MM, given the same -I directories,
// over generated projects whose headers lie in sub-directories and on a second drive, include
// their neighbours, and share names across directories. For every C and C++ source the project
// headers of the rule are the files gcc reads, in the order it first reads them.

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "generate/include_index.h"
#include "generate/include_scanner.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/save_here.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool gccIsThere() { return std::system("gcc --version >/dev/null 2>&1") == 0; }

std::string shellQuoted(const std::string& text) { return "'" + text + "'"; }

// What a command writes on its standard output.
std::string outputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char block[4096];
  for (std::size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, got);
  pclose(pipe);
  return output;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (word != "\\") words.push_back(word);
  }
  return words;
}

// The file a host path names, or "" when there is none.
std::string fileAt(const fs::path& path) {
  std::error_code error;
  fs::path found = fs::canonical(path, error);
  return error || !fs::is_regular_file(found) ? "" : found.string();
}

struct Source {
  std::string dosName;   // as the Program List holds it, in lower case as the rule names it
  std::string hostName;  // from the project directory
  FileKind kind;
};

// A project in PROJ on drive C:, the start directory, with a second drive D:; every host name in
// lower case, as the include names spell them, so that gcc finds what the DOS names find.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  void write(const TempDir& c, const TempDir& d) {
    static const char* directories[] = {"proj/", "proj/include/", "proj/sub/", "proj/lib/",
                                        "D:inc/"};
    static const char* names[] = {"a.h", "b.h", "config.h", "game.h", "types.h", "pad.h"};
    for (const char* directory : directories) {
      // Every directory is there: the host reads "sub/../lib" only through an existing sub,
      // where the DOS names read it as written.
      if (directory[0] == 'D') {
        d.makeDirectory(directory + 2);
      } else {
        c.makeDirectory(directory);
      }
      for (const char* name : names) {
        if (!chance(45)) continue;
        std::string where = directory;
        const TempDir& drive = where.compare(0, 2, "D:") == 0 ? d : c;
        if (&drive == &d) where = where.substr(2);
        // Its own first line: gcc takes two headers of the same bytes and time for one file.
        drive.write(where + name,
                    std::string("#pragma once\n// ") + directory + name + "\n" + body());
      }
    }
    sources_ = {{"s1.c", "s1.c", KindC},
                {"s2.cpp", "s2.cpp", KindCpp},
                {"c:\\proj\\sub\\s3.c", "sub/s3.c", KindC},
                {"sub\\s4.cpp", "sub/s4.cpp", KindCpp},
                {"c:\\proj\\lib\\s5.c", "lib/s5.c", KindC}};
    for (const Source& source : sources_) c.write("proj/" + source.hostName, body() + body());
    static const char* options[] = {"",
                                    "-O2",
                                    "-Iinclude",
                                    "-I include -Ilib",
                                    "-Id:\\inc -I sub",
                                    "-Isub/ -Id:inc",
                                    "-Inone -Ic:\\proj\\lib -Iinclude",
                                    "-Isub\\..\\include -I d:\\inc\\"};
    cOptions_ = options[below(std::size(options))];
    cppOptions_ = options[below(std::size(options))];
  }

  const std::vector<Source>& sources() const { return sources_; }
  const std::string& options(FileKind kind) const {
    return kind == KindCpp ? cppOptions_ : cOptions_;
  }

 private:
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

  // A few includes of names of the project, some with a directory, a system header, other text.
  std::string body() {
    static const char* includes[] = {"a.h",
                                     "b.h",
                                     "config.h",
                                     "game.h",
                                     "types.h",
                                     "pad.h",
                                     "gone.h",
                                     "include/a.h",
                                     "include/game.h",
                                     "sub/config.h",
                                     "lib/pad.h",
                                     "../lib/b.h",
                                     "../include/a.h",
                                     "sub/../lib/types.h"};
    std::string text;
    for (std::size_t lines = below(5); lines > 0; --lines) {
      switch (below(6)) {
        case 0:
          text += "#include <stddef.h>\n";
          break;
        case 1:
          text += "int value" + std::to_string(below(1000)) + ";\n";
          break;
        default:
          text += std::string("#include \"") + includes[below(std::size(includes))] + "\"\n";
      }
    }
    return text;
  }

  std::mt19937 random_;
  std::vector<Source> sources_;
  std::string cOptions_;
  std::string cppOptions_;
};

class CompilerDependenciesTest : public FreshStateTest {
 protected:
  // Where a DOS name (relative ones from the start directory) lies on the host; "" for a name
  // that is no DOS name.
  std::string hostPathOf(const char* dosName) const {
    FixedText<260> full;
    if (dos::makeAbsolute(dosName, full) != dos::kOk) return "";
    std::string path = full.c_str();
    std::string host = (path[0] == 'D' ? *d : *c).path();
    for (std::size_t i = 2; i < path.size(); ++i) {
      host += path[i] == '\\'
                  ? '/'
                  : static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
    }
    return host;
  }

  // The -I options for gcc: each directory at its host place, after the start directory (which
  // the scan looks in next to the includer's own directory).
  std::string gccDirectories(const std::string& options) const {
    IncludeDirectories directories;
    readIncludeDirectories(options.c_str(), directories);
    std::string arguments = "-iquote .";
    for (int16_t i = 0; i < directories.count; ++i) {
      std::string place = hostPathOf(directories.names[i].c_str());
      arguments += " -I" + shellQuoted(place.empty() ? "/nonexistent" : place);
    }
    return arguments;
  }

  // The project headers gcc reads for the source, in its order.
  std::vector<std::string> gccHeaders(const Source& source, const std::string& options) const {
    std::string command = "cd " + shellQuoted(c->pathOf("proj")) + " && gcc -MM -MG " +
                          gccDirectories(options) + " -x " +
                          (source.kind == KindCpp ? "c++ " : "c ") + shellQuoted(source.hostName);
    std::vector<std::string> words = wordsOf(outputOf(command));
    std::vector<std::string> headers;
    // The object, then the source, then what it includes.
    for (std::size_t i = 2; i < words.size(); ++i) {
      std::string file = fileAt(fs::path(c->pathOf("proj")) / words[i]);
      if (!file.empty()) headers.push_back(file);
    }
    return headers;
  }

  // The headers of the rule the scan writes, each as the file it names.
  std::vector<std::string> ruleHeaders(const Source& source) {
    dos::File file;
    EXPECT_EQ(dos::createText("c:\\rule.txt", file), dos::kOk);
    TextOutput output(file);
    writeDependencies("x.obj", source.dosName.c_str(), source.kind, output, status);
    EXPECT_EQ(dos::close(file), dos::kOk);
    std::string rule = c->read("rule.txt");
    std::vector<std::string> words = wordsOf(rule);
    std::vector<std::string> headers;
    for (std::size_t i = 3; i < words.size(); ++i) {  // "x.obj", ":", the source
      if (words[i] == "&") continue;
      headers.push_back(fileAt(hostPathOf(words[i].c_str())));
      EXPECT_FALSE(headers.back().empty()) << words[i] << " in " << rule;
    }
    return headers;
  }

  const TempDir* c = nullptr;  // the drives of the project being compared
  const TempDir* d = nullptr;
  TestSaveStatus status;
};

TEST_F(CompilerDependenciesTest, RulesListTheHeadersGccReads) {
  if (!gccIsThere())
    GTEST_SKIP() << "gcc is not on this machine: nothing to compare the rules with";
  status.answerMissing = [](const MissingInclude&) { return true; };  // gcc -MG lists it as written
  status.showProgress = [](const ScanProgress&) {};
  for (unsigned seed = 1; seed <= 25 && !HasFailure(); ++seed) {
    TempDir driveC;
    TempDir driveD;
    c = &driveC;
    d = &driveD;
    Generator project(seed);
    project.write(driveC, driveD);
    std::string error;
    std::string drives = "C=" + driveC.path() + ";D=" + driveD.path();
    ASSERT_TRUE(
        dos::mountDrives(drives.c_str(), driveC.pathOf("proj").c_str(), "/usr/bin/trelvan", error))
        << error;
    settings.debug = static_cast<int16_t>(seed % 2);
    for (const Source& source : project.sources()) {
      FixedText<127>& options =
          source.kind == KindCpp ? (settings.debug ? settings.cpp_option_d : settings.cpp_option_r)
                                 : (settings.debug ? settings.c_option_d : settings.c_option_r);
      options.assign(project.options(source.kind).c_str());
      EXPECT_EQ(ruleHeaders(source), gccHeaders(source, project.options(source.kind)))
          << "seed " << seed << ", " << source.dosName << " with " << project.options(source.kind);
    }
  }
}

}  // namespace
