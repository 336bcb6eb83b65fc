/*
 * Runs the dependency scanner over small source trees and compares the makefile rule it writes,
 * character for character. Most tests go through a fixture helper that has writeDependencies fill
 * rule.txt and reads the file back; two drive the include stack or the scan steps directly through
 * the global scanState. A missing header leads either to the prompt on the screen, answered by
 * queued keys, or to a callback set in the fixture's status object. Names are expected in the
 * order of a depth-first walk, so the strings check the order of the scan as well as its findings.
 */
#include "generate/include_scanner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "generate/include_index.h"
#include "platform/dos.h"
#include "support/child_process.h"
#include "support/save_fixture.h"
#include "support/save_here.h"
#include "support/temp_dir.h"

namespace {

using Name = FixedText<127>;

// Two of these tones sound for a question, however many keys are pressed before it is answered.
const int kPromptBeep = 1000;  // hertz

// The rules of one test share the status object, so a callback replaced in it stays in force for
// the later rules of that test.
class IncludeScannerTest : public SaveTest {
 protected:
  // The rule that writeDependencies writes for one source, as the makefile would hold it.
  std::string rule(const char* objectName, const char* sourceName, FileKind kind) {
    dos::File file;
    EXPECT_EQ(dos::createText("rule.txt", file), dos::kOk);
    TextOutput output(file);
    writeDependencies(objectName, sourceName, kind, output, status);
    // The output holds on to a write error until it is asked, so it is asked before the file is
    // closed and the close is checked separately.
    EXPECT_EQ(output.error(), dos::kOk);
    EXPECT_EQ(dos::close(file), dos::kOk);
    return read("rule.txt");
  }

  std::string cRule(const char* sourceName) {
    // The object takes the source's name up to its last dot: main.c gives main.obj. A name without
    // a dot would be kept whole, since rfind then returns npos.
    std::string object = std::string(sourceName).substr(0, std::string(sourceName).rfind('.'));
    return rule((object + ".obj").c_str(), sourceName, KindC);
  }

  TestSaveStatus status;  // the prompt and the progress row on the screen unless replaced
};

// The names of a rule after its head, without the line breaks.
std::vector<std::string> namesOf(const std::string& rule) {
  std::vector<std::string> names;
  std::size_t at = rule.find(" : ");
  // Three characters past the start of " : " stands the source name; the blank after it is where
  // the list of headers begins.
  at = rule.find(' ', at + 3);
  while (at != std::string::npos && at + 1 < rule.size()) {
    std::size_t end = rule.find(' ', at + 1);
    // A tail without a closing blank is no name: a rule can end with a bare continuation, which
    // stops at its two tabs.
    if (end == std::string::npos) break;
    std::string name = rule.substr(at + 1, end - at - 1);
    // No blank parts a continuation from the name after it, so the piece reads as the ampersand,
    // CR LF, two tabs and the name. The first round takes four characters, the second the tab that
    // is left.
    while (name.compare(0, 4, "&\r\n\t") == 0 || name[0] == '\t') {
      name.erase(0, name[0] == '\t' ? 1 : 4);
    }
    names.push_back(name);
    at = end;
  }
  return names;
}

// A relative DOS path of exactly length characters: directories of eight letters, then an 8.3
// file name.
std::string dosPathOfLength(int length, char letter) {
  // A directory takes 9 characters with its backslash, and the division rounds up so that at most
  // 12 are left for the file. Length 56 gives (56 - 12 + 8) / 9 = 5 directories and a file name of
  // 56 - 45 = 11.
  int directories = length > 12 ? (length - 12 + 8) / 9 : 0;
  std::string path;
  for (int i = 0; i < directories; ++i) path += std::string(8, letter) + "\\";
  int file = length - 9 * directories;
  // Seven letters and ".hhh" make the 11 of the example. Shorter remainders get a shorter
  // extension, and lengths 1 and 2 have no extension, for want of room.
  if (file >= 5) return path + std::string(static_cast<std::size_t>(file - 4), letter) + ".hhh";
  if (file >= 3) return path + std::string(static_cast<std::size_t>(file - 2), letter) + ".h";
  return path + std::string(static_cast<std::size_t>(file), letter);
}

}  // namespace

TEST_F(IncludeScannerTest, ListsIncludesDepthFirstAndEachHeaderOnce) {
  write(
      "MAIN.C",
      "#include \"a.h\"\r\nint x;\r\n#include \"b.h\"\r\n#include \"a.h\"\r\n#include \"c.h\"\r\n");
  write("A.H", "#include \"c.h\"\r\n");
  write("B.H", "#include <stdio.h>\r\n#include \"c.h\"\r\n#include \"a.h\"\r\n");
  write("C.H", "int c;\r\n");
  // a.h is walked to its end before main.c goes on, which puts c.h ahead of b.h. The later
  // mentions of a.h and c.h add nothing.
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h c.h b.h ");
  // The test writes no stdio.h, yet no tone sounds: a name in angle brackets is neither listed nor
  // asked about.
  EXPECT_TRUE(tonesHeard().empty());
}

