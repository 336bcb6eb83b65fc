/*
 * Returns the whole program to its starting state by calling one reset for each module: the
 * machine first, then the DOS layer, then the application's modules. It keeps no state of its own
 * and works only through those calls.
 */
#include "support/program_state.h"

#include "app/key_reader.h"
#include "app/main_loop.h"
#include "app/mouse_reader.h"
#include "app/panel_focus.h"
#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/line_tokenizer.h"
#include "config/makefile_reader.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "dos_drives.h"
#include "dos_errors.h"
#include "dos_leftover_sweeps.h"
#include "dos_listing_cache.h"
#include "generate/entry_kinds.h"
#include "generate/include_index.h"
#include "generate/include_scanner.h"
#include "platform/pc_display.h"
#include "project/program_list_operations.h"
#include "save_screen/scan_progress.h"
#include "screen/mouse_input.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

// A module that gains state kept between calls needs its reset added here; otherwise a value left
// by one test or fuzz input reaches the next.
void resetProgramState() {
  pc::resetMachine();
  dos::resetDriveTable();
  dos::resetListingCache();
  dos::resetLeftoverSweeps();
  dos::resetLastError();

  resetTextScreen();
  resetWindows();
  resetSettings();
  resetProgramEntries();
  resetTokenizer();
  resetRefusedEntries();
  resetFileList();
  resetListPanels();
  resetPanelMarks();
  resetStartPlace();
  resetIncludeScanner();
  resetIncludeIndex();
  resetScanProgress();
  resetEntryKinds();
  resetKeyReader();
  resetMainLoop();
  resetPanelFocus();
  resetMouseReader();
  resetMouseInput();
}
