// Text output, line input and the failures of both, on real files.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/child_process.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every host name in a directory, hidden ones too.
std::string hostNames(const std::string& directory) {
  std::vector<std::string> all;
  for (const auto& entry : fs::directory_iterator(directory)) {
    all.push_back(entry.path().filename().string());
  }
  // A directory iterator promises no order. Sorting by bytes puts upper case before lower case, so
  // expected lists read like "DEMO.LNK Makefile NewFile.Txt real.lnk".
  std::sort(all.begin(), all.end());
  std::string text;
  for (const std::string& name : all) text += (text.empty() ? "" : " ") + name;
  return text;
}

uint32_t modeOf(const std::string& path) {
  return static_cast<uint32_t>(fs::status(path).permissions() & fs::perms::mask);
}

// Which file a path names, and when it was last written: a file left alone keeps both.
struct Stamp {
  ino_t inode = 0;
  int64_t modified = 0;  // nanoseconds
  bool operator==(const Stamp& other) const {
    return inode == other.inode && modified == other.modified;
  }
};

// A path that cannot be looked up gives an all-zero Stamp. stat() follows symbolic links, so the
// stamp of a link is that of the file it leads to.
Stamp stampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Stamp{};
  // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2000000005.
  return Stamp{info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

// Text of every letter over several of the output's blocks, with no line end in it.
std::string manyBlocks(std::size_t size) {
  std::string text(size, ' ');
  // No power of two is a multiple of 26, so neighbouring blocks of such a size start with
  // different letters, and a block that is repeated, lost or misplaced shows in the comparison.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// Writes text in pieces that do not fall on the blocks' bounds.
void writeInPieces(dos::File& file, const std::string& text) {
  // For 100000 bytes this makes 100 full pieces and a last one of 300. The text goes through
  // c_str(), so it must hold no NUL byte.
  constexpr std::size_t kPiece = 997;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    // An ASSERT in a helper leaves only the helper. The test goes on, already marked as failed.
    ASSERT_EQ(dos::writeText(file, text.substr(at, kPiece).c_str()), dos::kOk) << at;
  }
}

class DosFiles : public FreshStateTest {
 protected:
  // C: is the temporary directory, current in C:\PROJ.
  void SetUp() override {
    // The override replaces the base class's SetUp, so it has to be called here, and before the
    // mount, which belongs to the state this test builds up.
    FreshStateTest::SetUp();
    root.makeDirectory("PROJ");
    std::string error;
    // The program's directory is the root of C:, so no further drive is added and the tests see C:
    // alone.
    ASSERT_TRUE(dos::mountDrives(("C=" + root.path()).c_str(), root.pathOf("PROJ").c_str(),
                                 root.pathOf("trelvan").c_str(), error))
        << error;
  }

  TempDir root;
};

TEST_F(DosFiles, WritesEveryLineEndAsCarriageReturnAndLineFeed) {
  dos::File file;
  ASSERT_EQ(dos::createText("OUT.MAK", file), dos::kOk);
  EXPECT_EQ(dos::writeText(file, "PROJ   = demo\n\n"), dos::kOk);
  EXPECT_EQ(dos::writeText(file, "main.obj      : main.c \\\n"), dos::kOk);
  // Each line feed gets a carriage return of its own even when one already stands before it, so
  // "\r\n" comes out as CR CR LF. Tabs and bytes above 127 pass unchanged.
  EXPECT_EQ(dos::writeText(file, "\xDB\xDF\tend\r\n"), dos::kOk);
  EXPECT_EQ(dos::writeText(file, ""), dos::kOk);
  EXPECT_EQ(dos::close(file), dos::kOk);
  EXPECT_EQ(root.read("PROJ/OUT.MAK"),
            "PROJ   = demo\r\n\r\nmain.obj      : main.c \\\r\n\xDB\xDF\tend\r\r\n");
}

TEST_F(DosFiles, OutputReplacesTheFileOnlyAtClose) {
  root.write("PROJ/makefile", "old");
  dos::File file;
  ASSERT_EQ(dos::createText("MAKEFILE", file), dos::kOk);
  ASSERT_EQ(dos::writeText(file, std::string(100000, 'x').c_str()), dos::kOk);
  // Written meanwhile to a hidden file beside it, which no search lists.
  EXPECT_EQ(root.read("PROJ/makefile"), "old");
  dos::FindData found;
  // The search asks for hidden and system files as well, and must still find the old file alone,
  // not the temporary one.
  ASSERT_EQ(dos::findFirst("*.*", dos::kHidden | dos::kSystem, found), dos::kOk);
  EXPECT_EQ(found.name, "MAKEFILE");
  EXPECT_EQ(dos::findNext(found), dos::kNoMoreFiles);
  EXPECT_EQ(dos::close(file), dos::kOk);
  // The file was created as MAKEFILE, but the host name that was already there, makefile, is kept.
  EXPECT_EQ(root.read("PROJ/makefile"), std::string(100000, 'x'));
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "makefile");
}