TEST_F(IncludeScannerTest, FollowsDirectivesAsWrittenInLowerCase) {
  write("MAIN.C",
        "  #  include \"spaced.h\"\n"  // lines may end in a bare line feed
        "#INCLUDE \"caps.h\"\n"
        "#include <system.h>\n"
        "#include bare.h\n"
        "// #include \"comment.h\"\n"
        "#if 0\n"
        "#include \"skipped.h\"\n"
        "#endif\n"
        "\t#\tinclude\t\"tabbed.h\"\r\n");
  // Each name in the source gets a file, so one absent from the rule was passed over as a
  // directive and not merely missing from the disk.
  for (const char* name :
       {"SPACED.H", "CAPS.H", "SYSTEM.H", "BARE.H", "COMMENT.H", "SKIPPED.H", "TABBED.H"}) {
    write(name, "\r\n");
  }
  // skipped.h is listed because the scanner does not evaluate #if. A name without quotes counts
  // too, while a directive in capitals, one behind // and a name in angle brackets do not.
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c spaced.h bare.h skipped.h tabbed.h ");
}

TEST_F(IncludeScannerTest, AnEmptyIncludeNameNamesNoFile) {
  // The empty names come as closed quotes, nothing at all, a lone opening quote and trailing
  // blanks. The real include after them shows that the scan goes on.
  write("MAIN.C",
        "#include \"\"\r\n#include\r\n#include \"\r\n  #  include   \r\n#include \"a.h\"\r\n");
  write("SOUND.ASM", "\tinclude\r\n\tINCLUDELIB \"\"\r\ninclude\r\n\tinclude a.inc\r\n");
  write("A.H", "\r\n");
  write("A.INC", "\r\n");
  // A question would wait for a key that never comes.
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h ");
  EXPECT_EQ(rule("sound.obj", "sound.asm", KindAsm), "sound.obj     : sound.asm a.inc ");
  EXPECT_TRUE(tonesHeard().empty());
  // A screen is recorded whenever a key is waited for, so an empty list proves that no prompt was
  // opened.
  EXPECT_TRUE(screensAtKeys().empty());
}

TEST_F(IncludeScannerTest, ABareCarriageReturnEndsALineAndAByteOrderMarkIsPassedOver) {
  // The last directive has no line end, so the end of the file must close a line as well. Were the
  // three leading bytes not passed over, the first # would not start its line.
  write("MAIN.C", "\xEF\xBB\xBF#include \"a.h\"\r#include \"b.h\"\rint x;\r#include \"c.h\"");
  write("SOUND.ASM", "\xEF\xBB\xBF\tinclude a.inc\r\tinclude b.inc\n");
  for (const char* name : {"A.H", "B.H", "C.H", "A.INC", "B.INC"}) write(name, "\r\n");
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h b.h c.h ");
  EXPECT_EQ(rule("sound.obj", "sound.asm", KindAsm), "sound.obj     : sound.asm a.inc b.inc ");
}

