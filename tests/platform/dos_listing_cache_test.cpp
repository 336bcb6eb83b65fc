#include "dos_listing_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/dos.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

constexpr int64_t kSecond = 1000000000;

const dos::NameFilter everyName = [](std::string_view) { return true; };

// The names of a text such as "A.C B.C".
std::set<std::string> namesOf(const std::string& text) {
  std::set<std::string> names;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    names.insert(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

TEST(ListingSettled, OnlyWhenReadWellAfterTheLastChange) {
  const int64_t settle = 3 * kSecond;
  const host::DirectoryStamp stamp{1, 2, 4096, 1000 * kSecond, 990 * kSecond};
  host::DirectoryStamp changedLater = stamp;
  changedLater.changed = 1001 * kSecond;  // its inode changed after its last write
  const std::tuple<const host::DirectoryStamp*, int64_t, bool> cases[] = {
      {&stamp, 1000 * kSecond + settle + 1, true},
      {&stamp, 1000 * kSecond + settle, false},
      {&stamp, 1000 * kSecond, false},
      {&stamp, 999 * kSecond, false},  // a clock behind the file's time
      {&changedLater, 1000 * kSecond + settle + 1, false},
      {&changedLater, 1001 * kSecond + settle + 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::listingSettled(*std::get<0>(c), std::get<1>(c), settle), std::get<2>(c))
        << std::get<1>(c);
  }
}

TEST(ListingSettleTime, ShortForSubSecondTimesLongForWholeSeconds) {
  dos::ListingCache cache;
  const std::tuple<int64_t, int64_t, int64_t> cases[] = {
      {1000 * kSecond, 990 * kSecond, dos::kSettleTime},                // FAT-like times
      {1000 * kSecond + 4000000, 990 * kSecond, dos::kFineSettleTime},  // a clock tick
      {1000 * kSecond, 990 * kSecond + 1, dos::kFineSettleTime},
  };
  for (const auto& c : cases) {
    host::DirectoryStamp stamp{1, 2, 4096, std::get<0>(c), std::get<1>(c)};
    EXPECT_EQ(dos::settleTimeOf(stamp, cache), std::get<2>(c)) << std::get<0>(c);
  }
}

TEST(ListingUsable, OnlyWhileNothingCanHaveChangedTheDirectory) {
  const int64_t settle = 3 * kSecond;
  dos::Listing kept;
  kept.stamp = host::DirectoryStamp{1, 2, 4096, 1000 * kSecond, 1000 * kSecond};
  kept.settled = true;
  struct Case {
    const char* what;
    void (*change)(dos::Listing& kept, host::DirectoryStamp& now, int64_t& wallNow);
    bool usable;
  };
  const Case cases[] = {
      {"nothing changed", [](dos::Listing&, host::DirectoryStamp&, int64_t&) {}, true},
      {"another device", [](dos::Listing&, host::DirectoryStamp& now, int64_t&) { ++now.device; },
       false},
      {"another directory in its place",
       [](dos::Listing&, host::DirectoryStamp& now, int64_t&) { ++now.inode; }, false},
      {"its size moved", [](dos::Listing&, host::DirectoryStamp& now, int64_t&) { ++now.size; },
       false},
      {"its last write moved",
       [](dos::Listing&, host::DirectoryStamp& now, int64_t&) { ++now.modified; }, false},
      {"its inode changed (times restored)",
       [](dos::Listing&, host::DirectoryStamp& now, int64_t&) { ++now.changed; }, false},
      {"read too soon after a change",
       [](dos::Listing& kept, host::DirectoryStamp&, int64_t&) { kept.settled = false; }, false},
      {"changed by the layer itself, within the settle time",
       [](dos::Listing& kept, host::DirectoryStamp&, int64_t&) {
         kept.settled = false;
         kept.changedByLayer = true;
       },
       true},
      {"changed by the layer itself, the settle time passed since",
       [](dos::Listing& kept, host::DirectoryStamp&, int64_t& wallNow) {
         kept.settled = false;
         kept.changedByLayer = true;
         wallNow = 1000 * kSecond + 3 * kSecond + 1;
       },
       false},
      {"changed by the layer, then by someone else",
       [](dos::Listing& kept, host::DirectoryStamp& now, int64_t&) {
         kept.settled = false;
         kept.changedByLayer = true;
         ++now.modified;
       },
       false},
  };
  for (const Case& c : cases) {
    dos::Listing listing = kept;
    host::DirectoryStamp now = kept.stamp;
    int64_t wallNow = 1000 * kSecond + kSecond;
    c.change(listing, now, wallNow);
    EXPECT_EQ(dos::listingUsable(listing, now, wallNow, settle), c.usable) << c.what;
  }
}

constexpr int64_t kShortSettle = 100 * 1000 * 1000;  // 100 ms
constexpr int64_t kLongSettle = 3600 * kSecond;

// The cache's clocks for a test: each stands still until the test moves it on.
int64_t wallNow = 0;
std::chrono::steady_clock::time_point steadyNow;

// The layer's listings with times set for a test: a directory settles 100 ms after its last
// change (a long settle time stands for "changed just now"), and a description serves for 100 ms.
class KeptListingTest : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    dos::ListingCache& cache = dos::listingCache();
    cache.settleTime = kShortSettle;
    cache.fineSettleTime = kShortSettle;
    cache.descriptionLifetime = std::chrono::milliseconds(100);
    wallNow = host::wallClock();
    steadyNow = std::chrono::steady_clock::now();
    cache.clock.wall = [] { return wallNow; };
    cache.clock.steady = [] { return steadyNow; };
    root_.write("PROJ/A.C", "a");
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root_.path()).c_str(), root_.pathOf("PROJ").c_str(),
                                 root_.pathOf("TRELVAN").c_str(), error))
        << error;
  }

  // Moves both clocks on past the settle time of every change made so far, and past the age of
  // every description.
  static void settle() {
    dos::listingCache().settleTime = kShortSettle;
    dos::listingCache().fineSettleTime = kShortSettle;
    wallNow = std::max(wallNow, host::wallClock()) + kShortSettle + 1;
    steadyNow += std::chrono::milliseconds(150);
  }
  // Whatever is read from now on was read within the settle time of the last change.
  static void changedJustNow() {
    dos::listingCache().settleTime = kLongSettle;
    dos::listingCache().fineSettleTime = kLongSettle;
  }

  std::shared_ptr<dos::Listing> listingOfProject() const {
    std::shared_ptr<dos::Listing> listing;
    EXPECT_EQ(dos::listingOf(root_.pathOf("PROJ"), everyName, listing), dos::kOk);
    return listing;
  }

  static std::set<std::string> found(const char* pattern) {
    std::set<std::string> names;
    dos::FindData data;
    for (int result = dos::findFirst(pattern, dos::kDirectory, data); result == dos::kOk;
         result = dos::findNext(data)) {
      names.insert(data.name.c_str());
    }
    return names;
  }

  static int32_t sizeFound(const char* name) {
    dos::FindData data;
    return dos::findFirst(name, 0, data) == dos::kOk ? data.size : -1;
  }

  static void writeThroughTheLayer(const char* name) {
    dos::File file;
    ASSERT_EQ(dos::createText(name, file), dos::kOk);
    ASSERT_EQ(dos::writeText(file, "int x;\n"), dos::kOk);
    ASSERT_EQ(dos::close(file), dos::kOk);
  }

  TempDir root_;
};