TEST_F(DosFiles, ReplacingKeepsTheHostNameAndItsPermissions) {
  root.write("PROJ/Makefile", "old");
  // The new content arrives in a new file, which would otherwise have default permissions, so the
  // old mode has to be carried over to it.
  ASSERT_EQ(chmod(root.pathOf("PROJ/Makefile").c_str(), 0640), 0);
  root.write("PROJ/real.lnk", "old");
  fs::create_symlink("real.lnk", root.pathOf("PROJ/DEMO.LNK"));
  // The three names cover an existing file found in another case, a link whose target is replaced
  // while the link stays, and a new file, which gets its host name exactly as typed.
  for (const char* name : {"makefile", "demo.lnk", "NewFile.Txt"}) {
    dos::File file;
    ASSERT_EQ(dos::createText(name, file), dos::kOk) << name;
    ASSERT_EQ(dos::writeText(file, "new"), dos::kOk) << name;
    ASSERT_EQ(dos::close(file), dos::kOk) << name;
  }
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "DEMO.LNK Makefile NewFile.Txt real.lnk");
  EXPECT_EQ(root.read("PROJ/Makefile"), "new");
  EXPECT_EQ(modeOf(root.pathOf("PROJ/Makefile")), 0640u);
  EXPECT_TRUE(fs::is_symlink(root.pathOf("PROJ/DEMO.LNK")));  // the link still leads there
  EXPECT_EQ(root.read("PROJ/real.lnk"), "new");
}

