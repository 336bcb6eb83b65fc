// The three name dialogs: project name, batch file name and makefile name.

#include "config/entry_names.h"
#include "config/settings.h"
#include "project/project_screens.h"
#include "screen/color_text.h"
#include "screen/line_input.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr int16_t kNameWidth = 19;

// Opens the dialog box with its title, edits text in its field and closes the box again.
void runNameDialog(const char* title, TextSpan text) {
  // Its own frame, whatever the window drawn last used.
  const DialogColours& c = palette().dialogs;
  currentAttribute = c.window;
  frameStyle = FrameSingle;
  openWindow(20, 23, 40, 5, c.window, BoxFrameShadow);
  printAt(27, 24, "`%02x%s", c.title, title);
  editLine(28, 26, kNameWidth, c.field, text);
  hideCursor();
  closeWindow();
}

}  // namespace

void editProjectName() {
  runNameDialog("PROJECT NAME INPUT :", settings.projectname);
  drawSettings();
}

void editMakefileName() {
  runNameDialog("MAKEFILE NAME INPUT :", settings.makefilename);
  drawSettings();
}

void editBatchName() {
  FixedText<128> copy(settings.batchfilename.c_str());
  runNameDialog("BATCH NAME INPUT :", copy);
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
