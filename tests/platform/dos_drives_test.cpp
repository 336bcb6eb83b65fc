// Mounting drives, the current drive and the current directory of every drive.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// A failure is recorded by the EXPECT but does not stop the caller, which then compares whatever
// text the path holds.
std::string currentDirectory() {
  FixedText<260> path;
  EXPECT_EQ(dos::currentDirectory(path), dos::kOk);
  return path.c_str();
}

// A failure comes back as text with its number, so one comparison can check either a path or an
// error code.
std::string absolute(const char* path) {
  FixedText<260> full;
  int result = dos::makeAbsolute(path, full);
  return result == dos::kOk ? full.c_str() : "error " + std::to_string(result);
}

// The DOS form of the temporary directory under a C: that is "/": "C:\TMP\TR...".
std::string dosFormOf(const TempDir& dir) {
  // Nothing is shortened or checked here, so the result is a usable DOS path only as long as each
  // part of the temporary path is itself a DOS name.
  std::string form = "C:";
  for (char c : dir.path()) form += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  return form;
}

// The fixture mounts nothing by itself. Each test first builds directories below root and then
// mounts a map over them, because a mount resolves and checks the directories that exist at that
// moment.
class DosDrives : public FreshStateTest {
 protected:
  // The arguments are the map text, the host directory to start in and the host path of the
  // program file. Only the directory part of the program's path matters to these tests, which
  // never create the file itself.
  bool mount(const std::string& map, const std::string& current, const std::string& program) {
    error.clear();
    return dos::mountDrives(map.c_str(), current.c_str(), program.c_str(), error);
  }

  TempDir root;
  std::string error;
};

TEST_F(DosDrives, WithoutAMapDriveCIsTheHostRoot) {
  root.makeDirectory("proj");
  ASSERT_TRUE(mount("", root.pathOf("proj"), root.pathOf("proj/trelvan"))) << error;
  EXPECT_EQ(dos::currentDrive(), 3);
  EXPECT_EQ(currentDirectory(), dosFormOf(root) + "\\PROJ");
  EXPECT_EQ(dos::selectDrive(3), 5);  // the program's directory is on C:, nothing more mounted
}

// The start directory is matched against the drive roots and what is left becomes the DOS path:
// d/work/game below the root d is D:\WORK\GAME, and D: is drive 4.
TEST_F(DosDrives, StartsOnTheDriveThatHoldsTheCurrentDirectory) {
  root.makeDirectory("c/src");
  root.makeDirectory("d/work/game");
  ASSERT_TRUE(mount("C=" + root.pathOf("c") + ";D=" + root.pathOf("d"), root.pathOf("d/work/game"),
                    root.pathOf("c/trelvan")))
      << error;
  EXPECT_EQ(dos::currentDrive(), 4);
  EXPECT_EQ(currentDirectory(), "D:\\WORK\\GAME");
  // Every other drive starts at its root.
  EXPECT_EQ(absolute("C:"), "C:\\");
}

// Both roots contain the start directory, C: as PSX\SRC and E: as SRC. The deeper root wins, so
// drive 5 becomes current.
TEST_F(DosDrives, ANestedRootHoldsWhatLiesBelowIt) {
  root.makeDirectory("psx/src");
  ASSERT_TRUE(mount("C=" + root.path() + ";E=" + root.pathOf("psx"), root.pathOf("psx/src"),
                    root.pathOf("trelvan")))
      << error;
  EXPECT_EQ(dos::currentDrive(), 5);
  EXPECT_EQ(currentDirectory(), "E:\\SRC");
}

// Both sides are resolved before they are compared, and the two mounts try a link on either side.
// Compared as plain text, real/proj would not lie below link and the start would be refused.
TEST_F(DosDrives, RootsAndTheCurrentDirectoryAreTakenWithoutSymbolicLinks) {
  root.makeDirectory("real/proj");
  std::filesystem::create_directory_symlink(root.pathOf("real"), root.pathOf("link"));
  ASSERT_TRUE(mount("C=" + root.pathOf("link"), root.pathOf("real/proj"), root.pathOf("link/x")))
      << error;
  EXPECT_EQ(currentDirectory(), "C:\\PROJ");
  ASSERT_TRUE(mount("C=" + root.pathOf("real"), root.pathOf("link/proj"), root.pathOf("real/x")))
      << error;
  EXPECT_EQ(currentDirectory(), "C:\\PROJ");
}