TEST_F(KeptListingTest, ASettledDirectoryIsListedOnceUntilItChanges) {
  changedJustNow();
  EXPECT_NE(listingOfProject(), listingOfProject());  // read every time
  settle();
  std::shared_ptr<dos::Listing> first = listingOfProject();
  EXPECT_EQ(first, listingOfProject());
  EXPECT_EQ(found("*.C"), namesOf("A.C"));
  EXPECT_EQ(first, listingOfProject());
}

TEST_F(KeptListingTest, EveryChangeByAnotherProgramIsSeenAtOnce) {
  namespace fs = std::filesystem;
  const std::string project = root_.pathOf("PROJ");
  struct Change {
    void (*make)(const std::string& project);
    const char* expected;
  };
  const Change changes[] = {
      {[](const std::string& p) { std::ofstream(p + "/b.c") << "b"; }, "A.C B.C"},
      {[](const std::string& p) { fs::remove(p + "/A.C"); }, "B.C"},
      {[](const std::string& p) { fs::rename(p + "/b.c", p + "/c.c"); }, "C.C"},
      {[](const std::string& p) { fs::create_directory(p + "/D.C"); }, "C.C D.C"},
      // A file put in the place of a directory of another case.
      {[](const std::string& p) {
         fs::remove(p + "/D.C");
         std::ofstream(p + "/d.c") << "d";
       },
       "C.C D.C"},
  };
  for (const Change& change : changes) {
    settle();
    found("*.C");  // kept
    change.make(project);
    EXPECT_EQ(found("*.C"), namesOf(change.expected)) << change.expected;
  }
  EXPECT_TRUE(dos::fileExists("D.C"));  // a file now, no longer a directory
  EXPECT_NE(dos::changeDirectory("D.C"), dos::kOk);
}

