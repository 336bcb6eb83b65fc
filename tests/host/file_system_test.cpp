/*
 * Runs the file system layer against real files in a temporary directory. Its calls return 0 or an
 * errno value and hand results back through reference parameters, so the tests compare error
 * numbers directly. They cover describing and listing entries, directory stamps, permissions, path
 * handling, finding the running program, and reading and replacing files through open descriptors.
 * Links, FIFOs and missing names recur, because following a link, refusing to open and reporting
 * an error are where the calls differ.
 */
#include "host/file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// "name:type:size" of every entry, in byte order.
std::string describe(const std::vector<host::DirectoryEntry>& entries) {
  // Sorted, so that a test does not depend on the order of the entries. The size is added for
  // regular files alone, as that of a directory depends on the file system.
  std::vector<std::string> all;
  for (const host::DirectoryEntry& entry : entries) {
    const char* type = entry.info.type == host::FileType::kRegular     ? "file"
                       : entry.info.type == host::FileType::kDirectory ? "dir"
                                                                       : "other";
    std::string size =
        entry.info.type == host::FileType::kRegular ? ":" + std::to_string(entry.info.size) : "";
    all.push_back(entry.name + ":" + type + size);
  }
  std::sort(all.begin(), all.end());
  std::string text;
  for (const std::string& item : all) text += (text.empty() ? "" : " ") + item;
  return text;
}

TEST(HostFileSystem, DescribesTheNamedEntriesOfADirectory) {
  TempDir dir;
  dir.write("b.txt", "123");
  dir.makeDirectory("Sub");
  fs::create_symlink(dir.pathOf("b.txt"), dir.pathOf("link"));
  fs::create_symlink(dir.pathOf("gone"), dir.pathOf("dangling"));
  std::vector<host::DirectoryEntry> entries;
  // The caller supplies the names and the call fills in the rest. The two names that do not exist
  // are dropped from the list, so six go in and four come out, while the dangling link exists as
  // an entry and stays, as "other".
  for (const char* name : {"b.txt", "missing", "Sub", "link", "dangling", "also-missing"}) {
    entries.push_back(host::DirectoryEntry{name, {}});
  }
  ASSERT_EQ(host::describeEntries(dir.path(), entries), 0);
  EXPECT_EQ(describe(entries), "Sub:dir b.txt:file:3 dangling:other link:file:3");
  EXPECT_EQ(host::describeEntries(dir.pathOf("missing"), entries), ENOENT);
  EXPECT_EQ(host::describeEntries(dir.pathOf("b.txt"), entries), ENOTDIR);
}