// Output that comes out byte for byte as the file there is leaves that file as it was: same
// file, same time, nothing beside it. Any other output replaces it, whole.
TEST_F(DosFiles, OutputThatComesOutAsTheFileIsLeavesTheFileAlone) {
  const std::string big = manyBlocks(100000);
  std::string otherInTheMiddle = big;
  // The difference lies several blocks in, so a comparison that stopped after the first block
  // would wrongly keep the old file. The byte replaced was a 'c', since 50000 % 26 is 2.
  otherInTheMiddle[50000] = '#';
  struct Case {
    const char* what;
    std::string old;
    std::string written;  // "\n" becomes CR LF
    bool kept;
  };
  const Case cases[] = {
      {"the same lines", "a\r\nb\r\n", "a\nb\n", true},
      {"the same over many blocks", big, big, true},
      {"both empty", "", "", true},
      {"other from the first byte", "old", "new", false},
      {"one byte other, blocks past the start", otherInTheMiddle, big, false},
      {"the file goes on past the output", big + "tail", big, false},
      {"the output goes on past the file", big, big + "tail", false},
      {"an empty file given bytes", "", "x", false},
      {"line ends other than CR LF", "a\nb\n", "a\nb\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.write("PROJ/OUT.TXT", c.old);
    const Stamp before = stampOf(root.pathOf("PROJ/OUT.TXT"));
    dos::File file;
    ASSERT_EQ(dos::createText("OUT.TXT", file), dos::kOk);
    // Uneven pieces make the comparison with the old file go on across calls and block bounds, not
    // just within one write.
    writeInPieces(file, c.written);
    ASSERT_EQ(dos::close(file), dos::kOk);
    std::string expected;
    // The expected bytes are built with the line ends turned into CR LF, so "a\nb\n" must end up
    // as "a\r\nb\r\n".
    dos::appendTextBytes(expected, c.written.c_str());
    EXPECT_EQ(root.read("PROJ/OUT.TXT"), expected);
    if (c.kept) {
      EXPECT_EQ(stampOf(root.pathOf("PROJ/OUT.TXT")), before);
    } else {
      // The old file still exists while its replacement is written, so the two cannot share an
      // inode number. The time would be weaker evidence, as two writes close together may get the
      // same one.
      EXPECT_NE(stampOf(root.pathOf("PROJ/OUT.TXT")).inode, before.inode);
    }
    EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
  }
}

// Through a symbolic link, the file it leads to is compared: the same bytes leave the link and
// the file as they were, other bytes replace the file and keep the link.
TEST_F(DosFiles, OutputThroughALinkIsComparedWithTheFileItLeadsTo) {
  root.write("PROJ/real.lnk", "same\r\n");
  fs::create_symlink("real.lnk", root.pathOf("PROJ/DEMO.LNK"));
  for (const char* text : {"same\n", "other\n"}) {
    SCOPED_TRACE(text);
    const Stamp before = stampOf(root.pathOf("PROJ/real.lnk"));
    dos::File file;
    ASSERT_EQ(dos::createText("DEMO.LNK", file), dos::kOk);
    ASSERT_EQ(dos::writeText(file, text), dos::kOk);
    ASSERT_EQ(dos::close(file), dos::kOk);
    EXPECT_TRUE(fs::is_symlink(root.pathOf("PROJ/DEMO.LNK")));
    // The stamp must be unchanged exactly when the text is "same\n", which comes out as the
    // "same\r\n" already there. The second round replaces the file, so its inode differs.
    EXPECT_EQ(stampOf(root.pathOf("PROJ/real.lnk")) == before, std::string(text) == "same\n");
    std::string expected;
    dos::appendTextBytes(expected, text);
    EXPECT_EQ(root.read("PROJ/real.lnk"), expected);
    EXPECT_EQ(hostNames(root.pathOf("PROJ")), "DEMO.LNK real.lnk");
  }
}

// CR, LF and CR LF each end one line. "a\r\r\n\n\rb" therefore splits into CR, CR LF, LF and CR,
// which leaves three empty lines between a and b.
TEST_F(DosFiles, ReadsWholeLinesWhateverEndsThem) {
  const std::string block(16383, 'x');  // the next byte is the last of the first block read
  const struct {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"bare CR", "a\rb\r", {"a", "b"}},
      {"empty lines of every kind", "a\r\r\n\n\rb", {"a", "", "", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"a long line, cut to the field",
       std::string(1000, 'y') + "\r\nz",
       {std::string(299, 'y'), "z"}},
      {"CR LF across two blocks", block + "\r\nb\r\n", {std::string(299, 'x'), "b"}},
      {"bare CR at the end of a block", block + "\rb", {std::string(299, 'x'), "b"}},
      {"no end on the last line", "a\r\nlast", {"a", "last"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    root.write("PROJ/LINES.TXT", c.content);
    dos::File file;
    ASSERT_EQ(dos::openRead("LINES.TXT", file), dos::kOk);
    std::vector<std::string> lines;
    std::size_t taken = 0;
    // Room for 299 characters and the terminator, which is where longer lines are cut. The rest of
    // such a line is consumed and does not turn up as the next one.
    FixedText<300> line;
    // The count covers the line end and any characters cut off, so an empty line still gives at
    // least 1 and only the end of the file gives 0. Added up, the counts equal the file size:
    // "a\r\nb\r\n" is 3 + 3.
    for (int count = dos::readWholeLine(file, line); count > 0;
         count = dos::readWholeLine(file, line)) {
      lines.emplace_back(line.c_str());
      taken += static_cast<std::size_t>(count);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(taken, c.content.size());
    EXPECT_EQ(dos::close(file), dos::kOk);
  }
}

// The mark is passed over only when all three bytes stand at the very start. Two of them followed
// by something else stay part of the line, and so does a full mark on a later line.
TEST_F(DosFiles, PassesOverAByteOrderMarkAtTheStartOnly) {
  const struct {
    std::string content;
    bool atStart;
    std::string firstLine;
  } cases[] = {
      {"\xEF\xBB\xBFkey = v\r\n", true, "key = v"},
      {"\xEF\xBB\xBF", true, ""},
      {"\xEF\xBBx\r\n", true, "\xEF\xBBx"},
      {"a\r\n\xEF\xBB\xBF"
       "b\r\n",
       false,
       "\xEF\xBB\xBF"
       "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstLine);
    root.write("PROJ/MARKED.TXT", c.content);
    dos::File file;
    ASSERT_EQ(dos::openRead("MARKED.TXT", file), dos::kOk);
    FixedText<300> line;
    // Reading a line first moves the position off the start. The call below still succeeds but
    // must then skip nothing.
    if (!c.atStart) {
      ASSERT_GT(dos::readWholeLine(file, line), 0);
    }
    EXPECT_EQ(dos::skipByteOrderMark(file), dos::kOk);
    dos::readWholeLine(file, line);
    EXPECT_EQ(std::string(line.c_str()), c.firstLine);
    EXPECT_EQ(dos::close(file), dos::kOk);
  }
}

TEST_F(DosFiles, ReadsBytesAsTheyAre) {
  // The length is given because the text contains a NUL, where a plain literal would end after two
  // characters.
  const std::string bytes("ab\0cd\n\n\xFF\r", 9);
  root.write("PROJ/BYTES.BIN", bytes);
  dos::File file;
  ASSERT_EQ(dos::openRead("BYTES.BIN", file), dos::kOk);
  char buffer[16];
  ASSERT_EQ(dos::readBytes(file, buffer, sizeof buffer), 9);
  EXPECT_EQ(std::string(buffer, 9), bytes);  // NUL, line ends and high bytes alike
  // At the end of the file the answer is 0, and it stays 0 when asked again.
  EXPECT_EQ(dos::readBytes(file, buffer, sizeof buffer), 0);
  EXPECT_EQ(dos::readBytes(file, buffer, sizeof buffer), 0);
  EXPECT_EQ(dos::close(file), dos::kOk);
}

// Lines "line 0000" to "line 2999", each with CR LF: 33,000 bytes, more than one block of reads.
std::string numberedLines() {
  std::string text;
  char line[16];
  for (int i = 0; i < 3000; ++i) {
    // Each line takes 11 bytes, 12 with the terminator, so line n starts at offset 11 * n. The
    // seek tests below rely on this.
    std::snprintf(line, sizeof line, "line %04d\r\n", i);
    text += line;
  }
  return text;
}

TEST_F(DosFiles, SeeksBackAndForthAcrossBlocks) {
  const std::string text = numberedLines();
  root.write("PROJ/LINES.TXT", text);
  dos::File file;
  ASSERT_EQ(dos::openRead("LINES.TXT", file), dos::kOk);
  FixedText<256> line;
  // This fills the first block of 16384 bytes before any seek, so the first case can be served
  // from memory.
  ASSERT_EQ(dos::readWholeLine(file, line), 11);
  const int32_t cases[] = {
      11 * 5,      // in the block read last
      11 * 2500,   // ahead of it
      11 * 2499,   // just before the block now read
      11 * 3 + 5,  // into a line
      0,
      11 * 1000,  // in the block again
      33000,      // the end
      40000,      // past it
      11 * 1800,
  };
  char bytes[11];
  for (int32_t offset : cases) {
    ASSERT_EQ(dos::seek(file, offset), dos::kOk) << offset;
    // substr() throws for a start beyond the text, so offsets at or past the end are given an
    // empty expectation instead. Seeking there succeeds, and only the read comes back with
    // nothing.
    std::string expected = offset < 33000 ? text.substr(offset, 11) : "";
    ASSERT_EQ(dos::readBytes(file, bytes, 11), static_cast<int32_t>(expected.size())) << offset;
    EXPECT_EQ(std::string(bytes, expected.size()), expected) << offset;
  }
  EXPECT_EQ(dos::seek(file, -1), dos::kSeekError);
  EXPECT_EQ(dos::readWholeLine(file, line), 11);  // a refused seek moves nothing
  EXPECT_EQ(line, "line 1801");
  dos::close(file);

  EXPECT_EQ(dos::seek(file, 0), dos::kInvalidHandle);
  dos::File output;
  ASSERT_EQ(dos::createText("OUT.TXT", output), dos::kOk);
  EXPECT_EQ(dos::seek(output, 0), dos::kInvalidHandle);  // only input is positioned
  dos::close(output);
}

TEST_F(DosFiles, SeeksAndReadsPastTwoGigabytes) {
  const int64_t twoGiB = int64_t{1} << 31;
  // The five bytes sit one byte beyond 2 GiB, and the gap before them reads as zeros.
  root.writeSparse("PROJ/BIG.TXT", twoGiB + 1, "end\r\n");
  struct Case {
    int64_t offset;
    std::string bytes;
  };
  // The second case starts two bytes before the text and so reads 2 + 5 = 7 bytes. The last offset
  // is 2^32 + 2: cut to 32 bits it would land on the zeros near the start and return 16 bytes
  // where none are expected.
  const Case cases[] = {
      {twoGiB + 1, "end\r\n"},
      {twoGiB - 1, std::string(2, '\0') + "end\r\n"},  // across the 32-bit signed limit
      {twoGiB + 4, "\r\n"},
      {twoGiB * 2 + 2, ""},  // past the end, as far as 32 bits would take 2
  };
  dos::File file;
  ASSERT_EQ(dos::openRead("BIG.TXT", file), dos::kOk);
  char bytes[16];
  for (const Case& c : cases) {
    ASSERT_EQ(dos::seek(file, c.offset), dos::kOk) << c.offset;
    ASSERT_EQ(dos::readBytes(file, bytes, 16), static_cast<int32_t>(c.bytes.size())) << c.offset;
    EXPECT_EQ(std::string(bytes, c.bytes.size()), c.bytes) << c.offset;
  }
  dos::close(file);
}

TEST_F(DosFiles, ReadsBytesWhereLinesLeaveOffAndOnToTheEnd) {
  std::string text = numberedLines();
  root.write("PROJ/LINES.TXT", text);
  dos::File file;
  ASSERT_EQ(dos::openRead("LINES.TXT", file), dos::kOk);
  FixedText<256> line;
  std::vector<char> bytes(40000);
  // Asking for no bytes gives 0 without moving, so a 0 means the end only if something was asked
  // for.
  EXPECT_EQ(dos::readBytes(file, bytes.data(), 0), 0);
  ASSERT_EQ(dos::readWholeLine(file, line), 11);
  // Part from the block the line came from, part from the file beyond it.
  ASSERT_EQ(dos::readBytes(file, bytes.data(), 20009), 20009);
  EXPECT_EQ(std::string(bytes.data(), 20009), text.substr(11, 20009));
  // 11 + 20009 is 20020, which is 11 * 1820, so the next line is number 1820.
  ASSERT_EQ(dos::readWholeLine(file, line), 11);  // lines go on after the bytes
  EXPECT_EQ(line, "line 1820");
  ASSERT_EQ(dos::readBytes(file, bytes.data(), 4), 4);
  EXPECT_EQ(std::string(bytes.data(), 4), "line");
  // 32989 is 11 * 2999, the start of the last line, so only 11 of the 40000 bytes asked for are
  // left.
  ASSERT_EQ(dos::seek(file, 32989), dos::kOk);
  EXPECT_EQ(dos::readBytes(file, bytes.data(), 40000), 11);  // fewer: the end
  EXPECT_EQ(std::string(bytes.data(), 11), "line 2999\r\n");
  EXPECT_EQ(dos::readBytes(file, bytes.data(), 40000), 0);
  EXPECT_EQ(dos::readWholeLine(file, line), 0);
  dos::close(file);
  // A file that is not open gives -1, which keeps it apart from the 0 of the end.
  EXPECT_EQ(dos::readBytes(file, bytes.data(), 1), -1);  // closed
}

// Only files count: a directory, the root, a wildcard, an unmounted drive, an empty name and a
// name over eight characters all give false, with no error to tell them apart.
TEST_F(DosFiles, FileExistsForFilesInAnyCase) {
  root.write("PROJ/Main.C", "");
  root.makeDirectory("PROJ/SUB");
  root.write("PROJ/SUB/X.H", "");
  const std::pair<const char*, bool> cases[] = {
      {"MAIN.C", true}, {"main.c", true},     {"C:\\PROJ\\MAIN.C", true}, {"sub/x.h", true},
      {"SUB", false},   {"MISSING.C", false}, {"NODIR\\X.H", false},      {"", false},
      {"\\", false},    {"*.C", false},       {"Q:\\X", false},           {"LONGNAMEXX.C", false},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::fileExists(c.first), c.second) << c.first;
}

TEST_F(DosFiles, OpeningAndCreatingSayWhyTheyFail) {
  root.write("PROJ/READONLY.TXT", "keep");
  // Putting a file in place by renaming needs only a writable directory, so the refusal expected
  // below has to come from looking at the old file's own permissions.
  ASSERT_EQ(chmod(root.pathOf("PROJ/READONLY.TXT").c_str(), 0444), 0);
  root.makeDirectory("PROJ/SUB");
  root.write("PROJ/PLAIN.TXT", "");
  // A missing file is told apart from a missing directory on the way to it, and a plain file used
  // as a directory counts as the latter. A directory is denied in each spelling, with a trailing
  // backslash, "." or "..", or as a bare drive.
  const std::pair<const char*, int> opens[] = {
      {"MISSING.TXT", dos::kFileNotFound},
      {"NODIR\\A.TXT", dos::kPathNotFound},
      {"PLAIN.TXT\\A.TXT", dos::kPathNotFound},
      {"LONGFILENAME.TXT", dos::kNameTooLong},
      {"SUB", dos::kAccessDenied},
      {"SUB\\", dos::kAccessDenied},
      {"SUB\\.", dos::kAccessDenied},
      {"SUB\\..", dos::kAccessDenied},
      {"C:\\", dos::kAccessDenied},
      {"C:", dos::kAccessDenied},
      {"Q:A.TXT", dos::kInvalidDrive},
      {"", dos::kPathNotFound},
  };
  for (const auto& c : opens) {
    dos::File file;
    EXPECT_EQ(dos::openRead(c.first, file), c.second) << c.first;
    EXPECT_FALSE(file.isOpen()) << c.first;
  }
  // A name with a space is reported with the same code as one that is too long. Each refusal must
  // also leave a host message behind, and nothing in the directory, as the listing at the end
  // shows.
  const std::pair<const char*, int> creates[] = {
      {"NODIR\\A.TXT", dos::kPathNotFound},
      {"LONGFILENAME.TXT", dos::kNameTooLong},
      {"A B.TXT", dos::kNameTooLong},
      {"SUB", dos::kAccessDenied},
      {"readonly.txt", dos::kAccessDenied},
      {"Q:A.TXT", dos::kInvalidDrive},
      {"", dos::kPathNotFound},
      {".", dos::kAccessDenied},
  };
  for (const auto& c : creates) {
    dos::File file;
    EXPECT_EQ(dos::createText(c.first, file), c.second) << c.first;
    EXPECT_FALSE(file.isOpen()) << c.first;
    EXPECT_STRNE(dos::lastErrorText(), "") << c.first;
  }
  EXPECT_EQ(root.read("PROJ/READONLY.TXT"), "keep");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "PLAIN.TXT READONLY.TXT SUB");
}

TEST_F(DosFiles, AHandleThatIsNotOpenIsInvalid) {
  dos::File never;
  FixedText<256> line;
  EXPECT_EQ(dos::close(never), dos::kInvalidHandle);
  EXPECT_EQ(dos::writeText(never, "x"), dos::kInvalidHandle);
  // The answer is -1 and not 0, so a loop that reads while the count is above 0 stops, and a
  // caller can still tell a bad handle from the end.
  EXPECT_EQ(dos::readWholeLine(never, line), -1);

  dos::File output;
  ASSERT_EQ(dos::createText("OUT.TXT", output), dos::kOk);
  EXPECT_EQ(dos::readWholeLine(output, line), -1);  // output is not for reading
  // Copies of a File refer to one open file, so closing through either ends it for both. The late
  // write through the copy is refused and the file stays empty.
  dos::File copy = output;
  EXPECT_EQ(dos::close(output), dos::kOk);
  EXPECT_FALSE(output.isOpen());
  EXPECT_EQ(dos::close(output), dos::kInvalidHandle);
  EXPECT_EQ(dos::writeText(copy, "late"), dos::kInvalidHandle);  // the copy shares the close
  EXPECT_EQ(dos::close(copy), dos::kInvalidHandle);
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "");

  dos::File input;
  ASSERT_EQ(dos::openRead("OUT.TXT", input), dos::kOk);
  EXPECT_EQ(dos::writeText(input, "x"), dos::kInvalidHandle);  // input is not for writing
  EXPECT_EQ(dos::close(input), dos::kOk);
  EXPECT_EQ(dos::close(input), dos::kInvalidHandle);
  EXPECT_EQ(dos::readWholeLine(input, line), -1);
}

TEST_F(DosFiles, OutputLeftOpenIsDiscarded) {
  root.write("PROJ/OUT.TXT", "old");
  {
    // Leaving the block destroys the only handle without a close, which drops the output and its
    // temporary file.
    dos::File file;
    ASSERT_EQ(dos::createText("OUT.TXT", file), dos::kOk);
    ASSERT_EQ(dos::writeText(file, "new"), dos::kOk);
  }
  dos::File reused;
  ASSERT_EQ(dos::createText("OUT.TXT", reused), dos::kOk);
  // Reusing an open File for another name discards its unfinished output. Assigning an empty File
  // on the next line does the same to OTHER.TXT.
  ASSERT_EQ(dos::createText("OTHER.TXT", reused), dos::kOk);  // the first one is dropped
  reused = dos::File();
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "old");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
}

TEST_F(DosFiles, OutputInTwoStagesReplacesTheFileOnlyWhenPutInPlace) {
  root.write("PROJ/OUT.TXT", "old");
  dos::File kept;
  ASSERT_EQ(dos::createText("OUT.TXT", kept), dos::kOk);
  ASSERT_EQ(dos::writeText(kept, "new"), dos::kOk);
  // finishText ends the writing but leaves the output beside its target. From here only
  // replaceText can put it in place, and a second finishText is refused.
  ASSERT_EQ(dos::finishText(kept), dos::kOk);
  EXPECT_EQ(dos::writeText(kept, "more"), dos::kInvalidHandle);
  EXPECT_EQ(dos::finishText(kept), dos::kInvalidHandle);
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "old");
  {
    // Finishing alone commits nothing: when this handle goes away, its output goes too, and
    // DROP.TXT never appears.
    dos::File dropped;
    ASSERT_EQ(dos::createText("DROP.TXT", dropped), dos::kOk);
    ASSERT_EQ(dos::finishText(dropped), dos::kOk);
  }
  ASSERT_EQ(dos::replaceText(kept), dos::kOk);
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "new");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
  // The output has been handed over, so the handle cannot put it in place a second time.
  EXPECT_EQ(dos::replaceText(kept), dos::kInvalidHandle);
}

