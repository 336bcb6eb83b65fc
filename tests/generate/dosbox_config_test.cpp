// The DOSBox configuration from the drives, the start directory and the build files' names.

#include "generate/dosbox_config.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The success cases compare the whole text, starting with this head, so none of them may change
// the project name: demo stands in its first line. The [autoexec] section opens last, which makes
// whatever follows the head a command that DOSBox runs at startup.
const char kHead[] =
    "# DOSBox configuration that builds the project demo, written by trelvan --dosbox.\n"
    "# Run it with: dosbox -conf FILE, after a configuration of your own that puts the\n"
    "# SDK's tools on the PATH: dosbox -conf psx.conf -conf FILE\n"
    "# The drives are those of the tool's drive map, which the build files name.\n"
    "[autoexec]\n";

// A directory path of DOS names, length characters long.
std::string longDirectory(std::size_t length) {
  // Puts a backslash after every eight letters, so that no part is longer than a DOS name allows:
  // length 10 gives AAAAAAAA\A. A length that is a multiple of 9 would end in a backslash; the 69
  // and 70 used here end in a letter.
  std::string path;
  while (path.size() < length) path += path.size() % 9 == 8 ? '\\' : 'A';
  return path;
}

// A valid setup that the cases of both tests start from, each changing only what it is about.
// Drives are numbered from 1 for A, so 3 and 4 come out as C and D. The blank in the second path
// shows that mount paths need their quotes.
DosboxSetup demoSetup() {
  DosboxSetup setup;
  setup.drives = {{3, "/home/me/psx"}, {4, "/home/me/My Docs/game"}};
  setup.startDirectory = "D:\\";
  setup.projectName = "demo";
  setup.makefileName = "makefile";
  setup.batchFileName = "demo.bat";
  return setup;
}

TEST(DosboxConfiguration, MountsEveryDriveEntersTheStartDirectoryAndRunsTheBuild) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they may use
    // only constants and their argument.
    void (*change)(DosboxSetup&);
    std::string body;  // after the head
  };
  const Case cases[] = {
      {"the batch file is called", [](DosboxSetup&) {},
       "mount C \"/home/me/psx\"\nmount D \"/home/me/My Docs/game\"\nD:\ncd \\\ncall demo.bat\n"},
      {"without a batch file wmake runs the makefile",
       [](DosboxSetup& s) {
         s.batchFileName = "";
         s.makefileName = "game.mak";
       },
       "mount C \"/home/me/psx\"\nmount D \"/home/me/My Docs/game\"\nD:\ncd \\\n"
       "wmake -f game.mak\n"},
      {"a start directory below a root, names as written, '/' as DOS writes it",
       [](DosboxSetup& s) {
         s.drives = {{3, "/"}};
         s.startDirectory = "C:\\HOME\\ME\\GAME";
         // Only the slash changes on the way out; the capitals stay, and .BAT is accepted as well
         // as .bat.
         s.batchFileName = "Tools/Build.BAT";
       },
       "mount C \"/\"\nC:\ncd \\HOME\\ME\\GAME\ncall Tools\\Build.BAT\n"},
      {"a '%' is doubled, as a batch file needs it; other signs stay inside the quotes",
       [](DosboxSetup& s) {
         // Numbers 1 and 8 become A and H. The signs & | < > may stand in a mount path because it
         // is quoted.
         s.drives = {{1, "/m/50% off"}, {8, "/m/a&b|c<d>'e;f"}};
         s.startDirectory = "H:\\100%";
         s.batchFileName = "";
         s.makefileName = "%1.mak";
       },
       "mount A \"/m/50%% off\"\nmount H \"/m/a&b|c<d>'e;f\"\nH:\ncd \\100%%\n"
       "wmake -f %%1.mak\n"},
      {"a path of the longest length DOSBox mounts",
       [](DosboxSetup& s) {
         // The leading slash counts towards the limit: one slash and 237 letters make exactly 238
         // characters.
         s.drives = {{4, "/" + std::string(kLongestDosboxMount - 1, 'x')}};
       },
       "mount D \"/" + std::string(kLongestDosboxMount - 1, 'x') +
           "\"\nD:\ncd \\\ncall demo.bat\n"},
      {"a start directory of the longest length DOSBox's cd enters",
       [](DosboxSetup& s) { s.startDirectory = "D:\\" + longDirectory(kLongestDosboxDirectory); },
       "mount C \"/home/me/psx\"\nmount D \"/home/me/My Docs/game\"\nD:\ncd \\" +
           longDirectory(kLongestDosboxDirectory) + "\ncall demo.bat\n"},
  };
  for (const Case& c : cases) {
    // A fresh setup for each case keeps one case's change out of the next.
    DosboxSetup setup = demoSetup();
    c.change(setup);
    std::string text;
    std::string error;
    ASSERT_TRUE(dosboxConfiguration(setup, text, error)) << c.what << ": " << error;
    EXPECT_EQ(text, kHead + c.body) << c.what;
  }
}