// A set of files in one directory syncs it once: the descriptors are told apart by the
// directory they open, not by the path they were opened by.
TEST(HostFileSystem, TwoDescriptorsAreOfOneFileWhenTheyOpenOneDirectory) {
  TempDir dir;
  dir.makeDirectory("a");
  dir.makeDirectory("b");
  fs::create_symlink(dir.pathOf("a"), dir.pathOf("to-a"));
  // Two descriptors for one path, one through a link to it and one for another directory: the
  // numbers differ in every pair of open ones, so equal numbers cannot be what makes them the
  // same.
  int a = -1, alsoA = -1, throughLink = -1, b = -1;
  ASSERT_EQ(host::openDirectory(dir.pathOf("a"), a), 0);
  ASSERT_EQ(host::openDirectory(dir.pathOf("a"), alsoA), 0);
  ASSERT_EQ(host::openDirectory(dir.pathOf("to-a"), throughLink), 0);
  ASSERT_EQ(host::openDirectory(dir.pathOf("b"), b), 0);
  // -1 stands for no open file and matches nothing, not even another -1.
  struct Case {
    int first;
    int second;
    bool same;
  };
  const Case cases[] = {
      {a, alsoA, true}, {a, throughLink, true}, {a, b, false}, {a, -1, false}, {-1, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(host::sameFile(c.first, c.second), c.same) << c.first << " " << c.second;
  }
  for (int descriptor : {a, alsoA, throughLink, b}) host::closeFile(descriptor);
}

TEST(HostFileSystem, DescribesEntriesThroughSymbolicLinks) {
  TempDir dir;
  dir.write("file", "12345");
  dir.makeDirectory("dir");
  fs::create_symlink(dir.pathOf("file"), dir.pathOf("to-file"));
  fs::create_symlink(dir.pathOf("dir"), dir.pathOf("to-dir"));
  fs::create_symlink(dir.pathOf("gone"), dir.pathOf("dangling"));
  // A file that is neither regular nor a directory, to show that kOther is not just for broken
  // links.
  ASSERT_EQ(mkfifo(dir.pathOf("fifo").c_str(), 0644), 0);
  const std::pair<const char*, host::FileType> cases[] = {
      {"file", host::FileType::kRegular},    {"dir", host::FileType::kDirectory},
      {"to-file", host::FileType::kRegular}, {"to-dir", host::FileType::kDirectory},
      {"dangling", host::FileType::kOther},  {"fifo", host::FileType::kOther},
  };
  for (const auto& c : cases) {
    host::FileInfo info;
    ASSERT_EQ(host::fileInfo(dir.pathOf(c.first), info), 0) << c.first;
    EXPECT_EQ(info.type, c.second) << c.first;
  }
  host::FileInfo info;
  ASSERT_EQ(host::fileInfo(dir.pathOf("to-file"), info), 0);
  // The size of the target's text, "12345", not that of the link itself.
  EXPECT_EQ(info.size, 5);
  // Equal to the bare permission bits, so the mode must not carry the file type bits that stat
  // puts beside them.
  EXPECT_EQ(info.mode, static_cast<uint32_t>(fs::status(dir.pathOf("file")).permissions()));
  EXPECT_EQ(host::fileInfo(dir.pathOf("missing"), info), ENOENT);
}

// A file system that does not say an entry's type gives kUnknown for every one; a link is always
// kUnknown, as what it leads to may be anything.
TEST(HostFileSystem, ListsEveryNameButDotAndDotDotWithTheTypesTheDirectoryGives) {
  TempDir dir;
  dir.write("b.txt", "");
  dir.write(".hidden", "");
  dir.makeDirectory("Sub");
  ASSERT_EQ(mkfifo(dir.pathOf("fifo").c_str(), 0644), 0);
  fs::create_directory_symlink(dir.pathOf("Sub"), dir.pathOf("link"));
  // Starts with an entry that is not in the directory: the call must replace the list, not add to
  // it.
  std::vector<host::ListedName> names{{"left over", host::ListedType::kOther}};
  ASSERT_EQ(host::listNames(dir.path(), names), 0);
  // A directory is read in no promised order. Sorting by bytes puts '.' before capitals and
  // capitals before small letters, as in the expected list.
  std::sort(names.begin(), names.end(),
            [](const host::ListedName& a, const host::ListedName& b) { return a.name < b.name; });
  using T = host::ListedType;
  const std::pair<const char*, T> expected[] = {{".hidden", T::kRegular},
                                                {"Sub", T::kDirectory},
                                                {"b.txt", T::kRegular},
                                                {"fifo", T::kOther},
                                                {"link", T::kUnknown}};
  ASSERT_EQ(names.size(), std::size(expected));
  // After sorting, entry 1 is "Sub". If even a directory comes back as kUnknown, the file system
  // gives no types, and kUnknown is expected throughout. The size check above has to come first,
  // or this index could be out of range.
  bool typesGiven = names[1].type != T::kUnknown;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].name, expected[i].first);
    EXPECT_EQ(names[i].type, typesGiven ? expected[i].second : T::kUnknown) << names[i].name;
  }
  EXPECT_EQ(host::listNames(dir.pathOf("missing"), names), ENOENT);
  EXPECT_EQ(host::listNames(dir.pathOf("b.txt"), names), ENOTDIR);
}

