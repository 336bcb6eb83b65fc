// The about box: shown over whatever is on the screen until a key is pressed or a click.

#include "project/project_screens.h"
#include "screen/colour_text.h"
#include "screen/key_wait.h"
#include "screen/palettes.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

// Opens a double-framed window over the current screen, prints the text, waits for one key or
// click and closes the window again; the cursor stays hidden on return.
void showAbout() {
  hideCursor();
  const DialogColours& c = palette().dialogs;
  textScreen.currentAttribute = c.window;
  windowState.frameStyle = FrameDouble;
  openWindow(14, 15, 56, 18, c.window, BoxFrameShadow);
  printAt(16, 17, "`%02xTRELVAN Ver 1.4 by the TRELVAN team", c.aboutTitle);
  printAt(16, 19, "`%02xThank You for using TR !!", c.window);
  printAt(16, 21, "`%02xSpecial Thanks To", c.aboutHeading);
  printAt(16, 23, "everyone who tried the tool on their PSX projects");
  printAt(16, 24, "and sent in the makefiles that it got wrong.");
  printAt(16, 26, "Writes the makefile, linker file and batch file.");
  // The longest line: 50 cells from column 16. The window covers columns 14 to 69, so a line has
  // room for 53 before the frame.
  printAt(16, 28, "TAB moves between the lists, ENTER adds or removes");
  printAt(16, 29, "a file, ALT with a red letter runs its command.");
  printAt(16, 30, "Press any key to go back.");
  waitForKeyOrClick();
  closeWindow();
}
