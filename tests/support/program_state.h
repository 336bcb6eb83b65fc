#pragma once
// The one place that puts everything the program keeps between calls back to how it is before
// start-up. Apart from the tests' fixture (fresh_state.h), so that the fuzz programs can start
// each input from it without GoogleTest.

// The PC at power-on (no display attached is changed), DOS with no drive mounted, and every
// module of the application at its initial values.
void resetProgramState();
