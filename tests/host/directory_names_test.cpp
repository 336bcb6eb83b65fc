#include "host/directory_names.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

namespace {

constexpr int64_t kTrustAfter = 40 * 1000 * 1000;  // 40 ms, for the test's sake

// Long enough after a change that a listing read now is trusted.
void letTheLastChangeAge() { std::this_thread::sleep_for(std::chrono::milliseconds(80)); }

std::vector<std::string> sorted(const host::NameList& names) {
  std::vector<std::string> copy(*names);
  std::sort(copy.begin(), copy.end());
  return copy;
}

TEST(DirectoryNames, ListsEveryNameButDotAndDotDot) {
  TempDir dir;
  dir.write("b.txt", "");
  dir.write(".hidden", "");
  dir.makeDirectory("Sub");
  host::NameList names;
  ASSERT_EQ(host::directoryNames(dir.path(), names), 0);
  EXPECT_EQ(sorted(names), (std::vector<std::string>{".hidden", "Sub", "b.txt"}));
  EXPECT_EQ(host::directoryNames(dir.pathOf("missing"), names), ENOENT);
  EXPECT_EQ(host::directoryNames(dir.pathOf("b.txt"), names), ENOTDIR);
}

TEST(DirectoryNames, KeepsAListingOnlyWhileTheDirectoryIsUnchanged) {
  TempDir dir;
  dir.write("a", "");
  host::DirectoryNames cache{kTrustAfter, 8, {}};
  host::NameList first;
  host::NameList again;

  // Read within the trust time of the directory's last change: never used again.
  ASSERT_EQ(host::readNames(cache, dir.path(), first), 0);
  ASSERT_EQ(host::readNames(cache, dir.path(), again), 0);
  EXPECT_NE(first, again);

  letTheLastChangeAge();
  ASSERT_EQ(host::readNames(cache, dir.path(), first), 0);
  ASSERT_EQ(host::readNames(cache, dir.path(), again), 0);
  EXPECT_EQ(first, again);  // the same kept list

  // Every kind of change shows, even one made at once.
  const std::function<void()> changes[] = {
      [&] { dir.write("b", ""); },
      [&] { std::filesystem::remove(dir.pathOf("a")); },
      [&] { std::filesystem::rename(dir.pathOf("b"), dir.pathOf("c")); },
      [&] { dir.makeDirectory("d"); },
  };
  for (const auto& change : changes) {
    letTheLastChangeAge();
    ASSERT_EQ(host::readNames(cache, dir.path(), first), 0);
    change();
    ASSERT_EQ(host::readNames(cache, dir.path(), again), 0);
    EXPECT_NE(sorted(first), sorted(again));
  }
  EXPECT_EQ(sorted(again), (std::vector<std::string>{"c", "d"}));

  // A directory put in the place of another is not taken for it.
  letTheLastChangeAge();
  ASSERT_EQ(host::readNames(cache, dir.pathOf("d"), first), 0);
  std::filesystem::remove(dir.pathOf("d"));
  dir.write("other/x", "");
  std::filesystem::rename(dir.pathOf("other"), dir.pathOf("d"));
  ASSERT_EQ(host::readNames(cache, dir.pathOf("d"), again), 0);
  EXPECT_EQ(sorted(again), (std::vector<std::string>{"x"}));
  std::filesystem::remove_all(dir.pathOf("d"));
  EXPECT_EQ(host::readNames(cache, dir.pathOf("d"), again), ENOENT);
}

TEST(DirectoryNames, KeepsABoundedNumberOfListings) {
  TempDir dir;
  for (const char* name : {"1", "2", "3"}) dir.makeDirectory(name);
  host::DirectoryNames cache{kTrustAfter, 2, {}};
  letTheLastChangeAge();
  host::NameList names;
  for (const char* name : {"1", "2", "3"}) {
    ASSERT_EQ(host::readNames(cache, dir.pathOf(name), names), 0);
    EXPECT_LE(cache.kept.size(), 2u);
  }
}

}  // namespace
