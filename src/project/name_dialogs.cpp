// The three name dialogs: project name, batch file name and makefile name.

#include "config/entry_names.h"
#include "config/project_name.h"
#include "config/settings.h"
#include "project/project_screens.h"
#include "screen/colour_text.h"
#include "screen/line_input.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

namespace {

constexpr int16_t kNameWidth = 19;

bool acceptsAnything(const char*) { return true; }

// A project name may be left empty (a save then asks for one), else it must be able to name
// the project's files.
bool acceptsProjectName(const char* name) {
  return *name == '\0' || projectNameFault(name) == nullptr;
}

// Opens the dialog box with its title, edits text in its field and closes the box again. A text
// that accepts refuses is not taken: a short low tone, and the field stays open with it.
void runNameDialog(const char* title, TextSpan text, bool (*accepts)(const char*)) {
  // Its own frame, whatever the window drawn last used.
  const DialogColours& c = palette().dialogs;
  textScreen.currentAttribute = c.window;
  windowState.frameStyle = FrameSingle;
  openWindow(20, 23, 40, 5, c.window, BoxFrameShadow);
  printAt(27, 24, "`%02x%s", c.title, title);
  FixedText<128> edited(text.c_str());
  for (;;) {
    if (editLine(28, 26, kNameWidth, c.field, edited) == Escape) break;
    if (accepts(edited.c_str())) {
      text.assign(edited.c_str());
      break;
    }
    tone(300, 10000);
  }
  hideCursor();
  closeWindow();
}

}  // namespace

void editProjectName() {
  runNameDialog("PROJECT NAME INPUT :", settings.projectname, acceptsProjectName);
  drawSettings();
}

void editMakefileName() {
  runNameDialog("MAKEFILE NAME INPUT :", settings.makefilename, acceptsAnything);
  drawSettings();
}

void editBatchName() {
  FixedText<128> copy(settings.batchfilename.c_str());
  runNameDialog("BATCH NAME INPUT :", copy, acceptsAnything);
  // The dialog sets a name but never removes one: an empty answer keeps the stored name.
  if (!copy.empty()) {
    FixedText<127> withExtension;
    // A name that would have to be cut to take its extension is not stored.
    if (replaceExtension(withExtension, copy.c_str(), "bat")) {
      settings.batchfilename = withExtension;
    }
  }
  drawSettings();
}
