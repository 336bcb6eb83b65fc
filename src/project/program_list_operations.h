#pragma once
// The Program List's operations, which keep the panel in step (program_list_operations.cpp), and
// how a file of the browser is named in the list (file_names.cpp).

#include <cstdint>

#include "platform/fixed_text.h"

// Where the tool was started, the project's place: its files enter the list by name alone.
struct StartPlace {
  int16_t startDrive = 0;  // 1 = A
  FixedText<260> startDirectory;
};
extern StartPlace startPlace;
void resetStartPlace();

// Returns false (and leaves destination empty) when the name does not fit an entry.
bool listName(TextSpan destination, const char* fileName);

int16_t findEntry(const char* name);
// Whether the File List's file (its row's name) is in the list, under the name it would enter by.
bool isPickedFile(const char* fileName);
void appendEntry(const char* fileName);
void insertAtTop(const char* name);
void moveToTop(const char* name);
void bringToTop(int16_t focusNumber);
void removeEntry(const char* name);
void clearList();
