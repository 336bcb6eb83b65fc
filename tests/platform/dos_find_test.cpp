// Find first / find next over real directories.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_listing_cache.h"
#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

// Checks DOS-style searches against real files, links, pipes and directories made on the host.
// Each test writes host names, then searches with a DOS pattern through the mounted drive. Most
// tests flatten the result to one string, so a single comparison covers which names were found and
// in what order; those that need attributes, sizes or error codes look at the records or call
// findFirst themselves. Two tests also set the settle times of the shared listing cache, which
// must happen before the search whose listing is to be kept.
struct Found {
  std::string name;
  uint8_t attributes;
  int32_t size;
};

// Collects until the first result that is not kOk and drops that code, so a failed search and one
// without matches both give an empty vector. Each name is copied out before findNext reuses the
// same FindData.
std::vector<Found> findAll(const char* pattern, uint8_t attributes) {
  std::vector<Found> all;
  dos::FindData found;
  for (int result = dos::findFirst(pattern, attributes, found); result == dos::kOk;
       result = dos::findNext(found)) {
    all.push_back(Found{found.name.c_str(), found.attributes, found.size});
  }
  return all;
}

std::string names(const std::vector<Found>& all) {
  std::string text;
  for (const Found& found : all) text += (text.empty() ? "" : " ") + found.name;
  return text;
}

std::string names(const char* pattern, uint8_t attributes) {
  return names(findAll(pattern, attributes));
}

class DosFind : public FreshStateTest {
 protected:
  // C: is the temporary directory, current in C:\PROJ.
  void SetUp() override {
    FreshStateTest::SetUp();
    root.makeDirectory("PROJ");
    mountIn("PROJ");
  }

  // A failed ASSERT here returns from this helper only, not from its caller. It is the last step
  // of SetUp for that reason to do no harm there; a test that calls it again runs on after a
  // failure.
  void mountIn(const std::string& relative) {
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.pathOf(relative).c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  TempDir root;
};

TEST_F(DosFind, ListsDotEntriesFirstThenDosNamesInOrder) {
  // The first four names and z.h fit the 8.3 form and are found in upper case. The others must
  // stay out: two start with a dot, longfilename has 12 characters before its dot, one has a
  // space, a.b.c has two dots and cpp~ is a four-character extension.
  for (const char* name : {"main.c", "UTIL.ASM", "Readme.Txt", "MAKEFILE", "z.h", ".hidden",
                           ".profile.c", "longfilename.c", "has space.c", "a.b.c", "x.cpp~"}) {
    root.write(std::string("PROJ/") + name, "x");
  }
  root.makeDirectory("PROJ/sub");
  root.makeDirectory("PROJ/Very Long Directory");
  // Directories are sorted in among the files, so SUB stands between README.TXT and UTIL.ASM; only
  // the dot entries come ahead of the order.
  EXPECT_EQ(names("*.*", dos::kDirectory), ". .. MAIN.C MAKEFILE README.TXT SUB UTIL.ASM Z.H");
  EXPECT_EQ(names("*.*", 0), "MAIN.C MAKEFILE README.TXT UTIL.ASM Z.H");
  EXPECT_EQ(names("*.c", 0), "MAIN.C");
  // A pattern without an extension matches only names without one, whereas *.* above also takes
  // MAKEFILE and SUB.
  EXPECT_EQ(names("*", dos::kDirectory), ". .. MAKEFILE SUB");
}

// What a directory holds that DOS does not see for its name, whether its listing is read for
// the count or kept from a search before it.
TEST_F(DosFind, CountsTheHostNamesThatAreNoDosNames) {
  struct Case {
    std::vector<std::string> names;  // a directory ends with '/'
    int32_t count;
  };
  // The count is of host entries, files and directories alike, that have no DOS form. collision
  // has nine characters, one too many, so its row gives 1. Names starting with a dot are left out
  // of the count altogether.
  const Case cases[] = {
      {{}, 0},
      {{"MAIN.C", "main.c", "Util.Asm", "SUB/"}, 0},  // DOS names, one seen for two
      {{"collision.c", "UTIL.ASM"}, 1},
      {{".git/", ".profile.c", ".x", "MAIN.C"}, 0},  // hidden on the host
      {{"read me.txt", "a.b.c", "x.cpp~", "node_modules/", "Very Long Directory/"}, 5},
  };
  // With the usual settle time a directory written a moment ago is too fresh for its listing to be
  // kept. With zero, a listing read later than the last change may be kept, so the count can come
  // from the search before it.
  for (int64_t settle : {dos::kSettleTime, int64_t{0}}) {
    SCOPED_TRACE(settle == 0 ? "kept listings" : "listings read afresh");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // The K gives the second pass directories of its own. All these names fit in eight
      // characters, so they add nothing to the count taken over PROJ at the end.
      std::string directory = "CASE" + std::to_string(i) + (settle == 0 ? "K" : "");
      root.makeDirectory("PROJ/" + directory);
      for (const std::string& name : cases[i].names) {
        std::string path = "PROJ/" + directory + "/" + name;
        if (name.back() == '/') {
          root.makeDirectory(path);
        } else {
          root.write(path, "");
        }
      }
      dos::listingCache().settleTime = settle;
      // Directory times with a sub-second part use this settle time and whole-second times the
      // other, so both are set to cover either kind of file system.
      dos::listingCache().fineSettleTime = settle;
      names((directory + "\\*.*").c_str(), dos::kDirectory);  // kept when settled
      // Starts at a value no count can have, so a call that leaves it unset fails even where 0 is
      // expected.
      int32_t count = -1;
      EXPECT_EQ(dos::countNonDosNames(directory.c_str(), count), dos::kOk) << directory;
      EXPECT_EQ(count, cases[i].count) << directory;
    }
  }
  root.write("PROJ/long name.c", "");
  int32_t count = -1;
  EXPECT_EQ(dos::countNonDosNames("", count), dos::kOk);
  EXPECT_EQ(count, 1) << "the current directory";
  EXPECT_EQ(dos::countNonDosNames("MISSING", count), dos::kPathNotFound);
  // The count still held 1 from the call before, so this shows that a failed call sets it to 0.
  EXPECT_EQ(count, 0);
}

