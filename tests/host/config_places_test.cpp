/*
 * Checks where the configuration file is looked for: beside the program, then in the user's
 * configuration directory, then in the installed data, the first hit winning. The table test
 * builds the candidate list and searches it against a made-up set of existing paths, while the
 * second test uses real files and the environment.
 */
#include "host/config_places.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {

// In order: the program's directory, XDG_CONFIG_HOME, the home directory and the installed data.
// An empty string means that the place is not set.
const host::ConfigPlaces kPlaces = {"/opt/tools", "/home/ann/conf", "/home/ann",
                                    "/usr/local/share/trelvan"};

TEST(ConfigPlaces, TheFirstPlaceThatHoldsTheFileIsRead) {
  struct Case {
    const char* what;
    host::ConfigPlaces places;
    std::set<std::string> existing;
    std::string read;
  };
  const Case cases[] = {
      {"beside the program first",
       kPlaces,
       {"/opt/tools/trpsx.ini", "/home/ann/conf/trelvan/trpsx.ini",
        "/usr/local/share/trelvan/trpsx.ini"},
       "/opt/tools/trpsx.ini"},
      {"then the user's configuration directory",
       kPlaces,
       {"/home/ann/conf/trelvan/trpsx.ini", "/usr/local/share/trelvan/trpsx.ini"},
       "/home/ann/conf/trelvan/trpsx.ini"},
      {"then the installed data",
       kPlaces,
       {"/usr/local/share/trelvan/trpsx.ini"},
       "/usr/local/share/trelvan/trpsx.ini"},
      {"none", kPlaces, {"/home/ann/.config/trelvan/trpsx.ini"}, ""},
      {"XDG_CONFIG_HOME unset: ~/.config",
       {"/opt/tools", "", "/home/ann", ""},
       {"/home/ann/.config/trelvan/trpsx.ini"},
       "/home/ann/.config/trelvan/trpsx.ini"},
      {"a relative XDG_CONFIG_HOME is ignored",
       {"/opt/tools", "conf", "/home/ann", ""},
       {"conf/trelvan/trpsx.ini", "/home/ann/.config/trelvan/trpsx.ini"},
       "/home/ann/.config/trelvan/trpsx.ini"},
      {"no home and no XDG_CONFIG_HOME",
       {"/opt/tools", "", "", "/usr/share/trelvan"},
       {"/.config/trelvan/trpsx.ini", "/usr/share/trelvan/trpsx.ini"},
       "/usr/share/trelvan/trpsx.ini"},
      {"the program in the root", {"/", "", "", ""}, {"/trpsx.ini"}, "/trpsx.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The predicate stands in for the disk, so paths such as "/trpsx.ini" can be tested without
    // creating them. An empty result means that no candidate exists.
    std::string read = host::firstExistingFile(
        host::configFileCandidates(c.places, "trelvan", "trpsx.ini"),
        [&](const std::string& path) { return c.existing.count(path) != 0; });
    EXPECT_EQ(read, c.read);
  }
}

TEST(ConfigPlaces, OnlyARegularFileCounts) {
  TempDir dir;
  dir.makeDirectory("bin/trpsx.ini");  // a directory of that name beside the program
  // The user's directory holds nothing yet, so the search passes the directory beside the program
  // and ends here.
  dir.write("share/trpsx.ini", "");
  setenv("XDG_CONFIG_HOME", dir.pathOf("conf").c_str(), 1);
  EXPECT_EQ(
      host::findConfigFile(dir.pathOf("bin/trelvan"), dir.pathOf("share"), "trelvan", "trpsx.ini"),
      dir.pathOf("share/trpsx.ini"));
  // Now the user's file comes before the installed one.
  dir.write("conf/trelvan/trpsx.ini", "");
  EXPECT_EQ(
      host::findConfigFile(dir.pathOf("bin/trelvan"), dir.pathOf("share"), "trelvan", "trpsx.ini"),
      dir.pathOf("conf/trelvan/trpsx.ini"));
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