TEST(HostFileSystem, EveryChangeOfADirectoryMovesItsStamp) {
  TempDir dir;
  dir.write("a", "");
  dir.makeDirectory("d");
  // The order matters: the rename needs the "b" that the first change writes, and the checks at
  // the end need the "c" it leaves. Changing permissions moves the directory's change time but not
  // its modification time, so a stamp made of the latter alone would miss it.
  const std::function<void()> changes[] = {
      [&] { dir.write("b", ""); },
      [&] { fs::remove(dir.pathOf("a")); },
      [&] { fs::rename(dir.pathOf("b"), dir.pathOf("c")); },
      [&] { dir.makeDirectory("e"); },
      [&] { fs::permissions(dir.path(), fs::perms::owner_all); },
      // Another directory in its place.
      [&] {
        fs::rename(dir.pathOf("d"), dir.pathOf("old"));
        dir.makeDirectory("d");
      },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // A tick of the file times later than the last change.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The last change replaces the subdirectory "d", so the stamps are taken there. The others
    // alter the temporary directory itself.
    const std::string path = i + 1 < std::size(changes) ? dir.path() : dir.pathOf("d");
    host::DirectoryStamp before;
    ASSERT_EQ(host::directoryStamp(path, before), 0);
    changes[i]();
    host::DirectoryStamp after;
    ASSERT_EQ(host::directoryStamp(path, after), 0);
    EXPECT_NE(before, after) << i;
  }
  host::DirectoryStamp stamp;
  // By now "c" is a regular file, renamed from "b".
  EXPECT_EQ(host::directoryStamp(dir.pathOf("c"), stamp), ENOTDIR);
  EXPECT_EQ(host::directoryStamp(dir.pathOf("missing"), stamp), ENOENT);
}

TEST(HostFileSystem, WritableFollowsThePermissionBits) {
  TempDir dir;
  // Opened to everyone so that the unprivileged user further down can reach the files. What is
  // tested then is the bits of the files, not those of the directory.
  fs::permissions(dir.path(), fs::perms::all);
  const std::pair<const char*, mode_t> files[] = {
      {"mine", 0644}, {"locked", 0444}, {"others", 0666}, {"groupwrite", 0464}};
  for (const auto& file : files) {
    dir.write(file.first, "");
    // Set after the file is written, because the mode given at creation is cut down by the umask.
    ASSERT_EQ(chmod(dir.pathOf(file.first).c_str(), file.second), 0);
  }
  // A failed call counts as not writable, so a false result does not tell the two apart.
  auto writable = [&](const char* name) {
    host::FileInfo info;
    return host::fileInfo(dir.pathOf(name), info) == 0 && info.writable;
  };
  EXPECT_TRUE(writable("mine"));
  // Holds for root as well, who could in fact write the file: the answer comes from the permission
  // bits, not from what the system would allow.
  EXPECT_FALSE(writable("locked"));
  // Another user, not in the files' group, goes by the bits for others.
  if (geteuid() != 0) return;  // only root can become another user
  std::string path = dir.path();
  // The mismatches are counted and handed back as the status, so 0 means that all four files were
  // judged right. "groupwrite" has mode 0464: its write bit is for the group, and others may only
  // read.
  int status = runAsUnprivilegedUser([&] {
    int wrong = 0;
    const std::pair<const char*, bool> expected[] = {
        {"mine", false}, {"locked", false}, {"others", true}, {"groupwrite", false}};
    for (const auto& e : expected) {
      host::FileInfo info;
      if (host::fileInfo(path + "/" + e.first, info) != 0 || info.writable != e.second) ++wrong;
    }
    return wrong;
  });
  EXPECT_EQ(status, 0);
}