TEST_F(DosDrives, TheMountedDrivesAreListedInLetterOrderWithTheirHostRoots) {
  root.makeDirectory("c");
  root.makeDirectory("My Docs/game");
  std::filesystem::create_directory_symlink(root.pathOf("c"), root.pathOf("link"));
  // With an empty map C: is the host root, but "My Docs" has a space and cannot be spelled in DOS,
  // so the start directory becomes the root of D:. The directory tools was never made, so the
  // program gets no drive.
  ASSERT_TRUE(mount("", root.pathOf("My Docs/game"), root.pathOf("tools/trelvan"))) << error;
  std::vector<std::pair<int16_t, std::string>> listed;
  for (const dos::MountedDrive& drive : dos::mountedDrives()) {
    listed.push_back({drive.drive, drive.hostRoot});
  }
  // The start directory's drive, given automatically, is one of them.
  EXPECT_EQ(listed, (std::vector<std::pair<int16_t, std::string>>{
                        {3, "/"}, {4, root.pathOf("My Docs/game")}}));

  // The map names H: first to show that the list is sorted by letter. The root of H: is listed as
  // the directory c, which the link leads to.
  ASSERT_TRUE(mount("H=" + root.pathOf("link") + ";C=" + root.pathOf("My Docs"),
                    root.pathOf("My Docs"), root.pathOf("c/trelvan")))
      << error;
  listed.clear();
  for (const dos::MountedDrive& drive : dos::mountedDrives()) {
    listed.push_back({drive.drive, drive.hostRoot});
  }
  EXPECT_EQ(listed, (std::vector<std::pair<int16_t, std::string>>{{3, root.pathOf("My Docs")},
                                                                  {8, root.pathOf("c")}}));
}

// The answer is the number of the highest mounted drive, not how many there are: C: and G:
// together give 7. With C: alone it is 5, as the first test shows, so small setups do not go below
// that.
TEST_F(DosDrives, SelectingADriveReportsTheDriveCount) {
  root.makeDirectory("c");
  root.makeDirectory("g");
  ASSERT_TRUE(mount("C=" + root.pathOf("c") + ";G=" + root.pathOf("g"), root.pathOf("c"),
                    root.pathOf("c/trelvan")))
      << error;
  EXPECT_EQ(dos::selectDrive(3), 7);
  EXPECT_EQ(dos::selectDrive(7), 7);
  EXPECT_EQ(dos::currentDrive(), 7);
  EXPECT_EQ(currentDirectory(), "G:\\");
  // Drives that are not mounted change nothing.
  for (int16_t drive : {1, 2, 4, 5, 26, 0, 27, -1}) {
    EXPECT_EQ(dos::selectDrive(drive), 7) << drive;
    EXPECT_EQ(dos::currentDrive(), 7) << drive;
  }
}

TEST_F(DosDrives, EveryDriveKeepsItsOwnCurrentDirectory) {
  root.makeDirectory("c/src/gfx");
  root.makeDirectory("d/work");
  ASSERT_TRUE(mount("C=" + root.pathOf("c") + ";D=" + root.pathOf("d"), root.pathOf("d/work"),
                    root.pathOf("c/trelvan")))
      << error;
  EXPECT_EQ(dos::changeDirectory("C:\\SRC"), dos::kOk);
  EXPECT_EQ(dos::currentDrive(), 4);  // a change of directory does not change the drive
  EXPECT_EQ(currentDirectory(), "D:\\WORK");
  // C: is not the current drive here, yet the path starts from the C:\SRC set just before, giving
  // C:\SRC\GFX.
  EXPECT_EQ(dos::changeDirectory("c:gfx"), dos::kOk);  // relative to C:'s own directory
  dos::selectDrive(3);
  EXPECT_EQ(currentDirectory(), "C:\\SRC\\GFX");
  // D: stands in \WORK, so ".." leads to its root and the rest is appended. Neither OTHER nor A.C
  // has to exist.
  EXPECT_EQ(absolute("D:..\\OTHER\\A.C"), "D:\\OTHER\\A.C");
  dos::selectDrive(4);
  EXPECT_EQ(currentDirectory(), "D:\\WORK");
}