TEST_F(DosFind, ARootHasNoDotEntries) {
  root.makeDirectory("LIB");
  mountIn("");
  EXPECT_EQ(names("*.*", dos::kDirectory), "LIB PROJ");
  EXPECT_EQ(names("\\*.*", dos::kDirectory), "LIB PROJ");
}

TEST_F(DosFind, OnlyRegularFilesAndDirectoriesAreListed) {
  root.write("PROJ/REAL.C", "x");
  root.makeDirectory("PROJ/REALDIR");
  // Links are judged by what they lead to: one to a file is listed as a file, one to a directory
  // as a directory, and one to nothing is left out like the FIFO.
  std::filesystem::create_symlink(root.pathOf("PROJ/REAL.C"), root.pathOf("PROJ/LINK.C"));
  std::filesystem::create_directory_symlink(root.pathOf("PROJ/REALDIR"),
                                            root.pathOf("PROJ/LINKDIR"));
  std::filesystem::create_symlink(root.pathOf("PROJ/GONE.C"), root.pathOf("PROJ/DANGLE.C"));
  ASSERT_EQ(mkfifo(root.pathOf("PROJ/PIPE.C").c_str(), 0644), 0);
  std::vector<Found> all = findAll("*.*", dos::kDirectory);
  ASSERT_EQ(names(all), ". .. LINK.C LINKDIR REAL.C REALDIR");
  // The dot entries take indexes 0 and 1, so 2 is LINK.C and 3 is LINKDIR. The ASSERT on the names
  // keeps these indexes in range.
  EXPECT_EQ(all[2].attributes, dos::kArchive);
  EXPECT_EQ(all[3].attributes, dos::kDirectory);
}

TEST_F(DosFind, TakesAttributesAndSizesFromTheHost) {
  root.write("PROJ/FIVE.C", "12345");
  root.write("PROJ/LOCKED.C", "1");
  root.makeDirectory("PROJ/SUB");
  ASSERT_EQ(chmod(root.pathOf("PROJ/LOCKED.C").c_str(), 0444), 0);
  std::vector<Found> all = findAll("*.*", dos::kDirectory);
  ASSERT_EQ(names(all), ". .. FIVE.C LOCKED.C SUB");
  // Matched by index with the names asserted above, so a new file in this test needs its row at
  // its sorted place.
  const std::pair<uint8_t, int32_t> expected[] = {
      {dos::kDirectory, 0}, {dos::kDirectory, 0},
      {dos::kArchive, 5},   {dos::kArchive | dos::kReadOnly, 1},
      {dos::kDirectory, 0},
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].attributes, expected[i].first) << all[i].name;
    EXPECT_EQ(all[i].size, expected[i].second) << all[i].name;
  }
  // Read-only and archive files are found by a search for plain files.
  EXPECT_EQ(names("*.C", 0), "FIVE.C LOCKED.C");
}

TEST_F(DosFind, ClampsSizesBeyondWhatDosCanHold) {
  root.write("PROJ/HUGE.BIN", "");
  // 3 << 30 is 3221225472, above the INT32_MAX of 2147483647; cut to 32 bits it would turn
  // negative. The ULL suffix keeps the shift itself from overflowing an int.
  std::filesystem::resize_file(root.pathOf("PROJ/HUGE.BIN"), 3ULL << 30);  // sparse
  std::vector<Found> all = findAll("HUGE.BIN", 0);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].size, INT32_MAX);
}

