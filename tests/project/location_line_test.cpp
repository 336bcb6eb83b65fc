// The location line's texts, from the focus, the place listed and the Program List's entry.

#include "project/location_line.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/list_panel.h"

namespace {

// With the File List or the Directory Box in focus, the line gives the listed directory and a note
// on names that are not shown. With the Program List in focus it gives the highlighted entry as a
// full path and no note, even when the count is not zero. An entry without a drive is joined to
// the start directory, and no highlighted entry means an empty line.
TEST(LocationLine, SaysThePlaceOrTheEntryAsTheFocusShowsIt) {
  // 3 + 60 + 1 + 40 = 104 characters, with a tail of one repeated letter so that the cut point is
  // easy to count.
  const std::string longPath = "C:\\" + std::string(60, 'A') + "\\" + std::string(40, 'B');
  struct Case {
    const char* what;
    // In order: the focused panel, the listed directory, the number of names left out, the
    // highlighted entry or null, and the start directory.
    LocationFacts facts;
    // The room offered, including the two blanks. With 14 cells, 12 remain: three dots and the
    // last nine characters, NE\MAIN.C. An offer of 500 is held to kLocationCells.
    int16_t cells;
    std::string place;
    const char* note;
  };
  const Case cases[] = {
      {"the File List's directory",
       {FileListPanel, "D:\\ENGINE", 0, "MAIN.C", "C:\\GAME"},
       kLocationCells,
       "D:\\ENGINE",
       ""},
      {"the Directory Box's too",
       {DirectoryBoxPanel, "C:\\", 0, nullptr, "C:\\"},
       kLocationCells,
       "C:\\",
       ""},
      {"names not listed",
       {FileListPanel, "D:\\ENGINE", 3, nullptr, ""},
       kLocationCells,
       "D:\\ENGINE",
       "3 not DOS names"},
      {"one name not listed",
       {DirectoryBoxPanel, "D:\\ENGINE", 1, nullptr, ""},
       kLocationCells,
       "D:\\ENGINE",
       "1 not DOS name"},
      // 20 cells: the blanks take 2, the rest shows the path's end after "...".
      {"a long path cut at its start",
       {FileListPanel, "C:\\SOURCES\\ENGINE\\RENDER", 0, nullptr, ""},
       20,
       "...S\\ENGINE\\RENDER",
       ""},
      {"a path that just fits",
       {FileListPanel, "C:\\SOURCES\\ENGINE", 0, nullptr, ""},
       19,
       "C:\\SOURCES\\ENGINE",
       ""},
      // 40 cells: the note (16) with its three cells leaves 40 - 2 - 19 = 19.
      {"the note's room taken from the path",
       {FileListPanel, longPath.c_str(), 12, nullptr, ""},
       40,
       "..." + std::string(16, 'B'),
       "12 not DOS names"},
      {"the whole line at most",
       {FileListPanel, longPath.c_str(), 0, nullptr, ""},
       500,
       "..." + longPath.substr(longPath.size() - (kLocationCells - 5)),
       ""},
      {"an entry of the start directory",
       {ProgramListPanel, "D:\\ENGINE", 3, "MAIN.C", "D:\\MANY"},
       kLocationCells,
       "D:\\MANY\\MAIN.C",
       ""},
      {"an entry at a root start",
       {ProgramListPanel, "D:\\", 0, "MAIN.C", "C:\\"},
       kLocationCells,
       "C:\\MAIN.C",
       ""},
      {"an entry under the start directory",
       {ProgramListPanel, "C:\\", 0, "SRC\\A.C", "C:\\GAME"},
       kLocationCells,
       "C:\\GAME\\SRC\\A.C",
       ""},
      {"an entry with its own drive",
       {ProgramListPanel, "D:\\", 0, "E:\\LIBS\\PAD.LIB", "C:\\GAME"},
       kLocationCells,
       "E:\\LIBS\\PAD.LIB",
       ""},
      {"a long entry cut at its start",
       {ProgramListPanel, "C:\\", 0, "MAIN.C", "C:\\SOURCES\\ENGINE"},
       14,
       "...NE\\MAIN.C",
       ""},
      {"no entry highlighted",
       {ProgramListPanel, "C:\\GAME", 2, nullptr, "C:\\GAME"},
       kLocationCells,
       "",
       ""},
  };
  for (const Case& c : cases) {
    // The text is computed from the facts passed in, so the cases need no screen and no order
    // among them.
    LocationText text = locationText(c.facts, c.cells);
    EXPECT_EQ(text.place.c_str(), c.place) << c.what;
    EXPECT_STREQ(text.note.c_str(), c.note) << c.what;
  }
}

}  // namespace
