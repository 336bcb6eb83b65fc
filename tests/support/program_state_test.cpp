// The reset of the program reaches every module's state that others read: each is changed, then
// found at its initial value after resetProgramState.

#include "support/program_state.h"

#include <gtest/gtest.h>

#include "app/key_reader.h"
#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "config/line_tokenizer.h"
#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "dos_leftover_sweeps.h"
#include "generate/entry_kinds.h"
#include "generate/include_index.h"
#include "generate/include_scanner.h"
#include "project/program_list_operations.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

// One piece of module state to check. The lambdas in the table capture nothing, which is what lets
// them convert to these plain function pointers, so a case can reach globals but no locals of the
// test.
struct StateCase {
  const char* what;
  void (*change)();
  // Compares with a starting value spelt out in the case, so a module's changed starting value has
  // to be changed here too.
  bool (*isInitial)();
};

// Each change must set a value other than the initial one. Otherwise isInitial would hold even if
// the module's reset were not called, and the case would prove nothing.
const StateCase kCases[] = {
    {"the key reader's preset", [] { keyReaderState.altSpecIndex = 3; },
     [] { return keyReaderState.altSpecIndex == 0; }},
    {"the list panels' focus and cursor",
     [] {
       // Changes the focus and one field in each of two nested parts, so a reset that puts back
       // the focus but forgets the cursor or the bar is caught.
       listPanelState.focus = DirectoryBoxPanel;
       listPanelState.programList.cursor = 7;
       listPanelState.fileListBar.length = 9;
     },
     [] {
       return listPanelState.focus == FileListPanel && listPanelState.programList.cursor == 0 &&
              listPanelState.fileListBar.length == 0;
     }},
    {"the file list's spec", [] { fileListState.fileSpec.assign("*.h"); },
     [] { return fileListState.fileSpec == kDefaultFileSpec; }},
    {"the start place",
     [] {
       startPlace.startDrive = 3;
       startPlace.startDirectory.assign("C:\\GAME");
     },
     [] { return startPlace.startDrive == 0 && startPlace.startDirectory.empty(); }},
    {"the settings record", [] { settings.projectname.assign("demo"); },
     [] { return settings.projectname.empty(); }},
    {"the settings' paths and banner",
     [] {
       settingsState.executablePath.assign("C:\\TRELVAN");
       settingsState.configFileFound.assign("C:\\TRPSX.INI");
       // Both the text and the count are changed: a reset that only set the count to 0 would leave
       // "line" behind, and the check looks for that.
       settingsState.banner.lines[0].assign("line");
       settingsState.banner.count = 1;
     },
     [] {
       return settingsState.executablePath.empty() && settingsState.configFileFound.empty() &&
              settingsState.banner.lines[0].empty() && settingsState.banner.count == 0;
     }},
    {"the Program List", [] { programList.entries[0].assign("A.C"); },
     [] { return programList.entries[0].empty(); }},
    {"the entries' kinds", [] { entryKinds[0] = KindLib; }, [] { return entryKinds[0] == KindC; }},
    {"the entries left out", [] { refusedEntries.count = 2; },
     [] { return refusedEntries.count == 0; }},
    {"the tokenizer", [] { tokenizer.cursor = 5; }, [] { return tokenizer.cursor == 0; }},
    {"the include scan", [] { scanState.directoriesNumber = 4; },
     [] { return scanState.directoriesNumber == -1; }},
    {"the include index's serials", [] { IncludeIndex first; },
     [] { return IncludeIndex().serial() == 1; }},
    {"the windows' frame style", [] { windowState.frameStyle = FrameSolid; },
     [] { return windowState.frameStyle == FrameDouble; }},
    {"the leftover sweeps' clean targets",
     [] { dos::leftoverSweeps().cleanTargets["/proj/makefile"] = host::DirectoryStamp{}; },
     [] { return dos::leftoverSweeps().cleanTargets.empty(); }},
    {"the text screen's attribute", [] { textScreen.currentAttribute = 0x1F; },
     [] { return textScreen.currentAttribute == 0x70; }},
};

TEST(ProgramState, TheResetPutsEveryModuleStateBack) {
  for (const StateCase& c : kCases) {
    // This reset gives the case a known start whatever the case before it left; the one after the
    // change is the one under test.
    resetProgramState();
    c.change();
    resetProgramState();
    // EXPECT rather than ASSERT, so that one module's failure does not hide those of the cases
    // after it.
    EXPECT_TRUE(c.isInitial()) << c.what;
  }
  // A check can touch state too (the one for the serials builds an IncludeIndex), so everything is
  // put back once more for the next test in this process.
  resetProgramState();
}

}  // namespace
