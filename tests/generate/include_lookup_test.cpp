/*
 * Checks how include directories are read out of a compiler's option string and how a quoted
 * include is then looked for. Both tests go through readIncludeDirectories; the lookup gets its
 * result together with the including file's name and a function that says which paths exist. That
 * function asks a set filled anew for each case, so the disk has no say in it.
 */
#include "generate/include_lookup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> directoriesOf(const char* options) {
  IncludeDirectories directories;
  readIncludeDirectories(options, directories);
  std::vector<std::string> names;
  for (int16_t i = 0; i < directories.count; ++i) names.push_back(directories.names[i].c_str());
  return names;
}

TEST(ReadIncludeDirectories, TakesBothSpellingsInOptionOrder) {
  struct Case {
    const char* options;
    std::vector<std::string> directories;
  };
  const Case cases[] = {
      {"", {}},
      {"-O2 -Xo$80010000 -DDEBUG", {}},
      {"-Iinclude", {"include"}},
      {"-I include", {"include"}},
      {"-O2\t-Ia  -I\tb -Ic:\\sdk\\inc -I..\\common", {"a", "b", "c:\\sdk\\inc", "..\\common"}},
      {"-I", {}},                      // nothing follows
      {"-I -O2", {"-O2"}},             // the next word, whatever it is, as the compiler takes it
      {"-i x -Dx=-Iy -iquote z", {}},  // other options that hold an I
  };
  for (const Case& c : cases) EXPECT_EQ(directoriesOf(c.options), c.directories) << c.options;

  std::string many;
  // Five options more than the list holds: the count must stay at the limit.
  for (int i = 0; i < kMostIncludeDirectories + 5; ++i) many += "-I" + std::to_string(i) + " ";
  EXPECT_EQ(directoriesOf(many.c_str()).size(), static_cast<std::size_t>(kMostIncludeDirectories));
}

// At namespace scope because exists, passed as a plain function, has no other way to reach the
// case's files.
std::set<std::string> existing;

// Matches the exact spelling, case and slashes included, so a case also shows how a path was put
// together.
bool exists(const char* path) { return existing.count(path) != 0; }

// A backslash joins directory and name only where the directory does not end in a slash or colon:
// -Ia -I b/ -Ic: gives a\x.h, b/x.h and c:x.h, tried in option order.
TEST(FindQuotedInclude, TakesTheFirstPlaceThatExistsOrNamesTheQuestionsPath) {
  struct Case {
    const char* name;
    const char* includingFile;
    const char* options;
    std::set<std::string> files;
    const char* path;
    bool found;
  };
  const Case cases[] = {
      {"game.h", "MAIN.C", "", {"game.h"}, "game.h", true},
      {"game.h", "INCLUDE\\ENEMY.H", "", {"INCLUDE\\game.h", "game.h"}, "INCLUDE\\game.h", true},
      {"game.h", "INCLUDE/ENEMY.H", "", {"game.h"}, "game.h", true},
      {"gfx.h", "C:\\SRC\\GFX.CPP", "", {"C:\\SRC\\gfx.h"}, "C:\\SRC\\gfx.h", true},
      {"x.h", "C:X.C", "", {"C:x.h"}, "C:x.h", true},
      {"x.h", "MAIN.C", "-Ia -I b/ -Ic:", {"b/x.h", "c:x.h"}, "b/x.h", true},
      {"x.h", "MAIN.C", "-Ia -I b/ -Ic:", {"c:x.h", "a\\x.h"}, "a\\x.h", true},
      {"x.h", "MAIN.C", "-Ia -I b/ -Ic:", {"c:x.h"}, "c:x.h", true},
      {"C:\\INC\\X.H", "C:\\SRC\\A.C", "-Ia", {"C:\\SRC\\C:\\INC\\X.H"}, "C:\\INC\\X.H", false},
      {"\\inc\\x.h", "C:\\SRC\\A.C", "", {"\\inc\\x.h"}, "\\inc\\x.h", true},
      // Nowhere: the question names the place beside a file with a drive, or the name alone.
      {"gone.h", "C:\\SRC\\A.C", "-Ia", {}, "C:\\SRC\\gone.h", false},
      {"gone.h", "SUB\\A.H", "-Ia", {}, "gone.h", false},
  };
  for (const Case& c : cases) {
    existing = c.files;
    IncludeDirectories directories;
    readIncludeDirectories(c.options, directories);
    IncludePlace place;
    // The return value says only that a path could be formed; place.found tells whether something
    // exists there.
    ASSERT_TRUE(findQuotedInclude(c.name, c.includingFile, directories, exists, place)) << c.name;
    EXPECT_EQ(std::string(place.path.c_str()), c.path) << c.name << " in " << c.includingFile;
    EXPECT_EQ(place.found, c.found) << c.name << " in " << c.includingFile;
  }

  // A name that fits no path names no place.
  std::string longName(200, 'a');
  IncludeDirectories none;
  IncludePlace place;
  // Beside the including file the path would take 3 + 100 + 1 + 200 = 304 characters.
  EXPECT_FALSE(findQuotedInclude(
      longName.c_str(), ("C:\\" + std::string(100, 'b') + "\\X.C").c_str(), none, exists, place));
}

}  // namespace