TEST_F(KeptListingTest, ADirectoryPutInThePlaceOfAnotherIsNotTakenForIt) {
  root_.write("PROJ/SUB/OLD.H", "");
  settle();
  EXPECT_TRUE(dos::fileExists("SUB\\OLD.H"));
  std::filesystem::rename(root_.pathOf("PROJ/SUB"), root_.pathOf("GONE"));
  root_.write("OTHER/NEW.H", "");
  std::filesystem::rename(root_.pathOf("OTHER"), root_.pathOf("PROJ/SUB"));
  EXPECT_FALSE(dos::fileExists("SUB\\OLD.H"));
  EXPECT_TRUE(dos::fileExists("SUB\\NEW.H"));
}

TEST_F(KeptListingTest, TheLayersOwnWritesKeepTheListingUpToDate) {
  settle();
  std::shared_ptr<dos::Listing> kept = listingOfProject();
  changedJustNow();  // however long the writes take
  writeThroughTheLayer("NEW.C");
  writeThroughTheLayer("A.C");  // replaced
  EXPECT_EQ(kept, listingOfProject());
  EXPECT_TRUE(dos::fileExists("NEW.C"));
  EXPECT_EQ(found("*.C"), namesOf("A.C NEW.C"));
  EXPECT_EQ(sizeFound("A.C"), 8);  // described again after the write
  // Once the directory has settled it is read again, in case another program changed it in
  // the same tick as the layer did.
  settle();
  std::shared_ptr<dos::Listing> reread = listingOfProject();
  EXPECT_NE(kept, reread);
  EXPECT_EQ(reread, listingOfProject());
}

TEST_F(KeptListingTest, AChangeByAnotherProgramDuringAWriteIsSeen) {
  settle();
  listingOfProject();
  changedJustNow();
  dos::File file;
  ASSERT_EQ(dos::createText("NEW.C", file), dos::kOk);
  root_.write("PROJ/B.C", "");  // before the layer renames its temporary over NEW.C
  ASSERT_EQ(dos::close(file), dos::kOk);
  EXPECT_NE(listingOfProject(), listingOfProject());  // read every time since B.C was written
  EXPECT_EQ(found("*.C"), namesOf("A.C B.C NEW.C"));
}

TEST_F(KeptListingTest, AFileWrittenThroughTheLayerIsSeenEvenWithTheOldTimesRestored) {
  settle();
  std::filesystem::file_time_type before = std::filesystem::last_write_time(root_.pathOf("PROJ"));
  EXPECT_EQ(found("*.C"), namesOf("A.C"));
  writeThroughTheLayer("NEW.C");
  std::filesystem::last_write_time(root_.pathOf("PROJ"), before);
  EXPECT_EQ(found("*.C"), namesOf("A.C NEW.C"));
}

TEST_F(KeptListingTest, AFileChangedInPlaceIsSeenOnceItsDescriptionHasAged) {
  settle();
  EXPECT_EQ(sizeFound("A.C"), 1);
  root_.write("PROJ/A.C", "12345");  // the directory stays as it was
  settle();
  EXPECT_EQ(sizeFound("A.C"), 5);
}

// Held steady, a directory is listed once, even one changed just now; the layer's own changes
// are seen at once, another program's after the hold.
TEST_F(KeptListingTest, HeldSteadyADirectoryIsListedOnceForTheWholeOperation) {
  changedJustNow();
  {
    dos::SteadyDirectories steady;
    std::shared_ptr<dos::Listing> held = listingOfProject();
    EXPECT_EQ(held, listingOfProject());
    root_.write("PROJ/B.C", "");
    EXPECT_FALSE(dos::fileExists("B.C"));
    writeThroughTheLayer("NEW.C");
    EXPECT_TRUE(dos::fileExists("NEW.C"));
    { dos::SteadyDirectories inner; }
    EXPECT_NE(held, listingOfProject());  // listed again after the change
    root_.write("PROJ/C.C", "");
    EXPECT_FALSE(dos::fileExists("C.C"));
  }
  EXPECT_TRUE(dos::fileExists("B.C"));
  EXPECT_TRUE(dos::fileExists("C.C"));
}