// Where a quoted include is read from, as the compiler reads it: beside the file that holds the
// directive, from the start directory, from each -I directory of the rule's kind and build mode.
TEST_F(IncludeScannerTest, LooksForAQuotedIncludeWhereTheCompilerReadsIt) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;  // host path, text
    const char* options;  // of the source's kind in the build mode saved
    const char* source;
    FileKind kind;
    const char* answers;  // to the questions, in order: y skips, n keeps
    const char* names;    // of the rule, after the source
    // An entry holds the file with the directive, a colon and the path asked about, in the order
    // of the questions.
    std::vector<std::string> asked;
  };
  // The expected names show where each part of a path comes from. A neighbour takes its directory
  // from the including file's upper-case name and its own letters from the directive, as in
  // INCLUDE/game.h. An -I directory keeps the spelling of the option and gets a backslash if it
  // ends without a separator: -Ione gives one\a.h, -Iinc/ gives inc/pad.h. A file found from the
  // start directory is listed as the directive names it.
  const Case cases[] = {
      {"a header includes its neighbour",
       {{"MAIN.C", "#include \"include/enemy.h\"\r\n#include \"INCLUDE\\ENEMY.H\"\r\n"},
        {"INCLUDE/ENEMY.H", "#include \"game.h\"\r\n"},
        {"INCLUDE/GAME.H", "#include \"types.h\"\r\n"},
        {"INCLUDE/TYPES.H", ""}},
       "",
       "main.c",
       KindC,
       "",
       "include/enemy.h INCLUDE/game.h INCLUDE/types.h ",
       {}},
      {"the neighbour first, then the start directory: two config.h are two headers",
       {{"MAIN.C", "#include \"config.h\"\r\n#include \"sub\\x.h\"\r\n"},
        {"CONFIG.H", ""},
        {"SUB/X.H", "#include \"config.h\"\r\n#include \"main.h\"\r\n"},
        {"SUB/CONFIG.H", ""},
        {"MAIN.H", ""}},
       "",
       "main.c",
       KindC,
       "",
       "config.h sub\\x.h SUB\\config.h main.h ",
       {}},
      {"a file named with its drive, as before",
       {{"SRC/GFX.CPP", "#include \"gfx.h\"\r\n#include \"Top.h\"\r\n"},
        {"SRC/GFX.H", "#include \"more.h\"\r\n"},
        {"SRC/MORE.H", ""},
        {"TOP.H", ""},
        {"GFX.H", ""}},
       "",
       "c:\\src\\gfx.cpp",
       KindCpp,
       "",
       "C:\\SRC\\gfx.h C:\\SRC\\more.h Top.h ",
       {}},
      {"-I in both spellings, relative and with a drive, in option order",
       {{"MAIN.C", "#include \"a.h\"\r\n#include \"b.h\"\r\n#include \"c.h\"\r\n"},
        {"ONE/A.H", "#include \"b.h\"\r\n"},
        {"TWO/A.H", ""},
        {"TWO/B.H", ""},
        {"SDK/INC/C.H", ""}},
       "-O2 -Ione -I two -IC:\\SDK\\INC",
       "main.c",
       KindC,
       "",
       "one\\a.h two\\b.h C:\\SDK\\INC\\c.h ",
       {}},
      {"the start directory before -I; a trailing separator is kept",
       {{"G.CPP", "#include \"game.h\"\r\n#include \"pad.h\"\r\n"},
        {"GAME.H", ""},
        {"INC/GAME.H", ""},
        {"INC/PAD.H", ""}},
       "-Iinc/",
       "g.cpp",
       KindCpp,
       "",
       "game.h inc/pad.h ",
       {}},
      {"one file by three spellings is one header",
       {{"MAIN.C",
         "#include \"include/game.h\"\r\n#include \"INCLUDE\\GAME.H\"\r\n"
         "#include \"game.h\"\r\n#include \"x/../include/game.h\"\r\n"},
        {"INCLUDE/GAME.H", ""}},
       "-Iinclude",
       "main.c",
       KindC,
       "",
       "include/game.h ",
       {}},
      {"a name with a drive or from the root is read where it says",
       {{"SRC/A.C", "#include \"C:\\INC\\X.H\"\r\n#include \"\\inc\\y.h\"\r\n"},
        {"INC/X.H", ""},
        {"INC/Y.H", ""},
        {"SRC/INC/Y.H", ""}},
       "",
       "c:\\src\\a.c",
       KindC,
       "",
       "C:\\INC\\X.H \\inc\\y.h ",
       {}},
      {"missing everywhere: asked by the path beside a drive; Y skips, N keeps it unscanned",
       {{"SRC/A.C", "#include \"gen.h\"\r\n#include \"gone.h\"\r\n#include \"gen.h\"\r\n"},
        {"GONE.H", "#include \"deeper.h\"\r\n"}},
       "-Inone",
       "c:\\src\\a.c",
       KindC,
       "ny",
       "C:\\SRC\\gen.h gone.h ",
       {"C:\\SRC\\A.C: C:\\SRC\\gen.h", "GONE.H: deeper.h"}},
      {"kept, a name that no DOS file can have is not listed: its blank would split it",
       {{"MAIN.C", "#include \"a b.h\"\r\n#include \"gen.h\"\r\n"}},
       "",
       "main.c",
       KindC,
       "nn",
       "gen.h ",
       {"MAIN.C: a b.h", "MAIN.C: gen.h"}},
      {"assembler keeps its look: no neighbour of a relative name, no -I",
       {{"SUB/S.ASM", "\tinclude s.inc\r\n\tinclude t.inc\r\n"},
        {"SUB/S.INC", ""},
        {"INC/T.INC", ""},
        {"T.INC", "\tinclude u.inc\r\n"}},
       "-Iinc",
       "sub\\s.asm",
       KindAsm,
       "nn",
       "s.inc t.inc u.inc ",
       {"SUB\\S.ASM: s.inc", "T.INC: u.inc"}},
  };
  std::string answers;
  std::vector<std::string> asked;
  // The callback refers to answers and asked, which live outside the loops and are refilled for
  // each round, so it is set just once.
  status.answerMissing = [&](const MissingInclude& missing) {
    asked.push_back(std::string(missing.includedBy) + ": " + missing.path);
    // Question n takes letter n of the answers. When they run out the header is kept, so a
    // question too many shows up in asked instead of waiting for a key.
    return asked.size() <= answers.size() && answers[asked.size() - 1] == 'y';
  };
  status.showProgress = [](const ScanProgress&) {};
  for (const Case& c : cases) {
    // A directory of its own, mounted as C:, keeps the files of one case from satisfying a lookup
    // in the next.
    TempDir dir;
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + dir.path()).c_str(), dir.path().c_str(),
                                 "/usr/bin/trelvan", error))
        << error;
    for (const auto& file : c.files) dir.write(file.first, file.second);
    // The options looked at are those of the kind and the build mode saved.
    for (int debug = 0; debug <= 1; ++debug) {
      settings.debug = static_cast<int16_t>(debug);
      // The six option fields first point to a directory of decoys; then the one field that
      // matches the kind and build mode gets the options of the case. A scan that reads another
      // field finds a decoy, and its wrong.h brings extra names or questions.
      for (Name* field : {&settings.c_option_d, &settings.c_option_r, &settings.cpp_option_d,
                          &settings.cpp_option_r, &settings.asm_option_d, &settings.asm_option_r}) {
        field->assign("-Iwrong");
      }
      Name& options = c.kind == KindCpp   ? (debug ? settings.cpp_option_d : settings.cpp_option_r)
                      : c.kind == KindAsm ? (debug ? settings.asm_option_d : settings.asm_option_r)
                                          : (debug ? settings.c_option_d : settings.c_option_r);
      options.assign(c.options);
      dir.makeDirectory("WRONG");
      for (const auto& file : c.files) {
        std::size_t slash = file.first.rfind('/');
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name
        // is used.
        dir.write("WRONG/" + file.first.substr(slash + 1), "#include \"wrong.h\"\r\n");
      }
      answers = c.answers;
      // The callback picks its answer by the size of asked, so the second build mode must start
      // from an empty list to get the same answers.
      asked.clear();
      std::string source = c.source;
      std::string object = source.substr(0, source.rfind('.')) + ".obj";
      dos::File file;
      // The rule lands on the drive mounted for this case and is read back through dir, so the
      // steps of the fixture's helper are repeated here.
      ASSERT_EQ(dos::createText("c:\\rule.txt", file), dos::kOk);
      TextOutput output(file);
      writeDependencies(object.c_str(), source.c_str(), c.kind, output, status);
      ASSERT_EQ(dos::close(file), dos::kOk);
      char head[300];
      // The object name is padded to 13 columns but not cut: main.obj gets five blanks before the
      // " : ", while a longer name pushes the colon to the right.
      std::snprintf(head, sizeof head, "%-13s : %s ", object.c_str(), source.c_str());
      EXPECT_EQ(dir.read("rule.txt"), head + std::string(c.names))
          << c.label << ", debug " << debug;
      EXPECT_EQ(asked, c.asked) << c.label << ", debug " << debug;
    }
  }
}

