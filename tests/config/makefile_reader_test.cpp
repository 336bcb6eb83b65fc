/*
 * Makefile texts are written into a temporary directory mounted as drive C: and read by their DOS
 * names, and the results are checked in the shared globals `settings`, `programList` and
 * `refusedEntries`. Since the reader leaves alone what a makefile does not set, the fixture first
 * fills the settings with marker values that tell an untouched field from one read as empty.
 * Tables of small makefiles pin down which lines count, in which order, and where reading stops.
 * The later tests ask `isForeignMakefile` and `filesListedBy` about files on the same drive, where
 * the answer must come without disturbing the loaded project.
 */
#include "config/makefile_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/file_kinds.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "support/child_process.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// A makefile as the makefile writer writes it for the demo project: CR LF line ends, tabs, and
// the code page 437 block characters of the link rule's echo lines.
const std::string kDemoMakefile =
    "#Makefile for demo\r\n"
    "\r\n"
    "PROJ   = demo\r\n"
    "DEBUG  = no\r\n"
    "\r\n"
    ".ERASE\r\n"
    "\r\n"
    "!ifeq DEBUG yes\r\n"
    "C_OPT   = -O1 -D\r\n"
    "CPP_OPT = -O1 -D\r\n"
    "ASM_OPT = \r\n"
    "DEBUG_APPEND = @%append $(LNK) debug all\r\n"
    "!else\r\n"
    "C_OPT   = -O1\r\n"
    "CPP_OPT = -O1\r\n"
    "ASM_OPT = \r\n"
    "DEBUG_APPEND = @rem\r\n"
    "!endif\r\n"
    "\r\n"
    "LNK_OPT = /c /m\r\n"
    "LNK     = $(PROJ).lnk\r\n"
    "\r\n"
    "OBJS    = main.obj gfx.obj sound.obj extra.obj \r\n"
    "LIBS    = mylib.lib \r\n"
    "\r\n"
    "all : $(PROJ).cpe $(PROJ).exe\r\n"
    "\r\n"
    "main.obj      : main.c main.h types.h \r\n"
    "\r\n"
    "gfx.obj       : gfx.cpp main.h types.h gfx.h \r\n"
    "\r\n"
    "sound.obj     : sound.asm sound.inc \r\n"
    "\r\n"
    ".c.obj :\r\n"
    "\tccpsx $(C_OPT) $[@\r\n"
    "\r\n"
    ".cpp.obj :\r\n"
    "\tccpsx $(CPP_OPT) $[@\r\n"
    "\r\n"
    ".asm.obj :\r\n"
    "\taspsx $(ASM_OPT) $[@\r\n"
    "\r\n"
    "$(PROJ).exe : $(PROJ).cpe\r\n"
    "\tcpe2x $(PROJ).cpe\r\n"
    "\r\n"
    "$(PROJ).cpe : $(OBJS) $(LNK) $(LIBS) makefile\r\n"
    "\t@echo \xDB\xDB Linking With Debug Option = $(DEBUG)\r\n"
    "\t@echo " +
    std::string(35, '\xDF') +
    "\r\n"
    "\tpsylink $(LNK_OPT) @$(LNK),$(PROJ).cpe,$(PROJ).sym,$(PROJ).map\r\n"
    "\r\n"
    "# End Of MakeFile..\r\n";

// Drive C: is a temporary directory, also the current directory.
class MakefileReader : public FreshStateTest {
 protected:
  // The drive has to be mounted before a test reads, because the reader is given DOS names. A
  // failed `ASSERT_TRUE` here is fatal, so gtest does not run the test body on an unmounted drive.
  void SetUp() override {
    FreshStateTest::SetUp();
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.path().c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
    fillWithOldValues();
  }