TEST_F(DosFind, PacksTheLastWriteTimeInLocalTime) {
  root.write("PROJ/OLD.C", "x");
  std::tm local{};
  local.tm_year = 1998 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 31;
  // Lets mktime work out whether daylight saving time applied on that date, so the hour stays 13
  // in any time zone.
  local.tm_isdst = -1;
  utimbuf times{std::mktime(&local), std::mktime(&local)};
  ASSERT_EQ(utime(root.pathOf("PROJ/OLD.C").c_str(), &times), 0);
  dos::FindData found;
  ASSERT_EQ(dos::findFirst("OLD.C", 0, found), dos::kOk);
  // Hours start at bit 11, minutes at bit 5, and seconds are stored halved: 31 becomes 15. The
  // packed value is 28079.
  EXPECT_EQ(found.time, 13 << 11 | 45 << 5 | 15);
  // Years count from 1980 and months from 1, so tm_mon 5 is packed as 6: 18 << 9 | 6 << 5 | 15 is
  // 9423.
  EXPECT_EQ(found.date, (1998 - 1980) << 9 | 6 << 5 | 15);
}

TEST_F(DosFind, NamesDifferingOnlyInCaseAreListedOnce) {
  // Upper-case letters sort before lower-case ones in ASCII, so MAIN.C comes before Main.c and
  // main.c. The contents differ to show which host file an open reaches: it must be the one the
  // listing stands for.
  root.write("PROJ/Main.c", "mixed");
  root.write("PROJ/MAIN.C", "upper");
  root.write("PROJ/main.c", "lower");
  // The first in byte order that is a file or directory: here the FIFO is passed over.
  ASSERT_EQ(mkfifo(root.pathOf("PROJ/UTIL.C").c_str(), 0644), 0);
  root.write("PROJ/util.c", "util");
  EXPECT_EQ(names("*.C", 0), "MAIN.C UTIL.C");
  dos::File file;
  FixedText<256> line;
  ASSERT_EQ(dos::openRead("main.c", file), dos::kOk);
  ASSERT_EQ(dos::readWholeLine(file, line), 5);
  EXPECT_EQ(line, "upper");
  dos::close(file);
  ASSERT_EQ(dos::openRead("UTIL.C", file), dos::kOk);
  ASSERT_EQ(dos::readWholeLine(file, line), 4);
  EXPECT_EQ(line, "util");
  dos::close(file);
}

TEST_F(DosFind, AskedForBitsDecideWhatElseIsFound) {
  root.write("PROJ/A.C", "");
  root.makeDirectory("PROJ/B.C");
  EXPECT_EQ(names("*.C", 0), "A.C");
  // Only the directory bit widens a search. The other bits neither add entries nor keep plain
  // files out, and the dot entries also need a pattern that matches them, which *.C does not.
  EXPECT_EQ(names("*.C", dos::kReadOnly | dos::kArchive), "A.C");
  EXPECT_EQ(names("*.C", dos::kHidden | dos::kSystem), "A.C");
  EXPECT_EQ(names("*.C", dos::kDirectory), "A.C B.C");
  EXPECT_EQ(names("*.*", dos::kDirectory | dos::kHidden | dos::kSystem), ". .. A.C B.C");
}

// A search for directories only finds what a search for both would find, less the files, and
// leaves the files undescribed where the directory read gives their type.
TEST_F(DosFind, DirectoriesOnlyFindsTheDirectoriesOfTheFullSearch) {
  root.write("PROJ/A.C", "");
  root.makeDirectory("PROJ/B.C");
  root.makeDirectory("PROJ/REALDIR");
  std::filesystem::create_directory_symlink(root.pathOf("PROJ/REALDIR"),
                                            root.pathOf("PROJ/LINKDIR"));
  std::filesystem::create_symlink(root.pathOf("PROJ/A.C"), root.pathOf("PROJ/LINK.C"));
  // One DOS name, a file first in byte order: DOS sees the file, so no directory.
  root.write("PROJ/SAME.X", "");
  root.makeDirectory("PROJ/same.x");
  // A FIFO first is passed over: the directory after it is seen.
  ASSERT_EQ(mkfifo(root.pathOf("PROJ/PIPE.D").c_str(), 0644), 0);
  root.makeDirectory("PROJ/pipe.d");
  EXPECT_EQ(names("*.*", dos::kDirectory), ". .. A.C B.C LINK.C LINKDIR PIPE.D REALDIR SAME.X");
  // Kept at once, so that its entries can be looked at.
  dos::resetListingCache();
  // A negative settle time makes a listing count as settled even if it is read at the very time of
  // the last change.
  dos::listingCache().settleTime = dos::listingCache().fineSettleTime = -dos::kSettleTime;
  EXPECT_EQ(names("*.*", dos::kDirectory | dos::kDirectoriesOnly),
            ". .. B.C LINKDIR PIPE.D REALDIR");
  auto kept = dos::listingCache().kept.find(root.pathOf("PROJ"));
  ASSERT_NE(kept, dos::listingCache().kept.end());
  int files = 0;
  for (const dos::ListedEntry& entry : kept->second->entries) {
    // Links are skipped here, since the type of a link does not tell whether it leads to a
    // directory and it has to be looked at.
    if (entry.listedType != host::ListedType::kRegular) continue;
    ++files;
    EXPECT_FALSE(entry.described) << entry.hostName;
  }
  // The two are A.C and SAME.X; LINK.C is a link, not a regular entry.
  EXPECT_TRUE(files == 0 || files == 2);  // none where the file system gives no types
}

