#pragma once
// Each screen's colours by name, in one palette: every attribute the tool draws with comes from
// here, so that a screen's colours change in one place. An attribute is the text buffer's: the
// background in the high four bits, the foreground in the low four (0x74: red on light grey).

#include <cstdint>

// The main screen around the list panels.
struct MainScreenColours {
  uint8_t titleBar = 0x07;      // the solid rows at the top
  uint8_t title = 0x75;         // the program's name on them
  uint8_t background = 0x0F;    // the shaded ground and the arrow on it
  uint8_t box = 0x17;           // the boxes, their frames and text, the presets' row
  uint8_t boxHotKey = 0x14;     // a red letter in a box: an Alt key
  uint8_t boxHighlight = 0x1F;  // the build mode in force, the total of the summary
  uint8_t presetNumber = 0x12;  // the number of each file-spec preset
  uint8_t caption = 0x70;       // the buttons' text, the file-spec label, the summary's caption
  uint8_t captionHotKey = 0x74;
  uint8_t fileSpecBox = 0x0F;    // inside the file-spec bar's frame
  uint8_t fileSpecField = 0x70;  // the file spec shown and edited
  uint8_t helpLine = 0x70;
  uint8_t location = 0x70;      // the line above the panels: the place or the entry
  uint8_t locationNote = 0x4F;  // on it, the count of names that are not listed
};

// The three list panels.
struct PanelColours {
  // By (cursor row ? 1 : 0) + (focused ? 2 : 0); the first of a focus also colours the empty
  // rows and the frame.
  uint8_t rows[4] = {0x17, 0x31, 0x60, 0x4F};
  // The same for a File List row whose file is in the Program List: picked files stand out, as
  // a file manager marks the files selected.
  uint8_t markedRows[4] = {0x1E, 0x3E, 0x6F, 0x4E};
  uint8_t caption = 0x70;
  uint8_t captionHotKey = 0x74;
  uint8_t arrows = 0x70;  // of the scroll bar
  uint8_t thumb = 0x70;
  uint8_t track = 0x07;
};

// The about box and the name dialogs.
struct DialogColours {
  uint8_t window = 0x70;  // frame, ground and plain text
  uint8_t title = 0x7F;   // of a name dialog
  uint8_t field = 0x0F;   // a name dialog's input field
  uint8_t aboutTitle = 0x71;
  uint8_t aboutHeading = 0x75;
};

// A line input's proposed text, until the first key replaces or keeps it.
struct LineInputColours {
  uint8_t proposed = 0x0F;
};

// The questions asked during a save (an include file not found, a makefile to be replaced) and
// before work is lost (leaving a changed project, clearing the list).
struct PromptColours {
  uint8_t frame = 0x70;
  uint8_t ground = 0x73;
  uint8_t text = 0x70;
  uint8_t name = 0x17;  // the file asked about
};

// The progress window of a save and the row of the include scan in it.
struct ProgressColours {
  uint8_t window = 0x70;  // frame, ground and the makefile's caption
  uint8_t batchCaption = 0x74;
  uint8_t scanRow = 0x74;
};

// The window of a failed save.
struct SaveWindowColours {
  uint8_t window = 0x70;  // frame, ground and text
  uint8_t heading = 0x74;
};

struct Palette {
  MainScreenColours mainScreen;
  PanelColours panels;
  DialogColours dialogs;
  LineInputColours lineInput;
  PromptColours prompts;
  ProgressColours progress;
  SaveWindowColours saveWindows;
};

// The palette every screen draws in: the colours, or on a monochrome display (as the video
// BIOS reports it) their monochrome counterparts.
const Palette& palette();
