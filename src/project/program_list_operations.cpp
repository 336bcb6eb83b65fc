// The Program List: entries in list order, the per-kind counters and the panel's item count and
// cursor kept in step with them. Nothing here draws.

#include "project/program_list_operations.h"

#include <algorithm>
#include <cstring>

#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "browser/list_panels.h"
#include "config/file_kinds.h"
#include "config/program_list_record.h"
#include "config/settings.h"

namespace {

using Entry = FixedText<127>;

bool fitsEntry(const char* name) { return std::strlen(name) <= Entry::kCapacity; }

void countChanged() { listPanelState.programList.itemCount = settings.programcount; }

// Stores name (known to fit) as entry index; the slot must be free.
void storeEntry(int16_t index, const char* name) {
  programList.entries[index].assign(name);
  ++settings.kindcount[fileKindOf(programList.entries[index].c_str())];
  ++settings.programcount;
  countChanged();
  // A clear keeps the panel's scroll position; entries added after it must not all lie above
  // the first visible row.
  ListPanel& panel = listPanelState.programList;
  if (panel.top > 0 && panel.top >= settings.programcount) {
    panel.top = static_cast<int16_t>(std::max(0, settings.programcount - panel.visibleRows));
  }
}

}  // namespace

int16_t findEntry(const char* name) {
  for (int16_t index = static_cast<int16_t>(settings.programcount - 1); index >= 0; --index) {
    if (programList.entries[index] == name) return index;
  }
  return -1;
}

void appendEntry(const char* fileName) {
  if (settings.programcount >= kProgramListSize) return;
  Entry name;
  if (!listName(name, fileName)) return;
  storeEntry(settings.programcount, name.c_str());
}

void insertAtTop(const char* name) {
  if (settings.programcount >= kProgramListSize || !fitsEntry(name)) return;
  Entry copy(name);  // name may be one of the entries about to move
  for (int16_t index = settings.programcount; index > 0; --index) {
    programList.entries[index] = programList.entries[index - 1];
  }
  storeEntry(0, copy.c_str());
}

void moveToTop(const char* name) {
  const int16_t found = findEntry(name);
  if (found < 0) return;
  ListPanel& panel = listPanelState.programList;
  const int16_t cursor = panel.cursor;
  const int16_t top = panel.top;
  Entry copy(name);  // the entry it came from moves
  removeEntry(copy.c_str());
  insertAtTop(copy.c_str());
  // The removal steps the cursor back when it stood on the last entry; a move takes nothing
  // away, so the cursor stays, and on the last (or only) entry it goes to the top with it.
  panel.cursor = cursor;
  panel.top = top;
  if (found == cursor && cursor == settings.programcount - 1) {
    panel.cursor = 0;
    panel.top = 0;
  }
  placeCursor(panel);
}

void bringToTop(int16_t focusNumber) {
  if (settings.programcount >= kProgramListSize) return;
  if (focusNumber == FileListPanel) {
    const FileEntry* row = fileRow(listPanelState.fileList.cursor);
    Entry name;
    if (row == nullptr || !listName(name, row->name.c_str())) return;
    if (findEntry(name.c_str()) < 0) {
      insertAtTop(name.c_str());
    } else {
      moveToTop(name.c_str());
    }
  } else if (focusNumber == ProgramListPanel) {
    int16_t cursor = listPanelState.programList.cursor;
    if (cursor < 0 || cursor >= settings.programcount) return;
    moveToTop(programList.entries[cursor].c_str());
  }
}

void removeEntry(const char* name) {
  int16_t found = settings.programcount > 0 ? findEntry(name) : -1;
  if (found < 0) return;
  --settings.kindcount[fileKindOf(programList.entries[found].c_str())];
  int16_t last = static_cast<int16_t>(settings.programcount - 1);
  for (int16_t index = found; index < last; ++index) {
    programList.entries[index] = programList.entries[index + 1];
  }
  programList.entries[last] = Entry();
  settings.programcount = last;
  countChanged();

  ListPanel& panel = listPanelState.programList;
  if (panel.cursor == settings.programcount) {
    --panel.cursor;
    if (panel.top > 0) --panel.top;
    placeCursor(panel);
  }
}

void clearList() {
  for (Entry& entry : programList.entries) entry = Entry();
  settings.programcount = 0;
  for (int16_t& counter : settings.kindcount) counter = 0;
  ListPanel& panel = listPanelState.programList;
  panel.itemCount = 0;
  panel.cursor = -1;
  placeCursor(panel, 1);  // on the row above the first: no row is marked
}
