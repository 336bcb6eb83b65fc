#pragma once
// The values that live for the whole run and that several parts read.

#include <cstdint>

#include "platform/fixed_text.h"

struct AppState {
  FixedText<260> executablePath;
  int16_t startDrive = 0;  // 1 = A
  FixedText<260> startDirectory;
  int16_t screenColumns = 0;
  FixedText<70> fileSpec;
};

constexpr const char* kDefaultFileSpec = "*.c;*.cpp;*.asm;*.lib";

extern AppState appState;