  // Values that the reader must overwrite, or must leave alone.
  void fillWithOldValues() {
    // Start from a value-initialised record, so that members not named in the list below carry
    // nothing over from an earlier case in the same test.
    settings = ProjectSettings{};
    // With "old" in these fields an empty result is telling: `ASM_OPT = ` must turn "old" into "",
    // while a variable the makefile lacks must leave "old" standing.
    for (FixedText<127>* field :
         {&settings.projectname, &settings.linkersystem, &settings.c_option_d,
          &settings.cpp_option_d, &settings.asm_option_d, &settings.c_option_r,
          &settings.cpp_option_r, &settings.asm_option_r, &settings.c_compiler,
          &settings.batchfilename, &settings.resultviewer}) {
      field->assign("old");
    }
    // The marker for `debug` is 1, so a line that is read as "no" shows as 0 and a line that is
    // passed over leaves 1.
    settings.debug = 1;
    for (FixedText<127>& entry : programList.entries) entry.clear();
  }

  // Does not reset the settings first. Within one test a second call starts the program list
  // afresh, but a variable missing from the new text keeps what the previous call read, so tables
  // that check variables refill or reset before calling this.
  void read(const std::string& content) {
    root.write("makefile", content);
    readMakefile("makefile");
  }

  // The second bound keeps a wrong `programcount` from indexing past the array, so such an error
  // shows as a failed comparison instead of an out-of-range read.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (int16_t i = 0; i < settings.programcount && i < kProgramListSize; ++i) {
      names.emplace_back(programList.entries[i].c_str());
    }
    return names;
  }

  // gtest builds a new fixture for each test, so no makefile survives from one test to the next.
  // Inside a test, the file stays until it is written over.
  TempDir root;
};

// The look whether a makefile is the tool's own, on the same drive.
using ForeignMakefile = MakefileReader;

using Names = std::vector<std::string>;

std::string text(const FixedText<127>& field) { return field.c_str(); }

// `expected` needs at least six elements, as they are indexed unchecked. Position 0 counts C
// sources, position 3 objects and position 5 names of no known kind: `a.obj x.txt y` gives {0, 0,
// 0, 1, 0, 2}.
void expectKindCounts(const std::vector<int16_t>& expected) {
  for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(settings.kindcount[kind], expected[kind]) << kind;
}

// Both branches of the `!ifeq` are read, the first giving the debug options and the second the
// release options. The dependency lines then turn objects back into sources: `main.obj` becomes
// MAIN.C, whereas `extra.obj` has no such line and stays an object.
TEST_F(MakefileReader, RestoresTheProjectOfAWrittenMakefile) {
  read(kDemoMakefile);
  EXPECT_EQ(text(settings.makefilename), "makefile");
  EXPECT_EQ(text(settings.projectname), "demo");
  EXPECT_EQ(settings.debug, 0);
  EXPECT_EQ(text(settings.c_option_d), "-O1 -D");
  EXPECT_EQ(text(settings.cpp_option_d), "-O1 -D");
  EXPECT_EQ(text(settings.asm_option_d), "");
  EXPECT_EQ(text(settings.c_option_r), "-O1");
  EXPECT_EQ(text(settings.cpp_option_r), "-O1");
  EXPECT_EQ(text(settings.asm_option_r), "");
  EXPECT_EQ(entries(), (Names{"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"}));
  expectKindCounts({1, 1, 1, 1, 1, 0});
  // What the makefile does not hold keeps the values of the settings.
  EXPECT_EQ(text(settings.linkersystem), "old");
  EXPECT_EQ(text(settings.c_compiler), "old");
  EXPECT_EQ(text(settings.batchfilename), "old");
  EXPECT_EQ(text(settings.resultviewer), "old");
}