TEST(HostFileSystem, ResolvesPathsWithoutLinksDotsOrDoubleSlashes) {
  TempDir dir;
  dir.makeDirectory("real/sub");
  fs::create_directory_symlink(dir.pathOf("real"), dir.pathOf("link"));
  std::string resolved;
  // One path with a link, a double slash, "." and "..": the result must equal the canonical path
  // of real/sub.
  ASSERT_EQ(host::realPath(dir.pathOf("link//sub/./../sub"), resolved), 0);
  EXPECT_EQ(resolved, fs::canonical(dir.pathOf("real/sub")).string());
  EXPECT_EQ(host::realPath(dir.pathOf("link/missing"), resolved), ENOENT);
}

TEST(HostFileSystem, SplitsAndJoinsPathsAtTheLastSlash) {
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
  };
  // The directory part can always be used as a path: "/" for a file in the root and "." for a bare
  // name. A trailing slash gives an empty name.
  const Case cases[] = {
      {"/home/me/psx/main.c", "/home/me/psx", "main.c"},
      {"/main.c", "/", "main.c"},
      {"/home/me/", "/home/me", ""},
      {"main.c", ".", "main.c"},
  };
  for (const Case& c : cases) {
    host::PathParts parts = host::splitPath(c.path);
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }
  // The root already ends in a slash, so none is added. Any other directory gets one.
  EXPECT_EQ(host::pathIn("/", "main.c"), "/main.c");
  EXPECT_EQ(host::pathIn("/home/me", "main.c"), "/home/me/main.c");
}

TEST(HostFileSystem, FindsTheRunningProgram) {
  std::string path;
  // The name passed in plays no part here: the result is compared with what /proc/self/exe leads
  // to.
  ASSERT_EQ(host::programPath("ignored", path), 0);
  EXPECT_EQ(path, fs::canonical("/proc/self/exe").string());

  TempDir dir;
  dir.write("bin/tool", "#!/bin/sh\n");
  // Its directory comes before bin in the search path, but the file lacks the execute bit and has
  // to be passed over.
  dir.write("plain/tool", "not executable");
  ASSERT_EQ(chmod(dir.pathOf("bin/tool").c_str(), 0755), 0);
  fs::create_symlink(dir.pathOf("bin/tool"), dir.pathOf("bin/alias"));
  const char* savedPath = getenv("PATH");
  // Copied before PATH is changed, as the pointer from getenv may not survive setenv.
  std::string saved = savedPath != nullptr ? savedPath : "";
  std::string searchPath =
      dir.pathOf("missing") + ":" + dir.pathOf("plain") + ":" + dir.pathOf("bin");
  setenv("PATH", searchPath.c_str(), 1);
  std::string tool = fs::canonical(dir.pathOf("bin/tool")).string();
  EXPECT_EQ(host::locateProgram("tool", path), 0);
  EXPECT_EQ(path, tool);
  // Found under the name of the link, but reported as the file it leads to.
  EXPECT_EQ(host::locateProgram("alias", path), 0);
  EXPECT_EQ(path, tool);
  // A name with a slash is taken as a path and not searched for in PATH. Its ".." and the link are
  // resolved as well.
  EXPECT_EQ(host::locateProgram(dir.pathOf("bin/../bin/alias").c_str(), path), 0);
  EXPECT_EQ(path, tool);
  EXPECT_EQ(host::locateProgram("nowhere", path), ENOENT);
  EXPECT_EQ(host::locateProgram("", path), ENOENT);
  setenv("PATH", saved.c_str(), 1);
}