TEST_F(IncludeScannerTest, SourceThatCannotBeReadOrHasNoIncludesGivesTheHeadOnly) {
  write("PLAIN.C", "int main(void) { return 0; }\r\n");
  EXPECT_EQ(cRule("plain.c"), "plain.obj     : plain.c ");
  // A source that does not exist raises no question, unlike a missing header; its rule is still
  // written, as a head with its closing blank.
  EXPECT_EQ(cRule("gone.c"), "gone.obj      : gone.c ");
  EXPECT_EQ(rule("x.obj", "x.h", KindUnknown), "x.obj         : x.h ");
}

TEST_F(IncludeScannerTest, MissingHeaderAnsweredYIsAskedOncePerRule) {
  write("MAIN.C", "#include \"miss.h\"\r\n#include \"a.h\"\r\n#include \"miss.h\"\r\n");
  write("A.H", "#include \"miss.h\"\r\n");
  write("SECOND.C", "#include \"miss.h\"\r\n");
  ScreenCells before = screen();
  pressKeys("x\rYy");  // keys other than Y and N are passed over
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h ");
  // The first rule took x, Enter and Y. miss.h stands in three places, twice in MAIN.C and once in
  // A.H, but the one answer covers them.
  EXPECT_EQ(keysLeft(), 1);
  // The answer ends with its rule: the same header is asked about again here and uses up the last
  // key.
  EXPECT_EQ(cRule("second.c"), "second.obj    : second.c ");
  EXPECT_EQ(keysLeft(), 0);
  // Two questions with two tones each; the two keys that were passed over sounded none.
  EXPECT_EQ(tonesHeard(), std::vector<int>(4, kPromptBeep));

  // One screen is kept for each key read: three during the first question and one during the
  // second.
  ASSERT_EQ(screensAtKeys().size(), 4u);
  const ScreenCells& prompt = screensAtKeys()[0];
  EXPECT_EQ(rowText(prompt, 12).substr(32, 22), "miss.h is not found in");
  EXPECT_EQ(prompt[12 * 90 + 32] >> 8, 0x17);
  // A row is 90 cells, and the high byte of a cell is its colour. The name covers columns 32 to
  // 37, so column 38 is the first cell after it and has the colour of the fixed text.
  EXPECT_EQ(prompt[12 * 90 + 38] >> 8, 0x70);
  EXPECT_EQ(rowText(prompt, 13).substr(32, 17), "target directory.");
  EXPECT_EQ(rowText(prompt, 14).substr(32, 30), "Are you skip this file ? (Y/N)");
  ScreenCells after = screen();
  // Closing the prompt must put back what it covered, so the rows are compared with those from
  // before the first rule.
  for (int row = 0; row < 50; ++row) {
    if (row == 26) continue;  // the progress line, which no window covers here
    EXPECT_EQ(rowText(after, row), rowText(before, row)) << "row " << row;
  }
}