TEST_F(DosFind, APatternMayNameItsDirectory) {
  root.write("PROJ/SUB/X.C", "");
  root.write("PROJ/SUB/Y.H", "");
  root.write("TOP.C", "");
  root.makeDirectory("OTHER");
  ASSERT_EQ(dos::changeDirectory("\\OTHER"), dos::kOk);
  // The current directory is C:\OTHER, so .. is the root, and C: without a backslash still starts
  // from OTHER, which holds nothing but its dot entries. Slashes of both kinds and either case are
  // taken.
  const std::pair<const char*, const char*> cases[] = {
      {"\\PROJ\\SUB\\*.C", "X.C"}, {"/proj/sub/*.*", ". .. X.C Y.H"},
      {"..\\*.C", "TOP.C"},        {"..\\PROJ\\sub\\Y.?", "Y.H"},
      {"C:\\*.c", "TOP.C"},        {"C:..\\PROJ\\SUB\\*.H", "Y.H"},
      {"C:*.*", ". .."},
  };
  for (const auto& c : cases) EXPECT_EQ(names(c.first, dos::kDirectory), c.second) << c.first;
}

TEST_F(DosFind, ReportsWhyNothingWasFound) {
  root.write("PROJ/A.C", "");
  root.write("PROJ/FILE.TXT", "");
  // kNameTooLong also stands for names of a wrong form, such as a leading space or nothing after
  // the backslash. SUB does not exist here, yet its row gives that code and not kPathNotFound.
  const std::pair<const char*, int> cases[] = {
      {"*.ASM", dos::kFileNotFound},
      {"MISSING\\*.*", dos::kPathNotFound},
      {"FILE.TXT\\*.*", dos::kPathNotFound},
      {"*.TEXT", dos::kNameTooLong},
      {"", dos::kNameTooLong},
      {" *.c", dos::kNameTooLong},
      {"SUB\\", dos::kNameTooLong},
      {"Q:*.*", dos::kInvalidDrive},
      {"LONG NAME\\*.*", dos::kNameTooLong},
  };
  for (const auto& c : cases) {
    dos::FindData found;
    EXPECT_EQ(dos::findFirst(c.first, dos::kDirectory, found), c.second) << c.first;
    // After a failed findFirst the search data must be in a state that findNext can take, and it
    // reports the end.
    EXPECT_EQ(dos::findNext(found), dos::kNoMoreFiles) << c.first;
  }
}

TEST_F(DosFind, FindNextWalksWhatFindFirstSaw) {
  for (const char* name : {"A.C", "B.C", "C.C"}) root.write(std::string("PROJ/") + name, "");
  dos::FindData found;
  ASSERT_EQ(dos::findFirst("*.C", 0, found), dos::kOk);
  EXPECT_EQ(found.name, "A.C");
  // The first search still returns B.C after its removal and never returns AA.C, while the search
  // begun after the change sees AA.C and no B.C. Taking turns between the two shows that each
  // FindData holds its own place.
  std::filesystem::remove(root.pathOf("PROJ/B.C"));
  root.write("PROJ/AA.C", "");
  dos::FindData other;  // a second search goes its own way meanwhile
  ASSERT_EQ(dos::findFirst("*.C", 0, other), dos::kOk);
  EXPECT_EQ(other.name, "A.C");
  ASSERT_EQ(dos::findNext(found), dos::kOk);
  EXPECT_EQ(found.name, "B.C");
  ASSERT_EQ(dos::findNext(other), dos::kOk);
  EXPECT_EQ(other.name, "AA.C");
  ASSERT_EQ(dos::findNext(found), dos::kOk);
  EXPECT_EQ(found.name, "C.C");
  EXPECT_EQ(dos::findNext(found), dos::kNoMoreFiles);
  EXPECT_EQ(dos::findNext(found), dos::kNoMoreFiles);
  // Search data that no findFirst has filled counts as a search already at its end.
  dos::FindData never;
  EXPECT_EQ(dos::findNext(never), dos::kNoMoreFiles);
}

}  // namespace
