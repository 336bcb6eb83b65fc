#pragma once

#include <cstdint>

extern int16_t altSpecIndex;  // 0 to 4 for Alt+1 to Alt+5

void runMainLoop();
int16_t readCommand();
void findByFirstLetter(char letter);
void changeFocus();