TEST_F(DosFiles, FilesPutInPlaceTogetherGiveBackWhatTheyReplacedWhenOneCannotBe) {
  root.write("PROJ/A.TXT", "old a");
  root.write("PROJ/C.TXT", "old c");
  dos::File files[3];
  const char* names[] = {"A.TXT", "B.TXT", "C.TXT"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(dos::createText(names[i], files[i]), dos::kOk);
    ASSERT_EQ(dos::writeText(files[i], "new"), dos::kOk);
    ASSERT_EQ(dos::finishText(files[i]), dos::kOk);
  }
  // Another program puts a directory where the last file goes.
  fs::remove(root.pathOf("PROJ/C.TXT"));
  // A file cannot be renamed over a directory, so the third replacement is bound to fail after
  // A.TXT and B.TXT had their turn.
  root.write("PROJ/C.TXT/INSIDE", "");
  dos::File* set[] = {&files[0], &files[1], &files[2]};
  int failed = -1;
  // A.TXT gets its old content back, and B.TXT, which had not existed, is removed again. The
  // failed set also gives up its finished outputs, so no temporary remains.
  EXPECT_NE(dos::replaceTogether(set, 3, failed), dos::kOk);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(root.read("PROJ/A.TXT"), "old a");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "A.TXT C.TXT");  // no B.TXT, no temporary

  // The handles can be used again after the failure. C.TXT is still the directory made above,
  // which is why the last listing shows it.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(dos::createText(names[i], files[i]), dos::kOk);
    ASSERT_EQ(dos::writeText(files[i], "new"), dos::kOk);
    ASSERT_EQ(dos::finishText(files[i]), dos::kOk);
  }
  EXPECT_EQ(dos::replaceTogether(set, 2, failed), dos::kOk);
  EXPECT_EQ(root.read("PROJ/A.TXT"), "new");
  EXPECT_EQ(root.read("PROJ/B.TXT"), "new");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "A.TXT B.TXT C.TXT");  // the old files are gone
}

