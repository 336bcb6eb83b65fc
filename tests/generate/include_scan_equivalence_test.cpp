// The scanner against the scan read straight from its rules (reference_scan.h), byte for byte
// and question for question, over generated projects: every rule of a project within one save.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "config/settings.h"
#include "generate/include_index.h"
#include "generate/include_scanner.h"
#include "platform/dos.h"
#include "reference_scan.h"
#include "support/save_fixture.h"
#include "support/save_here.h"
#include "support/temp_dir.h"

namespace {

struct Source {
  std::string object;
  std::string name;  // as the makefile writer gives it: lower case
  FileKind kind;
};

struct Project {
  std::vector<std::pair<std::string, std::string>> files;  // host path in the project, bytes
  std::vector<Source> sources;
  bool debug = false;
  std::string cOptions;  // of the build mode saved; the other mode's look elsewhere
  std::string cppOptions;
};

bool answerFor(const std::string& path, std::size_t askedBefore) {
  return (std::hash<std::string>()(path) + askedBefore) % 3 != 0;
}

std::vector<std::string> fastAsked;
std::vector<std::string> fastProgress;

void fastShow(const ScanProgress& progress) {
  fastProgress.push_back(std::string(progress.name) + " " + std::to_string(progress.count));
}

// Whether every state shown is one the straight scan passed through, in its order, ending where
// it ended: the scanner may show fewer.
bool passesThrough(const std::vector<std::string>& shown, const std::vector<std::string>& all) {
  std::size_t at = 0;
  for (const std::string& state : shown) {
    while (at < all.size() && all[at] != state) ++at;
    if (at == all.size()) return false;
  }
  return shown.empty() ? all.empty() : !all.empty() && shown.back() == all.back();
}

bool fastAnswer(const MissingInclude& missing) {
  std::string path = missing.path;
  bool skip = answerFor(path, fastAsked.size());
  fastAsked.push_back(std::string(missing.includedBy) + ": " + path);
  return skip;
}

// Random projects of a few sources and headers in three directories, headers of one name in
// several, -I options of every spelling, whose lines mix directives of both kinds (well and
// badly formed) with other text, long lines, NULs and every line end.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Project project() {
    Project p;
    const char* headers[] = {"a.h",     "B.H",     "c.H",      "d.h",     "E.H",
                             "x.inc",   "Y.INC",   "lib1.lib", "SUB/M.H", "sub/n.inc",
                             "SUB/P.H", "SUB/A.H", "INC/Q.H",  "inc/a.h", "INC/M.H"};
    for (const char* name : headers) p.files.emplace_back(name, fileText());
    p.files.emplace_back("SUB/S6.C", fileText());
    static const char* options[] = {"",
                                    "-O2",
                                    "-Iinc",
                                    "-I inc -Isub",
                                    "-IC:\\INC -O1",
                                    "-Isub/ -I\tinc",
                                    "-Inone -I c: -Isub",
                                    "-I",
                                    "-I..\\inc -Ix\\..\\sub"};
    p.debug = chance(50);
    p.cOptions = options[below(std::size(options))];
    p.cppOptions = options[below(std::size(options))];
    p.files.emplace_back("S1.C", fileText());
    p.files.emplace_back("s2.cpp", fileText());
    p.files.emplace_back("S3.ASM", fileText());
    p.files.emplace_back("SUB/S4.C", fileText());
    p.files.emplace_back("SUB/S5.ASM", fileText());
    p.sources = {{"s1.obj", "s1.c", KindC},
                 {"s2.obj", "s2.cpp", KindCpp},
                 {"s3.obj", "s3.asm", KindAsm},
                 {"c:\\sub\\s4.obj", "c:\\sub\\s4.c", KindC},
                 {"c:\\sub\\s5.obj", "c:\\sub\\s5.asm", KindAsm},
                 {"sub\\s6.obj", "sub\\s6.c", KindC},
                 {"s1.obj", "s1.c", KindC}};  // a source listed twice is scanned twice
    return p;
  }

 private:
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

  std::string includeName() {
    static const char* names[] = {
        "a.h",       "A.H",      "b.h",           "C.h",          "d.h",
        "e.h",       "x.inc",    "X.INC",         "y.inc",        "lib1.lib",
        "m.h",       "n.inc",    "p.h",           "q.h",          "Q.H",
        "inc/a.h",   "INC\\A.H", "sub/a.h",       "..\\a.h",      "\\inc\\m.h",
        "/sub/p.h",  "sub\\m.h", "SUB\\P.H",      "C:\\SUB\\M.H", "c:\\sub\\n.inc",
        "C:P.H",     "gone.h",   "miss.inc",      "sub\\gone.h",  "s1.c",
        "S2.CPP",    "s3.asm",   "c:\\sub\\s4.c", "s5.asm",       "<stdio.h>",
        "a.h\"tail", "x.inc;c",  "b.h\tc.h"};
    if (chance(3)) return std::string(130 + below(20), 'q') + ".h";  // past the fields
    return names[below(std::size(names))];
  }

  std::string directive() {
    std::string name = includeName();
    switch (below(16)) {
      case 0:
        return "#include \"" + name + "\"";
      case 1:
        return "  #  include " + name;
      case 2:
        return "\t#\tinclude\t\"" + name + "\" // " + includeName();
      case 3:
        return "#include <" + name + ">";
      case 4:
        return "#include \"\"";
      case 5:
        return "#include";
      case 6:
        return "#INCLUDE \"" + name + "\"";
      case 7:
        return "#include \"" + name;
      case 8:
        return "#includes " + name;
      case 9:
        return "\tinclude " + name;
      case 10:
        return "INCLUDE " + name;
      case 11:
        return "\tIncludeLib " + name;
      case 12:
        return "include";
      case 13:
        return "  include \"" + name + "\"";
      case 14:
        return "\tInclude " + name + " ; " + includeName();
      default:
        return "#include \"" + name + "\"";
    }
  }

  std::string filler(std::size_t length) {
    static const char alphabet[] = "abcdefghij #;i\t=()x";
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[below(sizeof alphabet - 1)];
    if (length > 0 && chance(5)) text[below(length)] = '\0';
    return text;
  }

  std::string lineEnd() {
    switch (below(20)) {
      case 0:
        return "";  // runs into the next line
      case 1:
      case 2:
      case 3:
      case 4:
        return "\r";
      case 5:
      case 6:
      case 7:
      case 8:
      case 9:
        return "\n";
      default:
        return "\r\n";
    }
  }

  std::string line() {
    switch (below(10)) {
      case 0:
        return filler(200 + below(500));  // several pieces
      case 1:
        return filler(254 - below(3)) + directive();  // a directive near a piece's start
      case 2:
        return filler(253) + "\r\n" + directive();  // the line end split by a piece
      case 3:
      case 4:
      case 5:
      case 6:
        return directive();
      default:
        return filler(below(40));
    }
  }

  std::string fileText() {
    std::string text = chance(20) ? "\xEF\xBB\xBF" : "";
    std::size_t lines = below(14);
    for (std::size_t i = 0; i < lines; ++i) text += line() + lineEnd();
    if (chance(30)) text += line();  // without a last line end
    return text;
  }

  std::mt19937 random_;
};

