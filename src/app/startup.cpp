// Start-up and shut-down: where the program lies and was started, the settings, the makefile
// read back, and the 90-column screen.

#include "app/startup.h"

#include "browser/file_list.h"
#include "config/makefile_reader.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "project/program_list_operations.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr uint16_t kBiosColumns = 0x4A;  // word in the BIOS data area

}  // namespace

void loadProject(int count, const char* const* argument) {
  dos::makeAbsolute(count > 0 ? argument[0] : "", settingsState.executablePath);
  dos::currentDirectory(startPlace.startDirectory);
  startPlace.startDrive = dos::currentDrive();

  loadSettings();
  if (count > 1) {
    readMakefile(argument[1]);
  } else if (dos::fileExists("makefile")) {
    readMakefile("makefile");
  }
}

void startup(int count, const char* const* argument) {
  loadProject(count, argument);
  // Only the counts and the drive data: the rows are built when the main loop starts.
  fileListState.currentDirectoryInfo = countDirectory(fileListState.fileSpec.c_str());

  setupDisplay(4);
  widenTo90Columns();
  windowState.screenColumns =
      static_cast<int16_t>(pc::peekWord(pc::kBiosDataSegment, kBiosColumns));
}

void shutdown() { setupDisplay(1); }
