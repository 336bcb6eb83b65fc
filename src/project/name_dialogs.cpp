// The three name dialogs: project name, batch file name and makefile name.

#include "config/settings.h"
#include "project/program_list.h"
#include "project/project_screens.h"
#include "screen/color_text.h"
#include "screen/line_input.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr int16_t kNameWidth = 19;

// Opens the dialog box with its title, edits text in its field and closes the box again.
void runNameDialog(const char* title, TextSpan text) {
  // Its own frame, whatever the window drawn last used.
  currentAttribute = 0x70;
  frameStyle = FrameSingle;
  openWindow(20, 23, 40, 5, 0x70, BoxFrameShadow);
  printColourText(27, 24, title);
  editLine(28, 26, kNameWidth, 0x0F, text);
  hideCursor();
  closeWindow();
}

}  // namespace

void editProjectName() {
  runNameDialog("`7fPROJECT NAME INPUT :", settings.projectname);
  drawSettings();
}

void editMakefileName() {
  runNameDialog("`7fMAKEFILE NAME INPUT :", settings.makefilename);
  drawSettings();
}

void editBatchName() {
  FixedText<128> copy(settings.batchfilename.c_str());
  runNameDialog("`7fBATCH NAME INPUT :", copy);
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
