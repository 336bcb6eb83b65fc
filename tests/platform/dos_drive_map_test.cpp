/*
 * Checks how dos::parseDriveMap turns a text such as "C=/a;D=/b" into a list of drives, or into a
 * message about the entry at fault. Accepted maps are written back by describe() in the same
 * notation, so a case is just two texts; refused ones are matched by a part of their message.
 */
#include "dos_drive_map.h"

#include <gtest/gtest.h>

namespace {

std::string describe(const std::vector<dos::DriveMapping>& drives) {
  std::string text;
  for (const dos::DriveMapping& drive : drives) {
    if (!text.empty()) text += ";";
    // Drive numbers start at 1 for A:, so 3 gives 'A' + 2, which is C.
    text += std::string(1, static_cast<char>('A' + drive.drive - 1)) + "=" + drive.hostRoot;
  }
  return text;
}

// Entries keep the order they were written in. Letters become upper case, blanks around an entry
// and empty entries are dropped, repeated and trailing slashes go, and only the first "="
// separates, so "E=/a=b" maps E: to "/a=b".
TEST(DriveMap, ReadsLettersAndHostDirectories) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"C=/home/me/psx", "C=/home/me/psx"},
      {"C=/home/me/psx;D=/media/cd", "C=/home/me/psx;D=/media/cd"},
      {"d=/media/cd;c=/", "D=/media/cd;C=/"},
      {" C=/a ; D=/b ;", "C=/a;D=/b"},
      {";;", ""},
      {"C=/a//b/", "C=/a/b"},
      {"C=///", "C=/"},
      {"A=/floppy", "A=/floppy"},
      {"Z=/with space/x", "Z=/with space/x"},
      {"E=/a=b", "E=/a=b"},
  };
  for (const auto& c : cases) {
    std::vector<dos::DriveMapping> drives;
    std::string error;
    ASSERT_TRUE(dos::parseDriveMap(c.first, drives, error)) << c.first << ": " << error;
    EXPECT_EQ(describe(drives), c.second) << c.first;
  }
}

TEST(DriveMap, SaysWhichEntryIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"C", "\"C\" is not"},
      {"C:/home", "\"C:/home\" is not"},
      {"CD=/home", "\"CD=/home\" is not"},
      {"1=/home", "\"1=/home\" is not"},
      {"=/home", "\"=/home\" is not"},
      {"C=", "drive C: needs an absolute host directory"},
      {"C=home/me", "drive C: needs an absolute host directory"},
      {"C=/a;D=~/b", "drive D: needs an absolute host directory"},
      {"C=/a;c=/b", "drive C: is mapped twice"},
  };
  for (const auto& c : cases) {
    std::vector<dos::DriveMapping> drives;
    std::string error;
    EXPECT_FALSE(dos::parseDriveMap(c.first, drives, error)) << c.first;
    EXPECT_NE(error.find(c.second), std::string::npos) << c.first << ": " << error;
  }
}

}  // namespace