// Files are opened by the directory's type of the entry, through the held directory: what is no
// regular file is never opened unseen.
TEST_F(KeptListingTest, HeldSteadyFilesAreOpenedAsWithoutTheHold) {
  root_.write("PROJ/mixed.h", "mixed case");
  root_.makeDirectory("PROJ/SUB.C");
  ASSERT_EQ(mkfifo(root_.pathOf("PROJ/PIPE.C").c_str(), 0644), 0);
  std::filesystem::create_symlink(root_.pathOf("PROJ/A.C"), root_.pathOf("PROJ/LINK.C"));
  std::filesystem::create_symlink(root_.pathOf("PROJ/GONE.C"), root_.pathOf("PROJ/DANGLE.C"));
  const std::pair<const char*, const char*> cases[] = {
      {"A.C", "a"},       {"MIXED.H", "mixed case"}, {"LINK.C", "a"}, {"SUB.C", "denied"},
      {"PIPE.C", "none"}, {"DANGLE.C", "none"},      {"NO.C", "none"}};
  for (bool held : {false, true}) {
    settle();
    std::unique_ptr<dos::SteadyDirectories> steady;
    if (held) steady.reset(new dos::SteadyDirectories());
    for (const auto& c : cases) {
      dos::File file;
      int error = dos::openRead(c.first, file);
      std::string got = error == dos::kOk             ? ""
                        : error == dos::kAccessDenied ? "denied"
                        : error == dos::kFileNotFound ? "none"
                                                      : "other";
      char buffer[32];
      int32_t count = error == dos::kOk ? dos::readBytes(file, buffer, sizeof buffer) : 0;
      if (error == dos::kOk) got.assign(buffer, static_cast<std::size_t>(std::max(count, 0)));
      EXPECT_EQ(got, c.second) << c.first << (held ? " held" : "");
      if (file.isOpen()) {
        EXPECT_EQ(dos::close(file), dos::kOk);
      }
    }
  }
}

// A held directory's way is found once, but only while the descriptions it was found by are
// fresh: a directory on the way that has gone is seen gone once its description has aged.
TEST_F(KeptListingTest, HeldSteadyADirectoryOnTheWayIsLookedAtAgainOnceItsDescriptionAges) {
  root_.write("PROJ/SUB/X.H", "x");
  settle();
  dos::SteadyDirectories steady;
  EXPECT_TRUE(dos::fileExists("SUB\\X.H"));
  std::filesystem::rename(root_.pathOf("PROJ/SUB"), root_.pathOf("PROJ/MOVED"));
  EXPECT_TRUE(dos::fileExists("sub\\x.h"));  // held: as it was
  steadyNow += std::chrono::milliseconds(150);
  EXPECT_FALSE(dos::fileExists("SUB\\X.H"));
  dos::File file;
  EXPECT_EQ(dos::openRead("SUB\\X.H", file), dos::kPathNotFound);
}

// Every name of a large directory is found, also of several host names that differ only in
// case: the first in byte order, held or not.
TEST_F(KeptListingTest, EveryNameOfALargeDirectoryIsFoundAsItsFirstInByteOrder) {
  for (int i = 0; i < 300; ++i) {
    std::string name = "F" + std::to_string(i) + ".H";
    root_.write("PROJ/" + name, name);
    if (i % 3 == 0) root_.write("PROJ/f" + std::to_string(i) + ".h", "lower");
    if (i % 5 == 0) root_.write("PROJ/f" + std::to_string(i) + ".H", "mixed");
  }
  for (bool held : {false, true}) {
    settle();
    std::unique_ptr<dos::SteadyDirectories> steady;
    if (held) steady.reset(new dos::SteadyDirectories());
    for (int i = 0; i < 300; ++i) {
      std::string name = "f" + std::to_string(i) + ".h";
      dos::File file;
      ASSERT_EQ(dos::openRead(name.c_str(), file), dos::kOk) << name;
      char buffer[16];
      int32_t count = dos::readBytes(file, buffer, sizeof buffer);
      dos::close(file);
      EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max(count, 0))),
                "F" + std::to_string(i) + ".H")
          << name << (held ? " held" : "");
    }
    EXPECT_FALSE(dos::fileExists("F300.H"));
    EXPECT_FALSE(dos::fileExists("F1.HH"));
  }
}

TEST_F(KeptListingTest, KeepsABoundedNumberOfListings) {
  dos::listingCache().mostListings = 2;
  for (const char* name : {"1", "2", "3"}) root_.makeDirectory(std::string("PROJ/") + name);
  settle();
  for (const char* name : {"PROJ/1", "PROJ/2", "PROJ/3", "PROJ"}) {
    std::shared_ptr<dos::Listing> listing;
    ASSERT_EQ(dos::listingOf(root_.pathOf(name), everyName, listing), dos::kOk);
    EXPECT_LE(dos::listingCache().kept.size(), 2u);
  }
  std::shared_ptr<dos::Listing> listing;
  EXPECT_EQ(dos::listingOf(root_.pathOf("PROJ/A.C"), everyName, listing), dos::kPathNotFound);
  EXPECT_EQ(dos::listingOf(root_.pathOf("PROJ/MISSING"), everyName, listing), dos::kPathNotFound);
}

}  // namespace