TEST_F(IncludeScannerTest, MissingHeaderAnsweredNIsListedOnceAndCountsTowardsTheWidth) {
  std::string missing(56, 'm');  // with ".h", 59 wide with its blank: past 80 after the head
  missing += ".h";
  write("MAIN.C",
        "#include \"" + missing + "\"\r\n#include \"a.h\"\r\n#include \"" + missing + "\"\r\n");
  write("A.H", "\r\n");
  pressKeys("n");
  // The head is 23 wide and 23 + 59 = 82, so the line breaks after the kept name and a.h starts
  // the next. A single key serves both mentions of the missing header.
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c " + missing + " &\r\n\t\ta.h ");
  EXPECT_EQ(keysLeft(), 0);
}

TEST_F(IncludeScannerTest, TheMissingPathIsDrawnAsItIsInsideThePrompt) {
  struct Case {
    const char* name;
    const char* shown;  // row 12 from column 32
  };
  // The first name is 32 characters long and is shown in 17: three dots, then its last 14.
  const Case cases[] = {
      {"averyveryverylongdirectoryname.h", "...irectoryname.h is not found in"},
      {"b`70.h", "b`70.h is not found in"},  // a back-quote is no colour escape here
  };
  for (const Case& c : cases) {
    write("MAIN.C", std::string("#include \"") + c.name + "\"\r\n");
    // Screens pile up over the life of the fixture; without this, index 0 would still be the
    // prompt of the previous case.
    display.screensAtKeys.clear();
    pressKeys("y");
    cRule("main.c");
    ASSERT_EQ(screensAtKeys().size(), 1u);
    std::string shown = c.shown;
    std::string row = rowText(screensAtKeys()[0], 12);
    EXPECT_EQ(row.substr(32, shown.size()), shown) << row;
  }
}

TEST_F(IncludeScannerTest, AssemblerIncludesAreListedEveryTime) {
  write("SOUND.ASM",
        "\tINCLUDE X.INC\r\n"
        "; include remark.inc\r\n"
        "  include \"x.inc\"\r\n"
        "\tinclude gone.inc\r\n"
        "\tInclude Gone.Inc\r\n");
  write("X.INC", "SPU equ 1\r\n");
  pressKeys("yy");
  // Assembler names are listed in lower case whatever the directive's letters, the directive
  // itself may be in either case, and a line that starts with a semicolon is passed over. A
  // repeated name is listed again, unlike in a C rule.
  EXPECT_EQ(rule("sound.obj", "sound.asm", KindAsm), "sound.obj     : sound.asm x.inc x.inc ");
  EXPECT_EQ(tonesHeard().size(), 4u);  // gone.inc is asked about at both lines
  EXPECT_EQ(keysLeft(), 0);
}

TEST_F(IncludeScannerTest, AssemblerCyclesEnd) {
  write("A.ASM", "\tinclude a.asm\r\n\tinclude b.inc\r\n");
  write("B.INC", "\tinclude A.ASM\r\n\tinclude b.inc\r\n");
  // A name that is already on the include stack is listed but not entered. a.asm lists itself and
  // then b.inc; b.inc is entered and lists a.asm and itself, and there the walk stops.
  EXPECT_EQ(rule("a.obj", "a.asm", KindAsm), "a.obj         : a.asm a.asm b.inc a.asm b.inc ");
}

TEST_F(IncludeScannerTest, FilesOfMoreThan32767LinesResumeWhereTheyStopped) {
  std::string source;
  for (int line = 1; line <= 33000; ++line) {
    source += line == 10      ? "\tinclude a.inc\r\n"
              : line == 32800 ? "\tinclude b.inc\r\n"
                              : "\tnop\r\n";
  }
  write("BIG.ASM", source);
  write("A.INC", "\r\n");
  write("B.INC", "\r\n");
  EXPECT_EQ(rule("big.obj", "big.asm", KindAsm), "big.obj       : big.asm a.inc b.inc ");
}

TEST_F(IncludeScannerTest, ADirectivePastTwoGigabytesIsFollowed) {
  // Zeros up to 2 GiB (a hole: no disk), a line end, then the directive.
  const int64_t twoGiB = int64_t{1} << 31;
  // The directive lies past 2147483647, the largest offset a signed 32-bit number holds. The zeros
  // before it contain no line end, so they are read as one immense line.
  project.writeSparse("MAIN.C", twoGiB, "\n#include \"b.h\"\r\n");
  write("B.H", "\r\n");
  status.showProgress = [](const ScanProgress&) {};
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c b.h ");
}

TEST_F(IncludeScannerTest, ResumesInsideALongLineWhereItsPiecesBreak) {
  // Each read takes at most 254 characters, so the second piece of the long line is a directive.
  std::string filler(20000, ';');
  // After b.h the scan must find its place in the middle of a line, so the resume count has to
  // count pieces, not line ends. The comment line of 20003 characters then breaks into 79 pieces
  // that have to be counted before c.h is reached.
  write("MAIN.C", "#include \"a.h\"\r\n" + std::string(254, 'x') + "#include \"b.h\"\r\n" + "// " +
                      filler + "\r\n#include \"c.h\"\r\n");
  write("A.H", "\r\n");
  write("B.H", "#include \"d.h\"\r\n");
  write("C.H", "\r\n");
  write("D.H", "\r\n");
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h b.h d.h c.h ");
}