// Lines of other text up to the length given, the rest of it blanks that begin the next line.
void padTo(std::string& text, std::size_t length) {
  while (text.size() + 8 <= length) text += "int a;\r\n";
  text.append(length - text.size(), ' ');
}

// A source larger than what the scanner reads at once (128 KiB), with line ends and a
// directive split where its reads end.
std::string largeSource() {
  const std::size_t block = 131072;
  std::string text = "#include \"h30.h\"\r\n";
  padTo(text, block - 1 - 15);
  text += "#include \"w3.h\"\r\n";  // its CR last in the first read, its LF first in the next
  padTo(text, 2 * block - 5);
  text += "#include \"w6.h\"\n";  // split after "#incl"
  padTo(text, 3 * block - 1);
  text += "\r#include \"h34.h\"";  // a bare CR last in a read; no last line end
  return text;
}

// A chain of 35 headers, a source with more than 200 distinct headers (and some again),
// assembler files that include each other, and a large source.
Project fixedProject() {
  Project p;
  std::string deep = "#include \"h1.h\"\r\n";
  for (int i = 1; i <= 35; ++i) {
    p.files.emplace_back("H" + std::to_string(i) + ".H",
                         "#include \"h" + std::to_string(i + 1) + ".h\"\r\n");
  }
  std::string many;
  for (int i = 0; i < 215; ++i) {
    std::string name = "w" + std::to_string(i) + ".h";
    many += "#include \"" + name + "\"\n";
    if (i % 3 == 0) p.files.emplace_back(name, "#include \"w" + std::to_string(i + 1) + ".h\"\r");
  }
  many += "#include \"w0.h\"\n#include \"w199.h\"\n#include \"w200.h\"\n#include \"w214.h\"\n";
  p.files.emplace_back("DEEP.C", deep);
  p.files.emplace_back("LARGE.C", largeSource());
  p.files.emplace_back("MANY.CPP", many);
  p.files.emplace_back("A.ASM", "\tinclude a.asm\r\n\tinclude b.inc\r\n\tinclude gone.inc\r\n");
  p.files.emplace_back("B.INC", "\tINCLUDE A.ASM\r\n\tinclude b.inc\r\n\tinclude gone.inc\r\n");
  p.sources = {{"deep.obj", "deep.c", KindC},     {"many.obj", "many.cpp", KindCpp},
               {"a.obj", "a.asm", KindAsm},       {"large.obj", "large.c", KindC},
               {"many.obj", "many.cpp", KindCpp}, {"large.obj", "large.c", KindC}};
  return p;
}