TEST_F(DosDrives, ChangeDirectoryFindsNamesInAnyCase) {
  root.makeDirectory("Proj/Src");
  root.write("Proj/main.c", "");
  ASSERT_TRUE(mount("C=" + root.path(), root.path(), root.pathOf("trelvan"))) << error;
  // The cases form one walk, each starting where the one before ended, so their order matters: SRC
  // is found only because "proj" came first. Going up from the root stays at the root, and forward
  // slashes and a trailing slash are accepted.
  const std::pair<const char*, const char*> cases[] = {
      {"proj", "C:\\PROJ"}, {"SRC", "C:\\PROJ\\SRC"},
      {"..", "C:\\PROJ"},   {"\\", "C:\\"},
      {"..", "C:\\"},       {"/proj/src/", "C:\\PROJ\\SRC"},
      {"C:\\.", "C:\\"},    {"pRoJ\\.\\sRc\\..", "C:\\PROJ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::changeDirectory(c.first), dos::kOk) << c.first;
    EXPECT_EQ(currentDirectory(), c.second) << c.first;
  }
}

// A file used as a directory counts as a path not found. A host directory that has no DOS name is
// reported as a name too long, whether its space is typed or left out. After each failure the
// current directory must still be C:\PROJ.
TEST_F(DosDrives, AFailedChangeOfDirectoryLeavesItAsItWas) {
  root.makeDirectory("PROJ");
  root.write("PROJ/MAIN.C", "");
  root.makeDirectory("PROJ/Long Directory");
  ASSERT_TRUE(mount("C=" + root.path(), root.pathOf("PROJ"), root.pathOf("trelvan"))) << error;
  const std::pair<const char*, int> cases[] = {
      {"MISSING", dos::kPathNotFound},
      {"MISSING\\DEEPER", dos::kPathNotFound},
      {"MAIN.C", dos::kPathNotFound},
      {"LONG DIRECTORY", dos::kNameTooLong},
      {"LONGDIRECTORY", dos::kNameTooLong},
      {"Q:\\", dos::kInvalidDrive},
      {"", dos::kPathNotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::changeDirectory(c.first), c.second) << c.first;
    EXPECT_EQ(currentDirectory(), "C:\\PROJ") << c.first;
  }
}

// In byte order "SUB" comes before "Sub" and "sub", since upper-case letters have the lower codes.
// The directory chosen is therefore SUB even though the request is spelled exactly like another
// one. The three can exist side by side only on a case-sensitive file system.
TEST_F(DosDrives, OfTwoNamesDifferingInCaseTheFirstInByteOrderIsSeen) {
  root.makeDirectory("sub");
  root.makeDirectory("Sub");
  root.makeDirectory("SUB");
  root.write("SUB/UPPER.TXT", "");
  root.write("Sub/MIXED.TXT", "");
  ASSERT_TRUE(mount("C=" + root.path(), root.path(), root.pathOf("trelvan"))) << error;
  ASSERT_EQ(dos::changeDirectory("sub"), dos::kOk);
  EXPECT_TRUE(dos::fileExists("UPPER.TXT"));
  EXPECT_FALSE(dos::fileExists("MIXED.TXT"));
}

TEST_F(DosDrives, MakeAbsoluteNeedsNoExistingPath) {
  root.makeDirectory("PROJ");
  ASSERT_TRUE(mount("C=" + root.path(), root.pathOf("PROJ"), root.pathOf("trelvan"))) << error;
  EXPECT_EQ(absolute("game.mak"), "C:\\PROJ\\GAME.MAK");
  // From C:\PROJ the first ".." gives the root, x and y are added, the second ".." takes y away
  // again and z.c follows: C:\X\Z.C.
  EXPECT_EQ(absolute("..\\x\\y\\..\\z.c"), "C:\\X\\Z.C");
  EXPECT_EQ(absolute("C:\\"), "C:\\");
  EXPECT_EQ(absolute("R:\\A"), "error " + std::to_string(dos::kInvalidDrive));
  EXPECT_EQ(absolute("long file.c"), "error " + std::to_string(dos::kNameTooLong));
  // The text starts out filled so that the check below can tell that a failed call empties it.
  // FixedText<8> has room for 7 characters and the terminator, while C:\PROJ\MAIN.C needs 14.
  FixedText<8> small("xxxxxxx");
  EXPECT_EQ(dos::makeAbsolute("MAIN.C", small), dos::kNameTooLong);
  EXPECT_TRUE(small.empty());
  FixedText<8> exact;
  EXPECT_EQ(dos::currentDirectory(exact), dos::kOk);  // "C:\PROJ" fits exactly
  EXPECT_EQ(exact, "C:\\PROJ");
  // One byte less than C:\PROJ needs with its terminator, so the path is refused and not cut
  // short.
  FixedText<7> cut;
  EXPECT_EQ(dos::currentDirectory(cut), dos::kNameTooLong);
}

// The added drive takes the first free letter from C: on: with C: and D: used it is E:, with only
// D: used it is C:, and with C: and H: used it is D:. The name build-asan has ten characters, so
// C: holds that directory but cannot name it.
TEST_F(DosDrives, TheProgramsDirectoryGetsADriveWhenNoneReachesIt) {
  root.makeDirectory("proj");
  root.write("tools/MARK.TXT", "");
  root.write("tools/build-asan/MARK.TXT", "");
  struct Case {
    std::string map;
    std::string program;
    char letter;  // the drive whose root is now the program's directory; 0 for none
  };
  const Case cases[] = {
      {"C=" + root.pathOf("proj"), root.pathOf("tools/trelvan"), 'D'},
      {"C=" + root.pathOf("proj") + ";D=" + root.pathOf("proj"), root.pathOf("tools/trelvan"), 'E'},
      {"D=" + root.pathOf("proj"), root.pathOf("tools/trelvan"), 'C'},
      {"C=" + root.pathOf("proj") + ";H=" + root.pathOf("proj"), root.pathOf("tools/trelvan"), 'D'},
      // On a drive, but not by DOS names.
      {"C=" + root.path(), root.pathOf("tools/build-asan/trelvan"), 'D'},
      {"C=" + root.path(), root.pathOf("tools/trelvan"), 0},
      // A directory that does not exist is not mounted.
      {"C=" + root.pathOf("proj"), root.pathOf("missing/trelvan"), 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(mount(c.map, root.pathOf("proj"), c.program)) << c.map << ": " << error;
    int mounted = 0;
    // Asking for a file on a letter without a drive just answers false, so all 26 can be tried.
    // MARK.TXT lies in the root of a drive only if that root is the program's directory, and the
    // count shows that at most one such drive was added.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      if (dos::fileExists((std::string(1, letter) + ":\\MARK.TXT").c_str())) {
        EXPECT_EQ(letter, c.letter) << c.map << " " << c.program;
        ++mounted;
      }
    }
    EXPECT_EQ(mounted, c.letter != 0 ? 1 : 0) << c.map << " " << c.program;
  }
}