TEST(HostFileSystem, WritesAUniqueFileThenRenamesIt) {
  TempDir dir;
  int directory = -1;
  ASSERT_EQ(host::openDirectory(dir.path(), directory), 0);
  int first = -1;
  int second = -1;
  std::string firstName;
  std::string secondName;
  // The same prefix twice must give two files, so the name gets a part of its own after ".out.".
  ASSERT_EQ(host::createUniqueIn(directory, ".out.", first, firstName), 0);
  ASSERT_EQ(host::createUniqueIn(directory, ".out.", second, secondName), 0);
  EXPECT_NE(firstName, secondName);
  EXPECT_EQ(firstName.rfind(".out.", 0), 0u);
  EXPECT_TRUE(dir.exists(firstName));
  // The order for replacing a file: write it in full, set its mode, sync and close it, then rename
  // it. The name "out" appears only once its contents are complete, so a reader never finds half a
  // file under it.
  EXPECT_EQ(host::writeAll(first, "hello", 5), 0);
  EXPECT_EQ(host::setMode(first, 0640), 0);
  EXPECT_EQ(host::syncFile(first), 0);
  EXPECT_EQ(host::closeFile(first), 0);
  EXPECT_EQ(host::closeFile(second), 0);
  EXPECT_EQ(host::renameIn(directory, firstName, "out"), 0);
  EXPECT_EQ(host::removeIn(directory, secondName), 0);
  EXPECT_EQ(dir.read("out"), "hello");
  EXPECT_EQ(fs::status(dir.pathOf("out")).permissions(), static_cast<fs::perms>(0640));
  // The name is gone already, so a second removal reports that instead of passing silently.
  EXPECT_EQ(host::removeIn(directory, secondName), ENOENT);
  EXPECT_EQ(host::closeFile(directory), 0);
  EXPECT_EQ(host::openDirectory(dir.pathOf("missing"), directory), ENOENT);
  EXPECT_EQ(host::openDirectory(dir.pathOf("out"), directory), ENOTDIR);
}

TEST(HostFileSystem, NamesInAnOpenDirectoryFollowItWhenItIsRenamed) {
  TempDir dir;
  dir.makeDirectory("before");
  int directory = -1;
  ASSERT_EQ(host::openDirectory(dir.pathOf("before"), directory), 0);
  int file = -1;
  std::string name;
  ASSERT_EQ(host::createUniqueIn(directory, ".tmp.", file, name), 0);
  EXPECT_EQ(host::closeFile(file), 0);
  // The descriptor stays with the directory it opened, whatever that is called now.
  fs::rename(dir.pathOf("before"), dir.pathOf("after"));
  dir.makeDirectory("before");  // a new directory under the old name is not the one open
  ASSERT_TRUE(dir.exists("after/" + name));
  // Removal goes through the descriptor and so finds the file in "after". Looked up by the old
  // path, it would be searched for in the new, empty "before".
  EXPECT_EQ(host::removeIn(directory, name), 0);
  EXPECT_FALSE(dir.exists("after/" + name));
  EXPECT_EQ(host::closeFile(directory), 0);
}

TEST(HostFileSystem, ReadsOnlyRegularFiles) {
  TempDir dir;
  dir.write("data", "abcdef");
  ASSERT_EQ(mkfifo(dir.pathOf("fifo").c_str(), 0644), 0);
  int descriptor = -1;
  int64_t size = -1;
  ASSERT_EQ(host::openForReading(dir.pathOf("data"), descriptor, size), 0);
  EXPECT_EQ(size, 6);
  char buffer[4];
  std::size_t got = 0;
  // The buffer holds four bytes: a read from 0 fills it, one from 4 gets the two that are left,
  // and one at or past the end succeeds with none. Going back to 1 and reading there twice shows
  // that the offset passed in counts, not a position kept from the last read.
  const std::pair<int64_t, const char*> reads[] = {{0, "abcd"}, {4, "ef"},   {6, ""},
                                                   {9, ""},     {1, "bcde"}, {1, "bcde"}};
  for (const auto& r : reads) {
    EXPECT_EQ(host::readAt(descriptor, r.first, buffer, sizeof buffer, got), 0) << r.first;
    EXPECT_EQ(std::string(buffer, got), r.second) << r.first;
  }
  // A negative offset is an error, unlike one past the end.
  EXPECT_EQ(host::readAt(descriptor, -1, buffer, sizeof buffer, got), EINVAL);
  EXPECT_EQ(host::closeFile(descriptor), 0);
  // Neither a FIFO (which would wait for a writer) nor a directory is opened.
  EXPECT_EQ(host::openForReading(dir.pathOf("fifo"), descriptor, size), EACCES);
  EXPECT_EQ(host::openForReading(dir.path(), descriptor, size), EACCES);
  EXPECT_EQ(host::openForReading(dir.pathOf("missing"), descriptor, size), ENOENT);
}