TEST(DosboxConfiguration, WhatDosboxCannotBeGivenIsAnErrorThatNamesIt) {
  struct Case {
    void (*change)(DosboxSetup&);
    std::string error;
  };
  // File names follow stricter rules than mount paths, since the call and wmake lines carry them
  // without quotes: a blank, >, | or a byte beyond ASCII is refused. The batch file must also end
  // in .bat with its dot, so the bare name "bat" fails.
  const Case cases[] = {
      {[](DosboxSetup& s) { s.drives[1].hostRoot = "/home/me/say \"hi\""; },
       "DOSBox cannot mount drive D: (/home/me/say \"hi\"): its path has a double quote"},
      {[](DosboxSetup& s) { s.drives[0].hostRoot = "/home/me/tab\there"; },
       "DOSBox cannot mount drive C: (/home/me/tab\there): its path has a control character"},
      {[](DosboxSetup& s) { s.drives[0].hostRoot = "/home/me/new\nline"; },
       "DOSBox cannot mount drive C: (/home/me/new\nline): its path has a control character"},
      {[](DosboxSetup& s) { s.drives[0].hostRoot = "/" + std::string(kLongestDosboxMount, 'x'); },
       "DOSBox cannot mount drive C: (/" + std::string(kLongestDosboxMount, 'x') +
           "): its path is longer than 238 characters"},
      {[](DosboxSetup& s) {
         // The two drives before it are valid, yet a single drive that cannot be mounted refuses
         // the whole configuration.
         s.drives.push_back({26, "/opt/tools"});
       },
       "DOSBox cannot mount drive Z: (/opt/tools): DOSBox keeps Z: for its own programs"},
      {[](DosboxSetup& s) {
         // One character over the limit: 70 after "D:\", where the test above enters 69. The
         // drive, its colon and the first backslash are not counted.
         s.startDirectory = "D:\\" + longDirectory(kLongestDosboxDirectory + 1);
       },
       "DOSBox cannot enter the start directory D:\\" + longDirectory(kLongestDosboxDirectory + 1) +
           ": its path is longer than the 69 characters after the drive that DOSBox's cd takes; "
           "map a drive nearer to it"},
      {[](DosboxSetup& s) { s.batchFileName = "my build.bat"; },
       "the batch file name \"my build.bat\" cannot be given to DOS"},
      {[](DosboxSetup& s) { s.batchFileName = "build>x.bat"; },
       "the batch file name \"build>x.bat\" cannot be given to DOS"},
      {[](DosboxSetup& s) { s.batchFileName = "build.cmd"; },
       "the batch file build.cmd cannot be run by DOS: its name does not end in .bat"},
      {[](DosboxSetup& s) { s.batchFileName = "bat"; },
       "the batch file bat cannot be run by DOS: its name does not end in .bat"},
      {[](DosboxSetup& s) { s.makefileName = "game|x.mak"; },
       "the makefile name \"game|x.mak\" cannot be given to DOS"},
      {[](DosboxSetup& s) { s.makefileName = "caf\xc3\xa9.mak"; },
       "the makefile name \"caf\xc3\xa9.mak\" cannot be given to DOS"},
  };
  for (const Case& c : cases) {
    DosboxSetup setup = demoSetup();
    c.change(setup);
    // Starts out filled, so that the last check proves a refusal empties the text and leaves no
    // partial configuration behind.
    std::string text = "left over";
    std::string error;
    EXPECT_FALSE(dosboxConfiguration(setup, text, error)) << c.error;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(text, "");
  }
}

}  // namespace
