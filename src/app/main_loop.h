#pragma once
// The main loop: reads commands and carries them out until Exit.

void runMainLoop();