TEST(HostFileSystem, OpensANameInADirectoryAndDescribesWhatItOpened) {
  TempDir dir;
  dir.write("data", "abcdef");
  dir.makeDirectory("sub");
  ASSERT_EQ(mkfifo(dir.pathOf("fifo").c_str(), 0644), 0);
  fs::create_symlink(dir.pathOf("data"), dir.pathOf("link"));
  int directory = -1;
  ASSERT_EQ(host::openDirectory(dir.path(), directory), 0);
  struct Case {
    const char* name;
    int error;
    // Filled in even when opening is refused, so that a caller can tell a directory from a FIFO.
    // For a missing name it is kOther.
    host::FileType type;
  };
  const Case cases[] = {{"data", 0, host::FileType::kRegular},
                        {"link", 0, host::FileType::kRegular},
                        {"sub", EISDIR, host::FileType::kDirectory},
                        {"fifo", EACCES, host::FileType::kOther},
                        {"missing", ENOENT, host::FileType::kOther}};
  for (const Case& c : cases) {
    // Set back for each case, so that a descriptor of 0 or more can only come from this call. A
    // refused open must leave none behind.
    int descriptor = -1;
    host::FileInfo info;
    EXPECT_EQ(host::openForReadingIn(directory, c.name, host::effectiveUser(), descriptor, info),
              c.error)
        << c.name;
    EXPECT_EQ(info.type, c.type) << c.name;
    EXPECT_EQ(descriptor >= 0, c.error == 0) << c.name;
    if (descriptor < 0) continue;
    // Also true for "link", which is opened and described as the file it leads to.
    EXPECT_EQ(info.size, 6);
    char buffer[8];
    std::size_t got = 0;
    EXPECT_EQ(host::readAt(descriptor, 0, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "abcdef");
    EXPECT_EQ(host::closeFile(descriptor), 0);
  }
  EXPECT_EQ(host::closeFile(directory), 0);
}

TEST(HostFileSystem, SortsErrorsIntoKinds) {
  // Several errno values fold into one kind: a read-only file system counts as access denied, and
  // a full disk, a used-up quota and a file grown too large as no space. EINVAL stands for the
  // values without a kind of their own, which become kOther.
  const std::pair<int, host::ErrorKind> cases[] = {
      {0, host::ErrorKind::kNone},
      {ENOENT, host::ErrorKind::kNotFound},
      {ENOTDIR, host::ErrorKind::kNotDirectory},
      {EACCES, host::ErrorKind::kAccessDenied},
      {EPERM, host::ErrorKind::kAccessDenied},
      {EROFS, host::ErrorKind::kAccessDenied},
      {EISDIR, host::ErrorKind::kIsDirectory},
      {ENOSPC, host::ErrorKind::kNoSpace},
      {EDQUOT, host::ErrorKind::kNoSpace},
      {EFBIG, host::ErrorKind::kNoSpace},
      {EMFILE, host::ErrorKind::kTooManyOpen},
      {ENFILE, host::ErrorKind::kTooManyOpen},
      {ENAMETOOLONG, host::ErrorKind::kNameTooLong},
      {EBADF, host::ErrorKind::kBadDescriptor},
      {EIO, host::ErrorKind::kInputOutput},
      {EINVAL, host::ErrorKind::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(host::errorKind(c.first), c.second) << c.first;
  EXPECT_EQ(host::errorText(EACCES), "Permission denied");
}

}  // namespace
