#pragma once
// The main loop: reads commands and carries them out until Exit.

void runMainLoop();
// As before the first run: no project read yet.
void resetMainLoop();