class IncludeScanEquivalenceTest : public SaveTest {
 protected:
  // Writes the project into a fresh directory mounted as C:, compares every rule.
  void compare(const Project& p, const std::string& label) {
    TempDir dir;
    for (const auto& file : p.files) dir.write(file.first, file.second);
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + dir.path()).c_str(), dir.path().c_str(),
                                 "/usr/bin/trelvan", error))
        << error;
    settings.debug = p.debug ? 1 : 0;
    (p.debug ? settings.c_option_d : settings.c_option_r).assign(p.cOptions.c_str());
    (p.debug ? settings.cpp_option_d : settings.cpp_option_r).assign(p.cppOptions.c_str());
    (p.debug ? settings.c_option_r : settings.c_option_d).assign("-Isub");
    (p.debug ? settings.cpp_option_r : settings.cpp_option_d).assign("-Iinc");
    std::vector<ReferenceRule> expected;
    for (const Source& s : p.sources) {
      const std::string& options = s.kind == KindCpp ? p.cppOptions : p.cOptions;
      expected.push_back(referenceRule(s.object, s.name, s.kind, options, answerFor));
    }
    TestSaveStatus status;
    status.answerMissing = fastAnswer;
    status.showProgress = fastShow;
    IncludeIndexScope save;  // the rules of one save share what was read
    for (std::size_t i = 0; i < p.sources.size(); ++i) {
      const Source& s = p.sources[i];
      fastAsked.clear();
      fastProgress.clear();
      dos::File file;
      ASSERT_EQ(dos::createText("c:\\rule.txt", file), dos::kOk);
      TextOutput output(file);
      writeDependencies(s.object.c_str(), s.name.c_str(), s.kind, output, status);
      ASSERT_EQ(dos::close(file), dos::kOk);
      EXPECT_EQ(dir.read("rule.txt"), expected[i].text) << label << " rule " << s.name;
      EXPECT_EQ(fastAsked, expected[i].asked) << label << " rule " << s.name;
      EXPECT_TRUE(passesThrough(fastProgress, expected[i].progress)) << label << " rule " << s.name;
    }
  }
};

TEST_F(IncludeScanEquivalenceTest, GivesTheRulesAndQuestionsOfTheStraightScan) {
  compare(fixedProject(), "fixed");
  for (unsigned seed = 1; seed <= 100; ++seed) {
    compare(Generator(seed).project(), "seed " + std::to_string(seed));
    if (HasFailure()) break;
  }
}

}  // namespace
