#include "platform/dos_listing_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dos.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

TEST(ListingStillValid, OnlyWhileNothingCanHaveChangedTheDirectory) {
  dos::ListingStamp cached;
  cached.hostDirectory = "/tmp/x";
  cached.directoryModified = 1000;
  cached.takenAtWallSeconds = 1000 + dos::kSettledSeconds;
  cached.writeGeneration = 7;
  struct Case {
    const char* what;
    void (*change)(dos::ListingStamp& cached, dos::ListingStamp& now);
    bool valid;
  };
  const Case cases[] = {
      {"nothing changed", [](dos::ListingStamp&, dos::ListingStamp&) {}, true},
      {"another directory",
       [](dos::ListingStamp&, dos::ListingStamp& now) { now.hostDirectory = "/tmp/y"; }, false},
      {"a write through the layer",
       [](dos::ListingStamp&, dos::ListingStamp& now) { ++now.writeGeneration; }, false},
      {"the directory's time moved",
       [](dos::ListingStamp&, dos::ListingStamp& now) { ++now.directoryModified; }, false},
      {"listed too soon after a change",
       [](dos::ListingStamp& cached, dos::ListingStamp&) { --cached.takenAtWallSeconds; }, false},
      {"kept too long",
       [](dos::ListingStamp&, dos::ListingStamp& now) { now.takenAt += dos::kListingLifetime; },
       false},
      {"just within its lifetime",
       [](dos::ListingStamp&, dos::ListingStamp& now) {
         now.takenAt += dos::kListingLifetime - milliseconds(1);
       },
       true},
  };
  for (const Case& c : cases) {
    dos::ListingStamp kept = cached;
    dos::ListingStamp now = cached;
    now.takenAtWallSeconds += 1;
    c.change(kept, now);
    EXPECT_EQ(dos::listingStillValid(kept, now), c.valid) << c.what;
  }
}

class KeptListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::forgetListings();
    root_.write("PROJ/A.C", "");
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + root_.path()).c_str(), root_.pathOf("PROJ").c_str(),
                                 root_.pathOf("TRELVAN").c_str(), error))
        << error;
  }

  // Makes the directory look untouched for a while, so that its listing is kept.
  void settle() const {
    std::filesystem::last_write_time(
        root_.pathOf("PROJ"),
        std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  }
  std::filesystem::file_time_type directoryTime() const {
    return std::filesystem::last_write_time(root_.pathOf("PROJ"));
  }
  void restoreTime(std::filesystem::file_time_type time) const {
    std::filesystem::last_write_time(root_.pathOf("PROJ"), time);
  }

  static std::set<std::string> found(const char* pattern) {
    std::set<std::string> names;
    dos::FindData data;
    for (int result = dos::findFirst(pattern, 0, data); result == dos::kOk;
         result = dos::findNext(data)) {
      names.insert(data.name.c_str());
    }
    return names;
  }

  TempDir root_;
};

TEST_F(KeptListingTest, ADirectoryChangedJustNowIsReadAgainEveryTime) {
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C"}));
  root_.write("PROJ/B.C", "");
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C", "B.C"}));
}

TEST_F(KeptListingTest, ASettledDirectoryIsReadAgainWhenItsTimeMoves) {
  settle();
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C"}));
  EXPECT_EQ(found("*.*"), (std::set<std::string>{"A.C"}));  // from the kept listing
  root_.write("PROJ/B.C", "");                              // the host moves the directory's time
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C", "B.C"}));
}

TEST_F(KeptListingTest, AFileWrittenThroughTheLayerIsSeenAtOnce) {
  settle();
  std::filesystem::file_time_type settled = directoryTime();
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C"}));
  dos::File file;
  ASSERT_EQ(dos::createText("NEW.C", file), dos::kOk);
  ASSERT_EQ(dos::writeText(file, "int x;\n"), dos::kOk);
  ASSERT_EQ(dos::close(file), dos::kOk);
  restoreTime(settled);  // only the layer's own record of the write can tell now
  EXPECT_EQ(found("*.C"), (std::set<std::string>{"A.C", "NEW.C"}));
}

}  // namespace