// Of a set, only the files whose bytes change are put in place; when none does, the directory
// is left as it was. A failure is told by the file's place in the set.
TEST_F(DosFiles, FilesPutInPlaceTogetherReplaceOnlyThoseThatChange) {
  const char* names[] = {"A.TXT", "B.TXT", "C.TXT"};
  // The array references fix the length at three, so a list with a missing or surplus text does
  // not go unnoticed. Each call leaves the whole set finished but not in place.
  auto finishSet = [&](dos::File(&files)[3], const char* const(&texts)[3]) {
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(dos::createText(names[i], files[i]), dos::kOk);
      ASSERT_EQ(dos::writeText(files[i], texts[i]), dos::kOk);
      ASSERT_EQ(dos::finishText(files[i]), dos::kOk);
    }
  };
  // Entry 0 is the directory itself, whose time changes when a name in it is added, removed or
  // renamed. The files follow as entries 1 to 3.
  auto stamps = [&] {
    std::vector<Stamp> all;
    for (const char* name : {"PROJ", "PROJ/A.TXT", "PROJ/B.TXT", "PROJ/C.TXT"}) {
      all.push_back(stampOf(root.pathOf(name)));
    }
    return all;
  };
  root.write("PROJ/A.TXT", "a");
  root.write("PROJ/B.TXT", "b");
  root.write("PROJ/C.TXT", "c");
  dos::File files[3];
  dos::File* set[] = {&files[0], &files[1], &files[2]};
  int failed = -1;

  const std::vector<Stamp> before = stamps();
  finishSet(files, {"a", "new b", "c"});
  ASSERT_EQ(dos::replaceTogether(set, 3, failed), dos::kOk);
  std::vector<Stamp> after = stamps();
  // Entry 0 is left out here, because replacing B.TXT changes the directory as well.
  EXPECT_EQ(after[1], before[1]);
  EXPECT_NE(after[2].inode, before[2].inode);
  EXPECT_EQ(after[3], before[3]);
  EXPECT_EQ(root.read("PROJ/B.TXT"), "new b");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "A.TXT B.TXT C.TXT");

  // B.TXT already holds "new b", so now nothing differs. An unchanged directory time means that no
  // temporary file was made along the way either.
  finishSet(files, {"a", "new b", "c"});
  ASSERT_EQ(dos::replaceTogether(set, 3, failed), dos::kOk);
  EXPECT_EQ(stamps(), after);  // the directory too

  finishSet(files, {"new a", "new b", "new c"});
  // Another program puts a directory where the last file goes.
  fs::remove(root.pathOf("PROJ/C.TXT"));
  root.write("PROJ/C.TXT/INSIDE", "");
  EXPECT_NE(dos::replaceTogether(set, 3, failed), dos::kOk);
  // B.TXT does not change here, so C.TXT is only the second file to be replaced. The index still
  // counts its place in the set, which is 2.
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(root.read("PROJ/A.TXT"), "a");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "A.TXT B.TXT C.TXT");
}