TEST_F(MakefileReader, ReadsEveryLineEndAndPassesOverAByteOrderMark) {
  // Drops each CR and puts `end` in place of each LF, so a CR LF pair becomes one line end and not
  // two.
  auto withLineEnds = [](const char* end) {
    std::string text;
    for (char c : kDemoMakefile) {
      if (c == '\n') text += end;
      if (c != '\r' && c != '\n') text += c;
    }
    return text;
  };
  const struct {
    const char* what;
    std::string makefile;
  } cases[] = {
      {"bare line feeds", withLineEnds("\n")},
      {"bare carriage returns, as old editors write", withLineEnds("\r")},
      {"a byte order mark", "\xEF\xBB\xBF" + kDemoMakefile},
      {"a byte order mark and carriage returns", "\xEF\xBB\xBF" + withLineEnds("\r")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases expect the same values, so without this reset a case that read nothing could pass
    // on what the previous one left behind.
    resetSettings();
    read(c.makefile);
    EXPECT_EQ(text(settings.projectname), "demo");
    EXPECT_EQ(text(settings.c_option_r), "-O1");
    EXPECT_EQ(entries(), (Names{"MAIN.C", "GFX.CPP", "SOUND.ASM", "EXTRA.OBJ", "MYLIB.LIB"}));
  }
}

TEST_F(MakefileReader, ReadsALongLineWhole) {
  // 30 items on one line of 339 characters: none is lost, and no tail is read as a line.
  std::string line = "OBJS    = ";
  Names expected;
  // Counting from 10 to 39 keeps the numbers at two digits, which makes each item 11 characters
  // long with its blank.
  for (int i = 10; i < 40; ++i) {
    line += "item" + std::to_string(i) + ".obj ";
    expected.push_back("ITEM" + std::to_string(i) + ".OBJ");
  }
  line += "\r\n";
  // Guards the length the test depends on: 10 characters of head, 30 items of 11, and 2 for CR LF
  // make 342.
  ASSERT_EQ(line.size(), 342u);
  read(line + "LIBS    = \r\n");
  EXPECT_EQ(entries(), expected);
}

TEST_F(MakefileReader, RestoresTheListFromObjectsAndDependencyLines) {
  struct Case {
    std::string name;
    std::string makefile;
    Names entries;
  };
  // This line takes the reader from the variables to the dependency lines. The cases that leave it
  // out, or write it as `ALL`, show that a rule then does not change the list.
  const std::string all = "all : $(PROJ).cpe $(PROJ).exe\r\n";
  // A rule replaces the first entry still equal to its object, in place. With `main.obj util.obj
  // main.obj`, the rule for main.c takes entry 0, and the later one for main.asm no longer finds
  // an object there and takes entry 2. Without a blank before the colon, or with a source of
  // unknown kind such as `a.h`, the object stays. In a list, whatever follows `&` on its line is
  // dropped, and the list goes on with the next line.
  const Case cases[] = {
      {"no dependency line",
       "OBJS    = main.obj gfx.obj \r\n" + all + "gfx.obj : gfx.cpp gfx.h\r\n",
       {"MAIN.OBJ", "GFX.CPP"}},
      {"source beginning with a digit",
       "OBJS = 3dmath.obj 3d.obj\r\n" + all + "3dmath.obj : 3dmath.c 3d.h\r\n3d.obj : 3d.asm\r\n",
       {"3DMATH.C", "3D.ASM"}},
      {"object listed twice: the rule takes the first",
       "OBJS = a.obj a.obj\r\n" + all + "a.obj : a.c\r\n",
       {"A.C", "A.OBJ"}},
      {"two sources of one base name, each rule its own entry",
       "OBJS = main.obj util.obj main.obj\r\n" + all +
           "main.obj : main.c a.h\r\nutil.obj : util.c\r\nmain.obj : main.asm b.inc\r\n",
       {"MAIN.C", "UTIL.C", "MAIN.ASM"}},
      {"source extension in any case", "OBJS = m.obj\r\n" + all + "m.obj : m.Cpp\r\n", {"M.CPP"}},
      {"other directory",
       "OBJS    = c:\\src\\util.obj \r\n" + all + "c:\\src\\util.obj : c:\\src\\util.c x.h \r\n",
       {"C:\\SRC\\UTIL.C"}},
      {"dependency without ':'",
       "OBJS = a.obj\r\n" + all + "a.obj a.c\r\na.obj: a.c\r\n",
       {"A.OBJ"}},
      {"source of unknown kind", "OBJS = a.obj\r\n" + all + "a.obj : a.h\r\n", {"A.OBJ"}},
      {"dependency before 'all'", "OBJS = a.obj\r\na.obj : a.c\r\n", {"A.OBJ"}},
      {"'all' in capitals", "OBJS = a.obj\r\nALL : x\r\na.obj : a.c\r\n", {"A.OBJ"}},
      {"libraries after objects",
       "OBJS = a.obj \r\nLIBS = x.lib y.lib \r\n",
       {"A.OBJ", "X.LIB", "Y.LIB"}},
      {"continuation lines",
       "OBJS    = a.obj &\r\n          b.obj &\r\n          c.obj \r\nLIBS    = &\r\n d.lib\r\n",
       {"A.OBJ", "B.OBJ", "C.OBJ", "D.LIB"}},
      {"text behind '&'", "OBJS = a.obj & lost.obj\r\n c.obj\r\n", {"A.OBJ", "C.OBJ"}},
      {"'&' on the last line", "OBJS = a.obj &", {"A.OBJ"}},
      {"'&' then an empty line", "OBJS = a.obj &\r\n\r\nLIBS = b.lib\r\n", {"A.OBJ", "B.LIB"}},
      {"'&' then '&'", "OBJS = a.obj &\r\n&\r\n b.obj\r\n", {"A.OBJ", "B.OBJ"}},
      {"continuation led by a separator", "OBJS = a.obj &\r\n; b.obj\r\n", {"A.OBJ", "B.OBJ"}},
      {"separator inside a line", "OBJS = a.obj ; b.obj\r\n", {"A.OBJ", ";", "B.OBJ"}},
      {"item that begins no token", "OBJS = a.obj <b.obj .c\r\n", {"A.OBJ", "B.OBJ", "C"}},
      {"list without '='", "OBJS a.obj\r\nLIBS=b.lib\r\n", {}},
      {"quoted and number items", "OBJS = \"q.obj\" 12.obj\r\n", {"Q.OBJ", "12.OBJ"}},
  };
  for (const Case& c : cases) {
    // No refill is needed between these cases, since only the list is compared and reading starts
    // it afresh.
    read(c.makefile);
    EXPECT_EQ(entries(), c.entries) << c.name;
  }
}

// A quoted item with a blank is no DOS name: a save would write it as two. It is left out, and
// the reading keeps it to be named; the same name read twice is counted twice.
TEST_F(MakefileReader, LeavesOutAndKeepsTheItemsThatHoldABlank) {
  // A tab inside the quotes counts as a blank too. `"ok.obj"` shows that quotes alone do not get
  // an item refused.
  read("OBJS = \"a b.obj\" main.obj \"x\ty.obj\" \"ok.obj\"\r\nLIBS = \"my lib.lib\"\r\n");
  EXPECT_EQ(entries(), (Names{"MAIN.OBJ", "OK.OBJ"}));
  // An `ASSERT`, because the lines below index the names and mean nothing if fewer were kept. The
  // kept names have the case of the makefile, unlike the capitals of the program list.
  ASSERT_EQ(refusedEntries.count, 3);
  EXPECT_EQ(refusedEntries.names[0], "a b.obj");
  EXPECT_EQ(refusedEntries.names[1], "x\ty.obj");
  EXPECT_EQ(refusedEntries.names[2], "my lib.lib");
  std::string many = "OBJS = ";
  for (int i = 0; i < 10; ++i) many += "\"a b.obj\" ";
  read(many + "\r\n");
  EXPECT_EQ(refusedEntries.count, 10);
  // The refused items belong to one reading: a makefile without any brings the count back to 0.
  read("OBJS = a.obj\r\n");
  EXPECT_EQ(refusedEntries.count, 0);
}

TEST_F(MakefileReader, ReadsTheVariablesByTheirExactNames) {
  struct Case {
    std::string name;
    std::string makefile;
    std::string projectname;
    int16_t debug;
    std::string cOptionD;
    std::string cOptionR;
  };
  // A variable's name must match in case and stand apart from the `=`: `DEBUG=no` is passed over
  // and leaves the marker 1. The value of DEBUG is matched in case as well, so `YES` reads as 0.
  // PROJ keeps its trailing blanks, and a value of 200 characters is cut to the 126 that a
  // `FixedText<127>` holds.
  const Case cases[] = {
      {"DEBUG yes", "DEBUG  = yes\r\n", "old", 1, "old", "old"},
      {"DEBUG no", "DEBUG  = no\r\n", "old", 0, "old", "old"},
      {"DEBUG in capitals", "DEBUG  = YES\r\n", "old", 0, "old", "old"},
      {"DEBUG against '='", "DEBUG=no\r\n", "old", 1, "old", "old"},
      {"DEBUG yes and more", "DEBUG = yes please\r\n", "old", 1, "old", "old"},
      {"PROJ rest of line", "PROJ   = my game  \r\n", "my game  ", 1, "old", "old"},
      {"PROJ empty", "PROJ   = \r\n", "", 1, "old", "old"},
      {"proj in small letters", "proj = x\r\nPRoJ = y\r\n", "old", 1, "old", "old"},
      {"PROJ after 'all'", "PROJ = a\r\nall : x\r\nPROJ = b\r\n", "a", 1, "old", "old"},
      {"single C_OPT", "C_OPT = -O2\r\n", "old", 1, "-O2", "old"},
      {"C_OPT after ASM_OPT", "C_OPT = -d\r\nASM_OPT = \r\nC_OPT = -r\r\n", "old", 1, "-d", "-r"},
      {"comment line", "# PROJ = x\r\n   # PROJ = y\r\n", "old", 1, "old", "old"},
      {"cut at the field", "PROJ = " + std::string(200, 'n') + "\r\n", std::string(126, 'n'), 1,
       "old", "old"},
  };
  for (const Case& c : cases) {
    // Most expectations here are that a field was not touched, so the markers must be back before
    // each case.
    fillWithOldValues();
    read(c.makefile);
    EXPECT_EQ(text(settings.projectname), c.projectname) << c.name;
    EXPECT_EQ(settings.debug, c.debug) << c.name;
    EXPECT_EQ(text(settings.c_option_d), c.cOptionD) << c.name;
    EXPECT_EQ(text(settings.c_option_r), c.cOptionR) << c.name;
  }
}

TEST_F(MakefileReader, SortsTheOptionsIntoDebugAndReleaseByTheirOrder) {
  // Options up to and including the first ASM_OPT line are the debug ones, and those after it are
  // the release ones. The split is not made per variable: C_OPT occurs once here, but behind
  // ASM_OPT, so it lands in `c_option_r` and `c_option_d` keeps its marker.
  read(
      "CPP_OPT = cd\r\nASM_OPT = ad\r\nLINK_S = sys v2\r\nASM_OPT = ar\r\nCPP_OPT = cr\r\n"
      "C_OPT = c\r\n");
  EXPECT_EQ(text(settings.cpp_option_d), "cd");
  EXPECT_EQ(text(settings.asm_option_d), "ad");
  EXPECT_EQ(text(settings.asm_option_r), "ar");
  EXPECT_EQ(text(settings.cpp_option_r), "cr");
  EXPECT_EQ(text(settings.c_option_r), "c");
  EXPECT_EQ(text(settings.c_option_d), "old");
  EXPECT_EQ(text(settings.linkersystem), "sys v2");
}

TEST_F(MakefileReader, StopsAtTheLinkerFileVariable) {
  struct Case {
    std::string name;
    std::string makefile;
    std::string projectname;
    Names entries;
  };
  // `$(LNK)` ends the reading at the start of a line, as the value of a variable the reader knows,
  // or as the source in a rule. In the second case PROJ still takes the value "$(LNK)", but the
  // OBJS line after it is lost. Set to an unknown name such as LNK it does not stop anything,
  // which is why A.OBJ is listed there.
  const Case cases[] = {
      {"line beginning with $(LNK)",
       "PROJ = p\r\nOBJS = a.obj b.c\r\n$(LNK) : x\r\nPROJ = q\r\nLIBS = c.lib\r\n",
       "p",
       {"A.OBJ", "B.C"}},
      {"variable set to $(LNK)", "PROJ = $(LNK)\r\nOBJS = a.obj\r\n", "$(LNK)", {}},
      {"unknown variable set to $(LNK)", "LNK = $(LNK)\r\nOBJS = a.obj\r\n", "old", {"A.OBJ"}},
      {"dependency on $(LNK)",
       "OBJS = a.obj b.obj\r\nall : x\r\nz.obj : $(LNK)\r\nb.obj : b.c\r\n",
       "old",
       {"A.OBJ", "B.OBJ"}},
  };
  for (const Case& c : cases) {
    fillWithOldValues();
    read(c.makefile);
    EXPECT_EQ(text(settings.projectname), c.projectname) << c.name;
    EXPECT_EQ(entries(), c.entries) << c.name;
  }
}

TEST_F(MakefileReader, RecountsTheKindsAtTheEnd) {
  // A stale count that has to vanish. The counts are taken from the final list even when `$(LNK)`
  // cuts the reading short, so the library behind it is not counted either.
  settings.kindcount[KindLib] = 7;
  read("OBJS = a.obj b.c\r\n$(LNK)\r\nLIBS = c.lib\r\n");
  EXPECT_EQ(settings.programcount, 2);
  expectKindCounts({1, 0, 0, 1, 0, 0});

  read("OBJS = a.obj x.txt y\r\n");
  EXPECT_EQ(settings.programcount, 3);
  expectKindCounts({0, 0, 0, 1, 0, 2});
}

TEST_F(MakefileReader, KeepsTheFirst250ItemsAndCutsLongOnes) {
  std::string makefile = "OBJS    = ";
  // Together with `last.obj` and `more.lib` this offers 253 items, of which the last three must be
  // left out without spoiling the entries before them.
  for (int i = 1; i <= 251; ++i) makefile += "o" + std::to_string(i) + ".obj &\r\n";
  makefile += "last.obj\r\nLIBS = more.lib\r\nall : x\r\no250.obj : o250.c\r\n";
  read(makefile);
  ASSERT_EQ(settings.programcount, 250);
  EXPECT_EQ(text(programList.entries[0]), "O1.OBJ");
  EXPECT_EQ(text(programList.entries[248]), "O249.OBJ");
  // The last kept entry can still be replaced by its rule, which leaves one C source and 249
  // objects in the counts below.
  EXPECT_EQ(text(programList.entries[249]), "O250.C");
  expectKindCounts({1, 0, 0, 249, 0, 0});

  // The 74 characters cut from the long name must not turn up as an item of their own, hence a
  // count of 2.
  read("OBJS = " + std::string(200, 'a') + " b.obj\r\n");
  ASSERT_EQ(settings.programcount, 2);
  EXPECT_EQ(text(programList.entries[0]), std::string(126, 'A'));
  EXPECT_EQ(text(programList.entries[1]), "B.OBJ");
}

TEST_F(MakefileReader, StartsTheListAfreshAndEndsAtAnEmptyFile) {
  // Nonzero counts that an empty file must bring to 0, although it leaves the project name alone.
  settings.programcount = 3;
  settings.kindcount[KindC] = 3;
  read("");
  EXPECT_EQ(settings.programcount, 0);
  expectKindCounts({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(text(settings.projectname), "old");
}

TEST_F(MakefileReader, KeepsTheWholeNameItIsGiven) {
  // A 126-character DOS path of 8.3 names below the current directory.
  std::string directory;
  // Each part is 8 characters and a backslash, so 12 of them make 108. The two short directories
  // add 10 and the file name 8, which gives 126, the most the name field holds. `i % 10` keeps the
  // number to one digit and so the part to 8 characters.
  for (int i = 0; i < 12; ++i) directory += "DIR0000" + std::to_string(i % 10) + "\\";
  directory += "ABCD\\ABCD\\";
  const std::string name = directory + "GAME.MAK";
  ASSERT_EQ(name.size(), 126u);
  std::string hostName = name;
  // The host file is created through a path with `/`, while the reader gets the DOS form with
  // backslashes.
  for (char& c : hostName) {
    if (c == '\\') c = '/';
  }
  root.write(hostName, "PROJ = deep\r\n");
  readMakefile(name.c_str());
  EXPECT_EQ(text(settings.makefilename), name);
  EXPECT_EQ(text(settings.projectname), "deep");

  // 167 characters, of which the field keeps the first 126. Only the cut of the stored name is
  // checked for this call.
  const std::string tooLong = name + "\\" + std::string(40, 'X');
  readMakefile(tooLong.c_str());
  EXPECT_EQ(text(settings.makefilename), tooLong.substr(0, 126));
}

TEST_F(MakefileReader, AMissingFileOnlySetsTheName) {
  settings.programcount = 0;
  readMakefile("NOSUCH.MAK");
  EXPECT_EQ(text(settings.makefilename), "NOSUCH.MAK");
  EXPECT_EQ(settings.programcount, 0);
  EXPECT_EQ(text(settings.projectname), "old");
  EXPECT_EQ(settings.debug, 1);
}

TEST_F(MakefileReader, AReadErrorEndsTheReadingSilently) {
  // Reading this file fails at once with an I/O error, although it opens.
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc on this host";
  // Opening the link works, but a read at offset 0 asks for an unmapped address of the process and
  // fails, which gives an I/O error without special hardware.
  std::filesystem::create_symlink("/proc/self/mem", root.pathOf("makefile"));
  // Must be 0 afterwards: the list is started afresh even though no line could be read.
  settings.programcount = 3;
  ::testing::internal::CaptureStderr();
  readMakefile("makefile");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(text(settings.makefilename), "makefile");
  EXPECT_EQ(settings.programcount, 0);
  EXPECT_EQ(text(settings.projectname), "old");
}

TEST_F(MakefileReader, ReadsAFileOfAnotherDirectoryByItsDosPath) {
  root.write("sub/game.mak", "PROJ = sub\r\nOBJS = a.obj\r\n");
  // The DOS path is in capitals and the host file in small letters, so the lookup has to ignore
  // case. The name is stored as it was given, not as the host spells it.
  readMakefile("SUB\\GAME.MAK");
  EXPECT_EQ(text(settings.makefilename), "SUB\\GAME.MAK");
  EXPECT_EQ(text(settings.projectname), "sub");
  EXPECT_EQ(entries(), (Names{"A.OBJ"}));
}

TEST_F(ForeignMakefile, OnlyAMakefileWhoseReadingFindsNoProjLineIsForeign) {
  struct Case {
    const char* what;
    std::string content;
    bool foreign;
  };
  // The look obeys the rules of a real reading: a PROJ line counts only in capitals, with its `=`,
  // and before the `all` line or `$(LNK)`. A file with no bytes is not foreign, while one with
  // only blank lines is.
  const Case cases[] = {
      {"the tool's own", "#banner\r\n\r\nPROJ   = demo\r\nDEBUG  = no\r\n", false},
      {"the tool's own, with a byte order mark and bare CRs",
       "\xEF\xBB\xBF#banner\r\rPROJ   = demo\r", false},
      {"an empty file", "", false},
      {"a GNU make makefile", "CC = gcc\nall: x\n\tcc -o x x.c\n", true},
      {"blank lines only", "\r\n\r\n", true},
      {"PROJ in small letters", "proj = demo\r\n", true},
      {"PROJ without its =", "PROJ demo\r\n", true},
      {"PROJ after the all line", "all : x\r\nPROJ = demo\r\n", true},
      {"PROJ after the stop word", "$(LNK) = x\r\nPROJ = demo\r\n", true},
      {"PROJ behind an OBJS list", "OBJS = a.obj &\r\n  b.obj\r\nPROJ = demo\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.write("MAKEFILE", c.content);
    EXPECT_EQ(isForeignMakefile("makefile"), c.foreign);
  }
}

TEST_F(ForeignMakefile, LooksWithoutChangingTheProject) {
  // Values that differ from those in the makefile below, so a look that stored what it read would
  // show in the name, the count or the first entry.
  settings.projectname.assign("kept");
  settings.programcount = 1;
  programList.entries[0].assign("KEPT.C");
  root.write("makefile", "PROJ = other\r\nOBJS = a.obj b.obj\r\nDEBUG = yes\r\n");
  EXPECT_FALSE(isForeignMakefile("makefile"));
  EXPECT_EQ(settings.projectname, "kept");
  EXPECT_EQ(settings.programcount, 1);
  EXPECT_EQ(programList.entries[0], "KEPT.C");
}

TEST_F(ForeignMakefile, AMissingFileIsNotForeignAndOneThatCannotBeReadIs) {
  EXPECT_FALSE(isForeignMakefile("makefile"));
  root.makeDirectory("makefile");  // not a file: the save's own failure says so
  EXPECT_FALSE(isForeignMakefile("makefile"));
  root.write("game.mak", "PROJ = demo\r\n");
  chmod(root.pathOf("game.mak").c_str(), 0);
  // The other user needs search permission on the directory to reach the file at all. Without it
  // the test would not show what happens when the file itself cannot be read.
  chmod(root.path().c_str(), 0755);
  // Mode 0 does not stop root from reading, so the look runs as an ordinary user. The function
  // returns 0 for "foreign", which makes a status of 0 the expected answer.
  int status = runAsUnprivilegedUser([] { return isForeignMakefile("game.mak") ? 0 : 1; });
  // Takes back the access opened for the other user, before the expectation is checked.
  chmod(root.path().c_str(), 0700);
  EXPECT_EQ(status, 0);
}

// What the rules list is given only of the tool's own makefile, and only of its first bytes.
TEST_F(ForeignMakefile, ListsTheFilesOfItsOwnRulesOnly) {
  using Files = std::vector<std::string>;
  EXPECT_EQ(filesListedBy("makefile"), Files{});  // missing
  root.write("makefile", "PROJ   = demo\r\n\r\na.obj : a.c b.h &\r\n\t\tc.h \r\n");
  EXPECT_EQ(filesListedBy("makefile"), (Files{"a.c", "b.h", "c.h"}));
  root.write("makefile", "all : x\r\n\r\na.obj : a.c b.h\r\n");
  EXPECT_EQ(filesListedBy("makefile"), Files{});  // foreign
  root.write("makefile", "");
  EXPECT_EQ(filesListedBy("makefile"), Files{});
  root.makeDirectory("sub.mak");
  EXPECT_EQ(filesListedBy("sub.mak"), Files{});
  // A rule past the bytes read is not read.
  std::string large = "PROJ   = demo\n\na.obj : a.c\n";
  // The filler alone is as long as the limit, so the second rule starts past it whatever the
  // length of the text in front. The first rule lies within the limit and is still listed.
  large += std::string(kMostListingBytes, '\n') + "b.obj : b.c\n";
  root.write("makefile", large);
  EXPECT_EQ(filesListedBy("makefile"), Files{"a.c"});
}

}  // namespace