TEST_F(IncludeScannerTest, IncludelibIsLookedUpWithoutTheDirectoryAndScanned) {
  write("SRC/SOUND.ASM", "\tincludelib libsn.lib\r\n\tinclude sound.inc\r\n");
  write("SRC/SOUND.INC", "\r\n");
  // The library lies in the start directory and not beside the source in SRC. It is read as text
  // like an include file, so its own lib.inc follows it in the rule.
  write("LIBSN.LIB", "\tinclude lib.inc\r\n");
  write("LIB.INC", "\r\n");
  // sound.inc does get the source's directory, in capitals, because the source is named with a
  // drive.
  EXPECT_EQ(rule("c:\\src\\sound.obj", "c:\\src\\sound.asm", KindAsm),
            "c:\\src\\sound.obj : c:\\src\\sound.asm libsn.lib lib.inc C:\\SRC\\sound.inc ");
}

TEST_F(IncludeScannerTest, NestingDeeperThanTwentyNineIsCutOff) {
  write("MAIN.C", "#include \"h1.h\"\r\n");
  for (int i = 1; i <= 35; ++i) {
    write("H" + std::to_string(i) + ".H", "#include \"h" + std::to_string(i + 1) + ".h\"\r\n");
  }
  std::vector<std::string> expected;
  // main.c and h1.h to h29.h are the files open at the deepest point. h29.h still lists h30.h, but
  // h30.h is not read, so h31.h stays unknown. The chain's last link, h36.h, has no file and would
  // raise a question if the walk got that far.
  for (int i = 1; i <= 30; ++i) expected.push_back("h" + std::to_string(i) + ".h");
  EXPECT_EQ(namesOf(cRule("main.c")), expected);
}

// However many headers a rule reaches, each is listed once: a header shared by many paths is
// not walked again, so the rule stays as long as its headers.
TEST_F(IncludeScannerTest, EveryHeaderIsListedOncePerRuleHoweverMany) {
  std::string source;
  std::vector<std::string> expected;
  for (int i = 0; i < 305; ++i) {
    std::string name = "h" + std::to_string(i) + ".h";
    source += "#include \"" + name + "\"\r\n";
    write(name, "#include \"shared.h\"\r\n");
    expected.push_back(name);
    // h0.h reaches shared.h first, so it stands right after h0.h; the other 304 headers that
    // include it add nothing.
    if (i == 0) expected.push_back("shared.h");
  }
  write("SHARED.H", "\r\n");
  // The repeats name the first header, the last and two from the middle, so a record that forgot
  // either early or late entries would list one twice.
  source += "#include \"h0.h\"\r\n#include \"h199.h\"\r\n#include \"h200.h\"\r\n";
  source += "#include \"h304.h\"\r\n";
  write("MAIN.C", source);
  EXPECT_EQ(namesOf(cRule("main.c")), expected);
  // The record of listed headers starts empty for each rule; otherwise this second rule would have
  // no names.
  EXPECT_EQ(namesOf(cRule("main.c")), expected);  // and again in the next rule
}

TEST_F(IncludeScannerTest, WrapsTheRuleAfterTheNameThatPassesEighty) {
  struct Case {
    std::vector<int> lengths;         // of the header paths
    std::vector<std::size_t> breaks;  // paths followed by a continuation
  };
  // A name counts with its blank, and the break comes after the name that passes 80. The count for
  // the new line then starts at 17 plus that same name. In the third case the sixth name reaches
  // 83 and leaves 17 + 10 = 27; six more names bring it to 87, so the twelfth is followed by a
  // break too.
  const Case cases[] = {
      {{9, 9, 9, 9, 9}, {}},      // the head is 23 wide: 73
      {{9, 9, 9, 9, 9, 9}, {5}},  // 83: the rule ends with a bare continuation
      {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {5, 11}},
      {{56, 1}, {1}},      // exactly 80 stays on the line
      {{60, 2}, {0, 1}},   // a continuation line starts at 17: 17 + 61 + 3 passes 80
      {{60, 62}, {0, 1}},  // too long for a continuation line: it gets one of its own
  };
  for (const Case& c : cases) {
    std::string source;
    std::string expected = "main.obj      : main.c ";
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      // Each path has its own letter, since a path met twice would be listed once and spoil the
      // count.
      std::string path = dosPathOfLength(c.lengths[i], static_cast<char>('a' + i));
      source += "#include \"" + path + "\"\r\n";
      std::string hostPath = path;
      for (char& ch : hostPath) ch = ch == '\\' ? '/' : ch;
      write(hostPath, "\r\n");
      expected += path + " ";
      for (std::size_t at : c.breaks) {
        if (at == i) expected += "&\r\n\t\t";
      }
    }
    write("MAIN.C", source);
    EXPECT_EQ(cRule("main.c"), expected) << c.lengths.size() << " names";
  }
}