// The start directory is served first and takes D:. The program's directory gets E: only if
// neither C: nor D: reaches it: "Long Tools" does, while BIN below the start directory is simply
// D:\BIN. "Documents" is one character over the eight that a DOS name allows.
TEST_F(DosDrives, WithoutAMapAStartDirectoryThatCCannotReachGetsADriveOfItsOwn) {
  root.write("My Projects/game/GAME.MRK", "");
  root.write("Documents/psx/game/GAME.MRK", "");
  root.write("Documents/psx/game/TOOL.MRK", "");
  root.write("Documents/psx/game/BIN/TOOL.MRK", "");
  root.write("Long Tools/TOOL.MRK", "");
  root.write("tools/TOOL.MRK", "");
  struct Case {
    std::string start;
    std::string program;
    const char* programDirectory;  // its DOS path now; "" for C:, which reaches it
  };
  const Case cases[] = {
      {"My Projects/game", "tools/trelvan", ""},
      {"Documents/psx/game", "tools/trelvan", ""},
      {"Documents/psx/game", "Long Tools/trelvan", "E:\\"},
      {"Documents/psx/game", "Documents/psx/game/BIN/trelvan", "D:\\BIN\\"},
      {"Documents/psx/game", "Documents/psx/game/trelvan", "D:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " with " + c.program);
    ASSERT_TRUE(mount("", root.pathOf(c.start), root.pathOf(c.program))) << error;
    EXPECT_EQ(dos::currentDrive(), 4);
    EXPECT_EQ(currentDirectory(), "D:\\");
    EXPECT_TRUE(dos::fileExists("GAME.MRK"));
    // C: is the host root here, so a program directory with DOS names is reached by its full host
    // path, C:\TMP\...\TOOLS.
    std::string tool = *c.programDirectory ? c.programDirectory : dosFormOf(root) + "\\TOOLS\\";
    EXPECT_TRUE(dos::fileExists((tool + "TOOL.MRK").c_str())) << tool;
    EXPECT_EQ(dos::selectDrive(4), 5);  // nothing mounted beyond what was needed
  }
}

// With a map given, a start directory that no drive reaches is an error, unlike the empty map,
// where it gets a drive of its own. The message quotes the part of the path that has no DOS name,
// and two cases share their input to check both halves of that message.
TEST_F(DosDrives, SaysWhyTheStartFails) {
  root.makeDirectory("proj");
  root.makeDirectory("My Projects/psx");
  root.makeDirectory("elsewhere");
  root.write("afile", "");
  struct Case {
    std::string map;
    std::string current;
    std::string expected;
  };
  const Case cases[] = {
      {"C=" + root.pathOf("proj"), root.pathOf("elsewhere"), "is on no drive"},
      {"C=" + root.path(), root.pathOf("My Projects/psx"), "\"My Projects\""},
      {"C=" + root.path(), root.pathOf("My Projects/psx"), "is not a DOS name"},
      {"C=" + root.pathOf("missing"), root.pathOf("proj"), "drive C: is " + root.pathOf("missing")},
      {"C=" + root.pathOf("afile"), root.pathOf("proj"), "not a directory"},
      {"C:" + root.path(), root.pathOf("proj"), "is not a drive letter"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(mount(c.map, c.current, root.pathOf("proj/trelvan"))) << c.map;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Errors that come from the map also name the setting to change.
    EXPECT_NE(error.find("TRELVAN_DRIVES"), std::string::npos) << error;
  }
  EXPECT_FALSE(mount("C=" + root.path(), root.pathOf("missing"), root.pathOf("proj/trelvan")));
  EXPECT_NE(error.find("the current directory " + root.pathOf("missing") + " cannot be used"),
            std::string::npos)
      << error;
}

TEST_F(DosDrives, AFailedMountKeepsTheDrivesThatWereMounted) {
  root.makeDirectory("proj");
  ASSERT_TRUE(mount("C=" + root.path(), root.pathOf("proj"), root.pathOf("trelvan"))) << error;
  // The new map is checked as a whole before it takes the place of the old one, so a failure
  // leaves the earlier drives and current directory in use.
  EXPECT_FALSE(mount("C=" + root.pathOf("missing"), root.pathOf("proj"), root.pathOf("trelvan")));
  EXPECT_EQ(currentDirectory(), "C:\\PROJ");
}

}  // namespace
