// The strings read from the terminal database for the cell writer: colours by the terminal's
// numbering, padding removed, the glyphs of the locale, and what a terminal lacks.

#include "host/terminal_strings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "host/curses_wide.h"
#include "support/temp_dir.h"
// term.h comes last: it defines macros named after capabilities.
#include <term.h>

namespace {

using host::ColourMode;

// The database entry of the type, current while the object lives.
class TerminalEntry {
 public:
  explicit TerminalEntry(const char* type) {
    // setupterm wants a descriptor for its output; the null device keeps the test independent of
    // what standard output is.
    int devNull = open("/dev/null", O_WRONLY);
    int status = 0;
    // Given a place for the status, setupterm returns an error instead of printing a message and
    // ending the process, so a missing entry becomes a failed assertion in the test.
    loaded_ = setupterm(type, devNull, &status) == OK;
    close(devNull);
  }
  ~TerminalEntry() {
    // Frees whichever entry cur_term points to, not one that this object remembers. Entries are
    // therefore kept one at a time, each in a scope of its own.
    if (loaded_) del_curterm(cur_term);
  }
  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

// The terminal database in a directory of the test's, until the object goes.
class TerminfoDirectory {
 public:
  explicit TerminfoDirectory(const std::string& path) {
    const char* before = getenv("TERMINFO");
    had_ = before != nullptr;
    // A copy, because the pointer from getenv may no longer hold the old value after setenv.
    if (had_) saved_ = before;
    setenv("TERMINFO", path.c_str(), 1);
  }
  ~TerminfoDirectory() {
    // A variable that was unset must be unset again; setting it to an empty string would not be
    // the same state.
    if (had_) {
      setenv("TERMINFO", saved_.c_str(), 1);
    } else {
      unsetenv("TERMINFO");
    }
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(TerminalStrings, ColoursPaddingAndMarginsComeFromTheDatabase) {
  const struct {
    const char* type;
    ColourMode mode;
    ColourMode readMode;
    const char* brightBlueForeground;  // terminal colour 12; empty where the mode has none
    const char* blueBackground;        // terminal colour 4
    const char* normal;
    const char* invisible;
    bool lastCellScrolls;
  } cases[] = {
      {"xterm-256color", ColourMode::kSixteenColours, ColourMode::kSixteenColours, "\033[94m",
       "\033[44m", "\033(B\033[m", "\033[?25l", false},
      {"screen", ColourMode::kEightColours, ColourMode::kEightColours, "", "\033[44m", "\033[m\017",
       "\033[?25l", false},
      {"vt100", ColourMode::kMonochrome, ColourMode::kMonochrome, "", "", "\033[m\017", "", false},
      {"ansi", ColourMode::kEightColours, ColourMode::kEightColours, "", "\033[44m", "\033[0;10m",
       "", true},
  };
  for (const auto& c : cases) {
    TerminalEntry entry(c.type);
    ASSERT_TRUE(entry.loaded()) << c.type;
    host::TerminalStrings strings = host::readTerminalStrings(c.mode, false);
    EXPECT_EQ(strings.colourMode, c.readMode) << c.type;
    // Colour 12 is bright blue, 8 + 4. With sixteen colours xterm writes it as 94, which is 90 +
    // 4; the modes with fewer colours leave the string empty.
    EXPECT_EQ(strings.foreground[12], c.brightBlueForeground) << c.type;
    EXPECT_EQ(strings.background[4], c.blueBackground) << c.type;
    EXPECT_EQ(strings.normal, c.normal) << c.type << ": without padding";
    EXPECT_EQ(strings.cursorInvisible, c.invisible) << c.type;
    EXPECT_EQ(strings.lastCellScrolls, c.lastCellScrolls) << c.type;
    // Row 1 and column 2 count from zero and the terminal counts from one, hence 2;3 in the
    // sequence.
    EXPECT_EQ(host::expandCapability(strings.cursorAddress, 1, 2), "\033[2;3H") << c.type;
  }
}

TEST(TerminalStrings, GlyphsAreUtf8OnlyWhereTheLocaleShowsThem) {
  TerminalEntry entry("xterm-256color");
  ASSERT_TRUE(entry.loaded());
  // Copied into a string, since the next setlocale call may overwrite the text the pointer refers
  // to.
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // Both sets are read under the same UTF-8 locale, so the differences below come from the second
  // argument alone.
  host::TerminalStrings unicode = host::readTerminalStrings(ColourMode::kSixteenColours, true);
  host::TerminalStrings ascii = host::readTerminalStrings(ColourMode::kSixteenColours, false);
  // Put back before the expectations; the glyphs were already read into the two objects.
  std::setlocale(LC_CTYPE, saved.c_str());
  const struct {
    uint8_t byte;
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {'A', "A", "A"},
      {0x00, " ", " "},
      {0x82, "\xC3\xA9", "e"},
      {0xC4, "\xE2\x94\x80", "-"},
      {0x01, "\xE2\x98\xBA", "o"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unicode.glyphs[c.byte], c.utf8) << int{c.byte};
    EXPECT_EQ(ascii.glyphs[c.byte], c.ascii) << int{c.byte};
  }
}

// Terminals described only by the older setf and setb number their colours as the PC does;
// one with colours but no way to set them is shown in monochrome.
TEST(TerminalStrings, OlderColourStringsAreRenumberedAndMissingOnesMeanMonochrome) {
  TempDir dir;
  dir.write("entries.src",
            "trelvan-setf|colours by setf,\n"
            "\tam, xenl, colors#8, pairs#64, cup=\\E[%i%p1%d;%p2%dH, sgr0=\\E[m,\n"
            "\tsetf=\\E[3%p1%dm, setb=\\E[4%p1%dm,\n"
            "trelvan-nocolor|colours without strings,\n"
            "\tam, xenl, colors#8, pairs#64, cup=\\E[%i%p1%d;%p2%dH, sgr0=\\E[m,\n");
  pid_t child = fork();
  if (child == 0) {
    int devNull = open("/dev/null", O_WRONLY);
    // Keeps the messages of tic out of the test's own output.
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execlp("tic", "tic", "-o", dir.path().c_str(), dir.pathOf("entries.src").c_str(),
           static_cast<char*>(nullptr));
    // Reached only if execlp failed. The parent takes 127 as "no tic" and skips the test, while
    // other failures of tic fail it.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no tic";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Must come before the entries below and outlive them, so that setupterm finds the two types
  // compiled into the temporary directory.
  TerminfoDirectory database(dir.path());
  {
    TerminalEntry entry("trelvan-setf");
    ASSERT_TRUE(entry.loaded());
    host::TerminalStrings strings = host::readTerminalStrings(ColourMode::kEightColours, false);
    EXPECT_EQ(strings.colourMode, ColourMode::kEightColours);
    // The two numberings swap the lowest and highest of three bits: terminal red 1 (001) becomes 4
    // (100), which setf turns into 34. Blue goes the other way, from 4 to 1, and green 2 (010) is
    // its own mirror image.
    EXPECT_EQ(strings.foreground[1], "\033[34m") << "terminal red is PC colour 4";
    EXPECT_EQ(strings.background[4], "\033[41m") << "terminal blue is PC colour 1";
    EXPECT_EQ(strings.foreground[2], "\033[32m") << "green is 2 in both";
  }
  {
    TerminalEntry entry("trelvan-nocolor");
    ASSERT_TRUE(entry.loaded());
    // The entry claims eight colours and eight are asked for, yet without a string to set them the
    // mode falls back.
    EXPECT_EQ(host::readTerminalStrings(ColourMode::kEightColours, false).colourMode,
              ColourMode::kMonochrome);
  }
}

}  // namespace