TEST_F(DosFiles, ATemporaryIsRemovedFromItsOwnDirectoryAfterThatWasRenamed) {
  // The output is dropped once while still being written and once after finishText, as the
  // temporary has to be cleaned up in both states.
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished);
    root.write("PROJ/OUT.TXT", "old");
    dos::File file;
    ASSERT_EQ(dos::createText("OUT.TXT", file), dos::kOk);
    ASSERT_EQ(dos::writeText(file, "new"), dos::kOk);
    if (finished) {
      ASSERT_EQ(dos::finishText(file), dos::kOk);
    }
    // The temporary moves along with its directory. Removing it by its old path would look in the
    // new PROJ and leave it behind in MOVED, so it has to be removed relative to the directory it
    // was made in.
    fs::rename(root.pathOf("PROJ"), root.pathOf("MOVED"));
    root.makeDirectory("PROJ");  // another directory under the old name
    root.write("PROJ/OUT.TXT", "other");
    file = dos::File();
    EXPECT_EQ(hostNames(root.pathOf("MOVED")), "OUT.TXT");
    EXPECT_EQ(root.read("MOVED/OUT.TXT"), "old");
    EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
    // Puts the first directory back under its old name for the next round.
    fs::remove_all(root.pathOf("PROJ"));
    fs::rename(root.pathOf("MOVED"), root.pathOf("PROJ"));
  }
}

