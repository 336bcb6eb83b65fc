#pragma once
// The main loop: reads commands and carries them out until Exit.

void runMainLoop();
void changeFocus();
// The panel that the loop last moved in back to the file list.
void resetMainLoop();
