/*
 * Checks how path texts become full DOS paths against a table of drives, each with its own current
 * directory. Each text takes two routes: normalisePath fills a list of names that formatPath
 * writes out, and normaliseText builds the finished text directly. Both must give the same result
 * code and the same full form. Further tests split that form into directory and last name, and
 * probe the length limit.
 */
#include "dos_path.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos.h"

namespace {

// C: current in C:\PROJ\SRC, D: in D:\WORK, E: at its root, current drive C:.
dos::DriveTable sampleTable() {
  dos::DriveTable table;
  // Drives count from A: as 1, so index 3 is C:. Slots not set here stay unmounted, which the
  // kInvalidDrive cases for A:, F: and X: rely on.
  table.drives[3].mounted = true;
  table.drives[3].directory = {"PROJ", "SRC"};
  table.drives[4].mounted = true;
  table.drives[4].directory = {"WORK"};
  table.drives[5].mounted = true;
  table.current = 3;
  return table;
}

struct PathCase {
  const char* text;
  int result;
  const char* full;  // when result is 0
};

// A ".." at the root stays there, so four of them from C:\PROJ\SRC end at C:\. A drive without a
// backslash starts from that drive's own directory: D:FOO is D:\WORK\FOO. The drive is judged
// before the names, so A:B:C fails as an invalid drive, but C:X:Y gets past C: and fails on the
// name X:Y.
TEST(DosPath, ReadsPathsAgainstTheDriveTable) {
  const PathCase cases[] = {
      {"MAIN.C", dos::kOk, "C:\\PROJ\\SRC\\MAIN.C"},
      {"main.c", dos::kOk, "C:\\PROJ\\SRC\\MAIN.C"},
      {".", dos::kOk, "C:\\PROJ\\SRC"},
      {"..", dos::kOk, "C:\\PROJ"},
      {"..\\..\\..\\..", dos::kOk, "C:\\"},
      {"../INC/a.h", dos::kOk, "C:\\PROJ\\INC\\A.H"},
      {"\\", dos::kOk, "C:\\"},
      {"/", dos::kOk, "C:\\"},
      {"\\..", dos::kOk, "C:\\"},
      {"\\X\\.\\Y\\..\\Z", dos::kOk, "C:\\X\\Z"},
      {"SUB\\\\FILE.TXT\\", dos::kOk, "C:\\PROJ\\SRC\\SUB\\FILE.TXT"},
      {"C:", dos::kOk, "C:\\PROJ\\SRC"},
      {"d:", dos::kOk, "D:\\WORK"},
      {"D:FOO", dos::kOk, "D:\\WORK\\FOO"},
      {"D:..\\BAR", dos::kOk, "D:\\BAR"},
      {"D:\\", dos::kOk, "D:\\"},
      {"E:A.B", dos::kOk, "E:\\A.B"},
      {"", dos::kPathNotFound, nullptr},
      {"F:X", dos::kInvalidDrive, nullptr},
      {"A:\\", dos::kInvalidDrive, nullptr},
      {"1:X", dos::kInvalidDrive, nullptr},
      {"LONGFILENAME.C", dos::kNameTooLong, nullptr},
      {"MY DIR\\X", dos::kNameTooLong, nullptr},
      {"*.C", dos::kNameTooLong, nullptr},
      {"...", dos::kNameTooLong, nullptr},
      {"A:B:C", dos::kInvalidDrive, nullptr},
      {"X:Y", dos::kInvalidDrive, nullptr},
      {"C:X:Y", dos::kNameTooLong, nullptr},
  };
  dos::DriveTable table = sampleTable();
  for (const PathCase& c : cases) {
    dos::DosPath path;
    ASSERT_EQ(dos::normalisePath(c.text, table, path), c.result) << c.text;
    dos::PathText text;
    ASSERT_EQ(dos::normaliseText(c.text, table, text), c.result) << c.text;
    if (c.result == dos::kOk) {
      EXPECT_EQ(dos::formatPath(path), c.full) << c.text;
      EXPECT_EQ(text.full(), c.full) << c.text;
      EXPECT_EQ(std::strlen(text.text), text.length) << c.text;
    }
  }
}

// The directory keeps its closing backslash, so directory and name joined give the full form, even
// at a root, where the name is empty.
struct PartsCase {
  const char* text;
  const char* directory;
  const char* name;
  bool endsInName;
};

// The full form's last name, the directory before it, and whether the path as given ended in a
// name, which is what tells a file's path from a directory's.
TEST(DosPath, TellsTheLastNameFromItsDirectory) {
  // The split works on the resolved path, but endsInName looks at the text as given. SUB\..
  // resolves to C:\PROJ\SRC, so its name is SRC although the text ended in no name.
  const PartsCase cases[] = {
      {"MAIN.C", "C:\\PROJ\\SRC\\", "MAIN.C", true},
      {"\\TOP.H", "C:\\", "TOP.H", true},
      {"D:FOO", "D:\\WORK\\", "FOO", true},
      {"inc/x\\..\\y.h", "C:\\PROJ\\SRC\\INC\\", "Y.H", true},
      {"SUB\\", "C:\\PROJ\\SRC\\", "SUB", false},
      {"SUB\\.", "C:\\PROJ\\SRC\\", "SUB", false},
      {"SUB\\..", "C:\\PROJ\\", "SRC", false},
      {"C:", "C:\\PROJ\\", "SRC", false},
      {"\\", "C:\\", "", false},
      {"E:", "E:\\", "", false},
  };
  dos::DriveTable table = sampleTable();
  for (const PartsCase& c : cases) {
    dos::PathText path;
    ASSERT_EQ(dos::normaliseText(c.text, table, path), dos::kOk) << c.text;
    EXPECT_EQ(path.directory(), c.directory) << c.text;
    EXPECT_EQ(path.name(), c.name) << c.text;
    EXPECT_EQ(path.isRoot(), path.name().empty()) << c.text;
    EXPECT_EQ(path.endsInName, c.endsInName) << c.text;
  }
}

TEST(DosPath, RefusesAFullFormLongerThanADosPath) {
  dos::DriveTable table = sampleTable();
  std::string names;
  for (int i = 0; i < 28; ++i) names += "ABCDEFGH\\";
  dos::DosPath full;
  ASSERT_EQ(dos::normalisePath("\\" + names + "ABCD", table, full), dos::kOk);
  EXPECT_EQ(dos::formatPath(full).size(), dos::kLongestPath);
  EXPECT_EQ(dos::normalisePath("\\" + names + "ABCDE", table, full), dos::kNameTooLong);
  // A relative path counts the current directory in; ".." may bring it back into bounds.
  ASSERT_EQ(dos::normalisePath("\\" + names + "ABCD", table, full), dos::kOk);
  // The 259-character path becomes the current directory of C:. Adding \A would make 261, but
  // "..\A" first drops ABCD and ends at 256, so only the final form is measured.
  table.drives[3].directory = full.names;
  EXPECT_EQ(dos::normalisePath("A", table, full), dos::kNameTooLong);
  EXPECT_EQ(dos::normalisePath("..\\A", table, full), dos::kOk);
}

}  // namespace
