/*
 * Loads configuration files from a temporary directory mounted as drive C: and compares the global
 * settings and settingsState with what the file's text should give. Most tests write
 * bin/trpsx.ini, call loadSettings and read the globals back; a few call readConfigFile or
 * applyConfigEntry directly. Without a file the built-in defaults apply as a set. A file that
 * opens replaces them altogether, so the text fields it does not name end up empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/settings.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// Drive C: is a temporary directory; the program lies in C:\BIN, the user works in C:\WORK.
class ConfigFile : public FreshStateTest {
 protected:
  // The base set-up runs first, so nothing it does can undo the mount and the program path made
  // here. The ini file is looked for in the directory of executablePath, which is why C:\BIN must
  // name the same place as bin in the temporary directory.
  void SetUp() override {
    FreshStateTest::SetUp();
    root.makeDirectory("bin");
    root.makeDirectory("work");
    std::string error;
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against an
    // unmounted drive.
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.pathOf("work").c_str(),
                                 root.pathOf("bin/trelvan").c_str(), error))
        << error;
    settingsState.executablePath.assign("C:\\BIN\\TRELVAN.EXE");
  }

  // Replaces the whole ini file and loads it. Tests call this for row after row, which works only
  // because each load clears what the one before it set.
  void loadWith(const std::string& content) {
    root.write("bin/trpsx.ini", content);
    loadSettings();
  }

  TempDir root;
};

// Gives a std::string so that EXPECT_EQ compares characters; two plain char pointers would be
// compared by address.
std::string text(const FixedText<127>& field) { return field.c_str(); }

void expectDefaults() {
  EXPECT_EQ(text(settings.projectname), "");
  EXPECT_EQ(text(settings.makefilename), "makefile");
  EXPECT_EQ(text(settings.batchfilename), "");
  EXPECT_EQ(text(settings.c_compiler), "ccpsx");
  EXPECT_EQ(text(settings.cpp_compiler), "ccpsx");
  EXPECT_EQ(text(settings.asm_compiler), "aspsx");
  // This default is a single blank and not an empty text, so empty() is false for it.
  EXPECT_EQ(text(settings.linkersystem), " ");
  EXPECT_EQ(text(settings.resultviewer), "q");
  EXPECT_EQ(text(settings.c_option_r), "-O1");
  EXPECT_EQ(text(settings.cpp_option_r), "-O1");
  EXPECT_EQ(text(settings.asm_option_r), "");
  EXPECT_EQ(text(settings.c_option_d), "-O1 -DDEBUG");  // a bare -D would take the next word
  EXPECT_EQ(text(settings.cpp_option_d), "-O1 -DDEBUG");
  EXPECT_EQ(text(settings.asm_option_d), "");
  EXPECT_EQ(text(settings.linkeroption), "");
  for (const FixedText<80>& preset : settings.alt) EXPECT_TRUE(preset.empty());
  EXPECT_EQ(settings.debug, 0);
  EXPECT_EQ(settings.resultmake, 0);
  EXPECT_EQ(settingsState.banner.count, 0);
}

TEST_F(ConfigFile, WithoutAFileBesideTheProgramTheDefaultsApply) {
  // One in the current directory is not looked at.
  root.write("work/trpsx.ini", "debug = yes\r\nbanner = here\r\n");
  // -1 reports that no file was found. In the same state loadSettings falls back to the defaults.
  EXPECT_EQ(readConfigFile(), -1);
  loadSettings();
  expectDefaults();
}

TEST_F(ConfigFile, AProgramPathWithoutADirectoryFindsNoFile) {
  root.write("work/trpsx.ini", "debug = yes\r\n");
  // With no backslash in the program path there is no directory to search, and the current one
  // must not stand in for it: its debug = yes would make expectDefaults fail.
  settingsState.executablePath.assign("TRELVAN.EXE");
  loadSettings();
  expectDefaults();
}

TEST_F(ConfigFile, LoadingClearsWhatAnEarlierLoadLeft) {
  loadWith("projectname = old\r\nbanner = old\r\nresultmake = yes\r\n");
  // These counters are set by hand to stand for a project already loaded. The second load reads an
  // empty file, so whatever is zero or empty afterwards was cleared by the load itself and not
  // overwritten by a value.
  settings.programcount = 3;
  settings.kindcount[3] = 3;
  root.write("bin/trpsx.ini", "");
  loadSettings();
  EXPECT_TRUE(settings.projectname.empty());
  EXPECT_EQ(settings.resultmake, 0);
  EXPECT_EQ(settings.programcount, 0);
  for (int16_t count : settings.kindcount) EXPECT_EQ(count, 0);
  EXPECT_EQ(settingsState.banner.count, 0);
  // Resetting the count alone would leave "old" in the first line, so the text is checked as well.
  EXPECT_TRUE(settingsState.banner.lines[0].empty());
}

TEST_F(ConfigFile, AFileSetsOnlyWhatItSays) {
  loadWith("debug = yes\r\n");
  EXPECT_EQ(readConfigFile(), 0);
  EXPECT_EQ(settings.debug, 1);
  // These are the FixedText<127> fields that expectDefaults compares. Defaults are not merged into
  // a file that was read: with only debug = yes in it, even makefilename stays empty and does not
  // become "makefile".
  const FixedText<127>* fields[] = {
      &settings.projectname,  &settings.makefilename, &settings.batchfilename,
      &settings.resultviewer, &settings.c_compiler,   &settings.cpp_compiler,
      &settings.asm_compiler, &settings.linkersystem, &settings.linkeroption,
      &settings.c_option_r,   &settings.cpp_option_r, &settings.asm_option_r,
      &settings.c_option_d,   &settings.cpp_option_d, &settings.asm_option_d,
  };
  for (const FixedText<127>* field : fields) EXPECT_TRUE(field->empty()) << field->c_str();
  EXPECT_EQ(settingsState.banner.count, 0);
}

TEST_F(ConfigFile, StoresValuesAsWritten) {
  struct Case {
    std::string file;
    // A function and not a value, because the field holds its text only after loadWith has run for
    // the row.
    std::function<std::string()> field;
    std::string expected;
  };
  auto projectname = [] { return text(settings.projectname); };
  auto makefilename = [] { return text(settings.makefilename); };
  // A key runs to the next blank, so "projectname=" takes the '=' into the key and matches
  // nothing. The value begins after the blanks behind the '=' and runs to the line end, with
  // quotes, ';' and trailing blanks kept. A later entry replaces an earlier one, even with an
  // empty value. Preset numbers start at 1, so alt-3 is alt[2]. A FixedText<127> holds 126
  // characters and a FixedText<80> 79, which gives the two cut lengths.
  const Case cases[] = {
      {"c_compiler = ccpsx ; remark\r\n", [] { return text(settings.c_compiler); },
       "ccpsx ; remark"},
      {"resultviewer = less  \r\n", [] { return text(settings.resultviewer); }, "less  "},
      {"projectname = \"quoted\"\r\n", projectname, "\"quoted\""},
      {"linkeroption = /c /m\r\n", [] { return text(settings.linkeroption); }, "/c /m"},
      {"makefilename = game.mak\r\nmakefilename =\r\n", makefilename, ""},
      {"projectname = one\r\nprojectname = two\r\n", projectname, "two"},
      // Keys without regard to case; a blank before "=" is needed, one behind it is not.
      {"PROJECTNAME = upper\r\n", projectname, "upper"},
      {"ProjectName = mixed\r\n", projectname, "mixed"},
      {"projectname =tight\r\n", projectname, "tight"},
      {"projectname= lost\r\n", projectname, ""},
      {"projectname=lost\r\n", projectname, ""},
      {"\tprojectname\t=\ttabs\r\n", projectname, "tabs"},
      {"project name = x\r\n", projectname, ""},
      {"unknown = x\r\nprojectname = known\r\n", projectname, "known"},
      // Comments and sections change nothing; keys behind a section still apply.
      {"[paths]\r\n; projectname = comment\r\nprojectname = after\r\n", projectname, "after"},
      {"# projectname = hash\r\n=projectname = x\r\n1projectname = x\r\n", projectname, ""},
      // Line feeds alone end lines too; no line end at all ends the file.
      {"projectname = demo\nmakefilename = demo.mak\n", projectname, "demo"},
      {"projectname = demo\nmakefilename = demo.mak\n", makefilename, "demo.mak"},
      {"projectname = last", projectname, "last"},
      {"alt-3 = *.h;*.inc\r\n", [] { return std::string(settings.alt[2].c_str()); }, "*.h;*.inc"},
      {"ALT-5 = *.s\r\n", [] { return std::string(settings.alt[4].c_str()); }, "*.s"},
      // Longer values are cut at their field.
      {"projectname = " + std::string(200, 'p') + "\r\n", projectname, std::string(126, 'p')},
      {"alt-1 = " + std::string(100, 'a') + "\r\n",
       [] { return std::string(settings.alt[0].c_str()); }, std::string(79, 'a')},
  };
  for (const Case& c : cases) {
    loadWith(c.file);
    EXPECT_EQ(c.field(), c.expected) << c.file.substr(0, 60);
  }
}

// DOS runs a batch file only by its extension: one without gets it, as the batch name dialog
// gives it.
TEST_F(ConfigFile, ABatchFileNameWithoutAnExtensionGetsBat) {
  // The extension is added only if the result fits whole: 122 + 4 = 126 characters just fill a
  // FixedText<127>, while 123 + 4 = 127 do not, so that name stays as it is. The dots in
  // "..\TOOLS\MAKE" belong to a directory and do not count as an extension.
  const std::pair<std::string, std::string> cases[] = {
      {"PSXMAKE", "PSXMAKE.bat"},
      {"build.bat", "build.bat"},
      {"BUILD.CMD", "BUILD.CMD"},  // an extension of its own is left to the user
      {"..\\TOOLS\\MAKE", "..\\TOOLS\\MAKE.bat"},
      {"C:PSX", "C:PSX.bat"},
      {"", ""},                                        // no batch file
      {std::string(123, 'b'), std::string(123, 'b')},  // would have to be cut
      {std::string(122, 'b'), std::string(122, 'b') + ".bat"},
  };
  for (const auto& c : cases) {
    loadWith("batchfilename = " + c.first + "\r\n");
    EXPECT_EQ(text(settings.batchfilename), c.second) << c.first;
  }
}

TEST_F(ConfigFile, AltPresetsAreSetOneByOne) {
  loadWith("alt-3 = *.h\r\n");
  // All five presets are checked, so a value that spilled into a neighbour or was stored one place
  // off would show.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(std::string(settings.alt[i].c_str()), i == 2 ? "*.h" : "") << i;
  }
}

TEST_F(ConfigFile, FlagsAreSetByYesAnywhereInTheValue) {
  struct Case {
    std::string file;
    int16_t debug;
    int16_t resultmake;
  };
  // The value is searched for "yes" in small letters: "eyesight" contains it from its second
  // letter on and sets the flag, "YES" does not. Each entry writes the flag anew, so a later debug
  // = no puts it back to 0. In "debug=yes" the whole text is one word and so no known key.
  const Case cases[] = {
      {"debug = yes\r\n", 1, 0},
      {"DEBUG = yes\r\n", 1, 0},
      {"Debug = yes\r\n", 1, 0},
      {"debug = YES\r\n", 0, 0},
      {"debug = oh yes please\r\n", 1, 0},
      {"debug = eyesight\r\n", 1, 0},
      {"debug = no\r\n", 0, 0},
      {"debug=yes\r\n", 0, 0},
      {"debug = yes\r\ndebug = no\r\n", 0, 0},
      {"resultmake = yes\r\n", 0, 1},
      {"debug = yes\r\nresultmake = yes", 1, 1},
      {"resultmake = yes\n", 0, 1},
  };
  for (const Case& c : cases) {
    loadWith(c.file);
    EXPECT_EQ(settings.debug, c.debug) << c.file;
    EXPECT_EQ(settings.resultmake, c.resultmake) << c.file;
  }
}

TEST_F(ConfigFile, KeepsTheFirstTwentyBannerLinesInFileOrder) {
  std::string file = "[banner]\r\n";
  for (int i = 1; i <= 25; ++i) file += "banner = line " + std::to_string(i) + "\r\n";
  loadWith(file);
  ASSERT_EQ(settingsState.banner.count, 20);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(text(settingsState.banner.lines[i]), "line " + std::to_string(i + 1));
}

TEST_F(ConfigFile, BannerLinesKeepTheirValueAsWritten) {
  // An entry without a value still counts as a banner line, an empty one. Blanks between the '='
  // and the text are skipped, those at the end are kept.
  loadWith("banner =\r\nbanner =   Makefile for demo ; v2  \r\n");
  ASSERT_EQ(settingsState.banner.count, 2);
  EXPECT_EQ(text(settingsState.banner.lines[0]), "");
  EXPECT_EQ(text(settingsState.banner.lines[1]), "Makefile for demo ; v2  ");
}

TEST_F(ConfigFile, EveryLineEndAndAByteOrderMarkReadAsWritten) {
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"CR LF", "projectname = demo\r\ndebug = yes\r\n"},
      {"bare line feeds", "projectname = demo\ndebug = yes\n"},
      {"bare carriage returns", "projectname = demo\rdebug = yes\r"},
      {"a byte order mark", "\xEF\xBB\xBFprojectname = demo\r\ndebug = yes\r\n"},
      {"a byte order mark and carriage returns", "\xEF\xBB\xBFprojectname = demo\rdebug = yes"},
  };
  // The two checks together show that the line was split: with a missed line end, "debug = yes"
  // would become part of the project name and the flag would stay 0. A byte order mark left in
  // place would join the first key and make it unknown.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loadWith(c.file);
    EXPECT_EQ(text(settings.projectname), "demo");
    EXPECT_EQ(settings.debug, 1);
  }
}

// Damaged or hostile files: nothing overruns a field and the result is always the same.
TEST_F(ConfigFile, BadFilesGiveADeterministicResult) {
  struct Case {
    std::string name;
    std::string file;
    std::string projectname;
    int16_t banners;
  };
  const char nulLine[] = "projectname = ab\0cd\r\nbanner = b\r\n";
  // The length is given because a std::string built from the pointer alone would end at the
  // embedded NUL; the - 1 leaves out the literal's own terminator. The project name then reads as
  // "ab", and the banner line behind it still counts.
  const std::string withNul(nulLine, sizeof nulLine - 1);
  std::string manyBanners;
  for (int i = 0; i < 10000; ++i) manyBanners += "banner = b" + std::to_string(i) + "\r\n";
  const Case cases[] = {
      {"1 MB line", std::string(1 << 20, 'x') + "\r\nprojectname = after\r\n", "after", 0},
      // A line is read whole, however long: the tail of a long comment is still the comment.
      {"tail of a long comment", "; " + std::string(252, 'c') + " projectname = TAIL\r\n", "", 0},
      {"key of 500 characters", std::string(500, 'k') + " = v\r\nprojectname = p\r\n", "p", 0},
      {"NUL bytes", withNul, "ab", 1},
      {"only NUL bytes", std::string(1000, '\0'), "", 0},
      {"no line end", "projectname = only", "only", 0},
      {"10,000 banner lines", manyBanners + "projectname = end\r\n", "end", 20},
      {"binary noise",
       [] {
         std::string noise;
         // A formula in place of random bytes gives the same noise on each run. As 37 and 256 have
         // no common factor, any 256 bytes in a row contain each byte value once, line ends and
         // NUL included.
         for (int i = 0; i < 70000; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
         return noise;
       }(),
       "", 0},
  };
  for (const Case& c : cases) {
    // The tool shows no messages while it runs: the terminal belongs to the screen.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    loadWith(c.file);
    // Both captures must end in the pass that began them, since gtest allows only one at a time
    // for each stream.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.name;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_EQ(text(settings.projectname), c.projectname) << c.name;
    EXPECT_EQ(settingsState.banner.count, c.banners) << c.name;
    EXPECT_TRUE(settings.makefilename.empty()) << c.name;  // a file was read: no defaults
  }
}

TEST_F(ConfigFile, AReadErrorEndsTheFileAsItsEndDoes) {
  // Reading this file fails at once with an I/O error, although it opens.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc on this host";
  std::filesystem::create_symlink("/proc/self/mem", root.pathOf("bin/trpsx.ini"));
  // 0 although nothing could be read: opening the file is what counts, so the load below gives
  // empty fields and not the defaults.
  EXPECT_EQ(readConfigFile(), 0);
  loadSettings();
  EXPECT_TRUE(settings.makefilename.empty());
  EXPECT_EQ(settingsState.banner.count, 0);
}

TEST_F(ConfigFile, ApplyConfigEntryIgnoresUnknownKeysAndTakesKeysInLowerCaseOnly) {
  // Loading an empty file first clears the fields, so the value found at the end can only come
  // from the calls below. Keys in a file are accepted in any case, but this function compares them
  // as given: "PROJECTNAME" is ignored here and "direct" stays. Callers must pass the key in small
  // letters.
  loadWith("");
  applyConfigEntry("projectname", "direct");
  applyConfigEntry("PROJECTNAME", "upper");
  applyConfigEntry("nosuchkey", "x");
  applyConfigEntry("", "x");
  EXPECT_EQ(text(settings.projectname), "direct");
}

}  // namespace
