#pragma once
// The line above the panels that says where the user is: the drive and directory listed (and how
// many of its host entries are not listed, their names being no DOS names), or the full DOS name
// of the Program List's highlighted entry. Its texts are worked out here; the main screen draws
// them (project_screens.cpp).

#include <cstdint>

#include "platform/fixed_text.h"

// The cells of the line, from column 1 up to the settings box's right edge.
constexpr int16_t kLocationCells = 87;

struct LocationFacts {
  int16_t focus = 0;                // a PanelNumber
  const char* directory = "";       // the directory listed: "D:\ENGINE"
  int32_t nonDosNames = 0;          // its host entries not listed for their names
  const char* entry = nullptr;      // the Program List's highlighted entry; nullptr: none
  const char* startDirectory = "";  // where an entry without a drive lies: "C:\GAME"
};

// Each text is drawn with a blank on either side, the note one cell after the place.
struct LocationText {
  FixedText<kLocationCells + 1> place;  // cut at its start with "..." to fit
  FixedText<24> note;                   // "3 not DOS names"; empty when there is none to give
};

// The texts for a line of cells (at most kLocationCells) as the focus shows it.
LocationText locationText(const LocationFacts& facts, int16_t cells);