TEST_F(DosFiles, ManyFilesMayBeOpenAtOnce) {
  std::vector<dos::File> files(300);
  for (std::size_t i = 0; i < files.size(); ++i) {
    ASSERT_EQ(dos::createText(("F" + std::to_string(i) + ".TXT").c_str(), files[i]), dos::kOk) << i;
  }
  for (dos::File& file : files) EXPECT_EQ(dos::close(file), dos::kOk);
  // The host's own limit is reported as DOS reports running out of handles.
  int status = runInChild([] {
    rlimit limit{16, 16};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 2;
    // With 16 descriptors at most, 32 open outputs must hit the limit. Running through all of them
    // is a failure of its own.
    std::vector<dos::File> open(32);
    for (std::size_t i = 0; i < open.size(); ++i) {
      int result = dos::createText(("G" + std::to_string(i) + ".TXT").c_str(), open[i]);
      if (result != dos::kOk) return result == dos::kTooManyOpenFiles ? 0 : 3;
    }
    return 4;
  });
  EXPECT_EQ(status, 0);
}

// A new file fails at once; a file there fails where the output first differs from it, and output
// that comes out as the file is needs no writing and succeeds.
TEST_F(DosFiles, AnUnwritableDirectoryRefusesEveryChange) {
  root.write("PROJ/RO/OLD.TXT", "old");
  // Open to the unprivileged user all the way down; only the directory RO is not writable.
  const fs::perms readAndSearch = fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
  // Each directory on the way needs search permission, or the other user would be stopped before
  // reaching RO.
  fs::permissions(root.path(), readAndSearch | fs::perms::owner_write);
  fs::permissions(root.pathOf("PROJ"), readAndSearch | fs::perms::owner_write);
  fs::permissions(root.pathOf("PROJ/RO"), readAndSearch);
  // The file itself is writable by everyone, so a refusal can only come from its directory.
  fs::permissions(root.pathOf("PROJ/RO/OLD.TXT"), fs::perms::all);
  // The superuser is not bound by permission bits, so the checks run as another user. The returned
  // number names the step that failed.
  int status = runAsUnprivilegedUser([] {
    if (!dos::fileExists("RO\\OLD.TXT")) return 9;  // the directory is reached, not written
    dos::File file;
    if (dos::createText("RO\\NEW.TXT", file) != dos::kAccessDenied) return 1;
    if (std::string(dos::lastErrorText()) != "Permission denied") return 2;
    if (file.isOpen()) return 3;
    if (dos::createText("RO\\OLD.TXT", file) != dos::kOk) return 4;
    // "o" matches the first byte of "old", so nothing needs writing yet. "ther" differs at the
    // second byte, and only then is a new file needed in the directory, which is refused. The
    // close repeats that error.
    if (dos::writeText(file, "o") != dos::kOk) return 5;
    if (dos::writeText(file, "ther") != dos::kAccessDenied) return 6;
    if (std::string(dos::lastErrorText()) != "Permission denied") return 7;
    if (dos::close(file) != dos::kAccessDenied) return 8;
    // The same text again is compared to its end without a difference, so it succeeds although the
    // directory cannot be written.
    if (dos::createText("RO\\OLD.TXT", file) != dos::kOk) return 10;
    if (dos::writeText(file, "old") != dos::kOk || dos::close(file) != dos::kOk) return 11;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(root.read("PROJ/RO/OLD.TXT"), "old");
  EXPECT_EQ(hostNames(root.pathOf("PROJ/RO")), "OLD.TXT");
}

TEST_F(DosFiles, AFailedWriteLeavesTheOldFileAsItWas) {
  root.write("PROJ/OUT.TXT", "old");
  // The limit makes the host refuse to let a file grow past 4096 bytes, which stands in for a full
  // disk without filling one.
  int status = runWithFileSizeLimit(4096, [] {
    dos::File file;
    if (dos::createText("OUT.TXT", file) != dos::kOk) return 1;
    std::string piece(1000, 'x');
    int result = dos::kOk;
    // Output is collected before it is written, so the first pieces succeed and the error shows up
    // some calls later. 100 pieces are far more than the limit allows, and the bound keeps the
    // loop finite if no error comes.
    for (int i = 0; i < 100 && result == dos::kOk; ++i) {
      result = dos::writeText(file, piece.c_str());
    }
    // Once a write has failed, every later write and the close report it.
    if (result != dos::kDiskFull) return 2;
    if (dos::writeText(file, "more") != dos::kDiskFull) return 3;
    if (dos::close(file) != dos::kDiskFull) return 4;
    // The host's own message is kept although the DOS code is that of a full disk.
    if (std::string(dos::lastErrorText()) != "File too large") return 5;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "old");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
}

TEST_F(DosFiles, AFailureAtTheCloseLeavesTheOldFileAsItWas) {
  root.write("PROJ/OUT.TXT", "old");
  int status = runWithFileSizeLimit(4096, [] {
    dos::File file;
    if (dos::createText("OUT.TXT", file) != dos::kOk) return 1;
    // 5000 bytes exceed the limit but do not fill a block, so this write only stores them and the
    // host's refusal comes at the close.
    if (dos::writeText(file, std::string(5000, 'x').c_str()) != dos::kOk) return 2;  // held back
    if (dos::close(file) != dos::kDiskFull) return 3;
    // A close that fails still ends the handle, so there is nothing left to close again.
    return file.isOpen() ? 4 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(root.read("PROJ/OUT.TXT"), "old");
  EXPECT_EQ(hostNames(root.pathOf("PROJ")), "OUT.TXT");
}

}  // namespace