TEST_F(IncludeScannerTest, ProgressOffersTheResumeCountThenEveryLine) {
  struct Case {
    const char* name;
    FileKind kind;
    // A negative number writes no file, which gives the case of a source that is gone.
    int lines;  // of 8 bytes
    LineCount resumeAt;
    const char* shown;
    int32_t firstCount;
    int32_t lastCount;
  };
  const LineCount past32Bits = LineCount{INT32_MAX} + 10;
  // The counts start at 0, so five lines end at 4. Resumed at 3, the same file offers 3 and then
  // 4. The names come back in capitals because pushInclude stores them that way.
  const Case cases[] = {
      {"prog.c", KindC, 5, 0, "PROG.C", 0, 4},
      {"prog.c", KindC, 0, 0, "PROG.C", 0, 0},
      {"prog.c", KindC, 5, 3, "PROG.C", 3, 4},
      {"prog.c", KindC, 5, 10, "PROG.C", 10, 10},  // shorter than its resume point: dropped
      {"prog.asm", KindAsm, 3, 0, "PROG.ASM", 0, 2},
      {"long.c", KindC, 100001, 0, "LONG.C", 0, 100000},
      {"gone.c", KindC, -1, 7, "GONE.C", 7, 7},
      // A count past 32 bits is shown as the largest that fits.
      {"huge.c", KindC, 5, past32Bits, "HUGE.C", INT32_MAX, INT32_MAX},
  };
  std::vector<std::pair<std::string, int32_t>> offered;
  status.showProgress = [&offered](const ScanProgress& progress) {
    offered.emplace_back(progress.name, progress.count);
  };
  // The scan steps are called here without writeDependencies, so the status they report to has to
  // be set by hand.
  scanState.status = &status;
  for (const Case& c : cases) {
    if (c.lines >= 0) {
      std::string text;
      for (int i = 0; i < c.lines; ++i) text += "int x;\r\n";
      write(c.name, text);
    }
    offered.clear();
    scanState.includeStack.count = 0;
    // Pushing a name with a line count puts the scan in the state it has when it returns to a file
    // it had left at that line.
    pushInclude(c.name, c.resumeAt);
    if (c.kind == KindAsm) scanAsmStep();
    else scanCStep();
    // A file without includes is finished within a single step and is not put back on the stack.
    EXPECT_EQ(scanState.includeStack.count, 0);
    // front() and back() on an empty vector are undefined, so the test must stop here if nothing
    // was offered.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), std::make_pair(std::string(c.shown), c.firstCount)) << c.name;
    EXPECT_EQ(offered.back(), std::make_pair(std::string(c.shown), c.lastCount)) << c.name;
  }
}

TEST_F(IncludeScannerTest, AReplacedQuestionIsAskedInsteadOfThePrompt) {
  write("MAIN.C", "#include \"a.h\"\r\n#include \"gone.h\"\r\n#include \"kept.h\"\r\n");
  write("A.H", "#include \"deep.h\"\r\n");
  std::vector<std::string> asked;
  status.answerMissing = [&asked](const MissingInclude& missing) {
    asked.push_back(std::string(missing.sourceName) + " " + missing.includedBy + " " +
                    missing.path);
    // True skips the header and false keeps it in the rule, the same as Y and N at the prompt.
    return std::string(missing.path) != "kept.h";
  };
  status.showProgress = [](const ScanProgress&) {};
  ScreenCells before = screen();
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h kept.h ");
  // A.H is walked before main.c goes on, so deep.h is asked about first. The source appears as the
  // caller wrote it, the including file in the capitals of the include stack.
  EXPECT_EQ(asked, (std::vector<std::string>{"main.c A.H deep.h", "main.c MAIN.C gone.h",
                                             "main.c MAIN.C kept.h"}));
  EXPECT_TRUE(tonesHeard().empty());
  EXPECT_TRUE(screen() == before);  // nothing drawn: no prompt, no progress

  status.answerMissing = [](const MissingInclude&) { return true; };
  // kept.h is asked about afresh in this rule and now skipped; the earlier answer does not carry
  // over.
  EXPECT_EQ(cRule("main.c"), "main.obj      : main.c a.h ");
  EXPECT_TRUE(screensAtKeys().empty());
}

// A makefile write that fails within a rule (here at the first 16 KiB written, past the file
// size allowed) ends the scan: a missing file met after it is not asked about, one met before it
// is.
TEST_F(IncludeScannerTest, AWriteThatFailsWithinARuleEndsTheScanBeforeTheNextQuestion) {
  std::string names;  // more than 16 KiB of them
  for (int i = 0; i < 600; ++i) {
    std::string name = "H" + std::to_string(1000 + i) + ".H";
    write("HEADERS1/HEADERS2/HEADERS3/" + name, "int x;\r\n");
    // A path is 34 characters and a blank, so 600 of them come to 21000, which is past the 16384
    // at which the first write takes place.
    names += "#include \"headers1\\headers2\\headers3\\" + name + "\"\r\n";
  }
  const std::string missing = "#include \"gone.h\"\r\n";
  // With the missing header in front, its question comes while the names are still held in memory.
  // With it at the end, the write has failed by then and nothing is asked.
  const std::pair<std::string, int> cases[] = {{missing + names, 1}, {names + missing, 0}};
  for (const auto& [source, questions] : cases) {
    write("MAIN.C", source);
    int result = runWithFileSizeLimit(4096, [this] {
      int asked = 0;
      status.answerMissing = [&asked](const MissingInclude&) { return ++asked > 0; };
      dos::File file;
      if (dos::createText("rule.txt", file) != dos::kOk) return 100;
      TextOutput output(file);
      writeDependencies("main.obj", "main.c", KindC, output, status);
      // The result doubles as an error code: 0 and 1 are numbers of questions, 100 means that
      // rule.txt could not be created and 101 that the write did not fail.
      return output.error() == dos::kOk ? 101 : asked;
    });
    EXPECT_EQ(result, questions) << (questions == 0 ? "missing last" : "missing first");
  }
}

// A header that is there but cannot be read is listed, once, and not scanned: nothing is asked
// about what it would include.
TEST_F(IncludeScannerTest, AHeaderThatCannotBeReadIsListedOnceAndNotScanned) {
  write("MAIN.C", "#include \"secret.h\"\r\n#include \"a.h\"\r\n#include \"secret.h\"\r\n");
  write("SECRET.H", "#include \"gone.h\"\r\n");
  write("A.H", "#include \"secret.h\"\r\n");
  chmod(project.pathOf("SECRET.H").c_str(), 0);
  // The other user has to create rule.txt in this directory. The switch of user is needed because
  // root can read a file whatever its mode.
  chmod(project.path().c_str(), 0777);
  int result = runAsUnprivilegedUser([this] {
    int asked = 0;
    status.answerMissing = [&asked](const MissingInclude&) { return ++asked > 0; };
    std::string listed = cRule("main.c");
    // 1 means that SECRET.H was scanned after all, since gone.h is named nowhere else; 2 means
    // that the rule itself is wrong.
    if (asked != 0) return 1;
    return listed == "main.obj      : main.c secret.h a.h " ? 0 : 2;
  });
  chmod(project.path().c_str(), 0700);
  EXPECT_EQ(result, 0);
}

TEST(IncludeStack, RefusesAFullStackAndANameAlreadyOnIt) {
  // The stack is global and this test has no fixture, so entries left by another test are dropped
  // first.
  scanState.includeStack.count = 0;
  EXPECT_TRUE(pushInclude("Main.c", 3));
  EXPECT_FALSE(pushInclude("main.C", 0));
  EXPECT_FALSE(pushInclude(std::string(128, 'x').c_str(), 0));  // longer than an entry
  // Counting starts at 1 because Main.c holds the first place; the two refused names took none.
  for (int i = 1; i < kIncludeStackSize; ++i) {
    EXPECT_TRUE(pushInclude(std::to_string(i).c_str(), 0));
  }
  EXPECT_FALSE(pushInclude("one too many", 0));

  IncludeName name;
  LineCount linesRead = -1;
  for (int i = kIncludeStackSize - 1; i > 0; --i) ASSERT_TRUE(popInclude(name, linesRead));
  ASSERT_TRUE(popInclude(name, linesRead));
  // The first name pushed comes off last, in capitals and with the line count it was pushed with.
  EXPECT_EQ(std::string(name.c_str()), "MAIN.C");
  EXPECT_EQ(linesRead, 3);
  EXPECT_FALSE(popInclude(name, linesRead));
}

// Within a save every rule sees a file as the save first read it; the next save, however soon,
// reads it again.
TEST_F(IncludeScannerTest, AFileIsReadOncePerSaveAndAfreshByTheNext) {
  write("MAIN.C", "#include \"a.h\"\r\n#include \"gone.h\"\r\n");
  write("A.H", "int a;\r\n");
  write("NEW.H", "\r\n");
  // The question comes after A.H was read: change it then, as another program might.
  status.answerMissing = [this](const MissingInclude&) {
    write("A.H", "#include \"new.h\"\r\n");
    return true;
  };
  write("SECOND.C", "#include \"a.h\"\r\n#include \"later.h\"\r\n");
  std::string rules[2][2];
  for (auto& save : rules) {
    // The scope lives for one round of the loop and stands for one save; when it ends, what was
    // read from the files is forgotten.
    IncludeIndexScope scope;
    save[0] = cRule("main.c");
    save[1] = cRule("second.c");
    write("LATER.H", "\r\n");  // created just after the save
  }
  EXPECT_EQ(rules[0][0], "main.obj      : main.c a.h ");
  // A.H already includes new.h on disk by now, but this rule still uses the text that the rule for
  // main.c read.
  EXPECT_EQ(rules[0][1], "second.obj    : second.c a.h ");
  EXPECT_EQ(rules[1][0], "main.obj      : main.c a.h new.h ");
  EXPECT_EQ(rules[1][1], "second.obj    : second.c a.h new.h later.h ");
}
