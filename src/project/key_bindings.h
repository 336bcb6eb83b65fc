#pragma once
// The main screen's keys: one table of each key by name, the command it gives, and how the help
// line and the man page's key list name it.

#include <cstddef>
#include <cstdint>

#include "platform/fixed_text.h"
#include "project/command_code.h"

// A key as the BIOS reads it: its scan code, and whether Alt is held. A key without Alt is
// known by its scan code alone, whatever the character and the shift keys: the keypad's keys
// with Num Lock act as the cursor keys, Shift+Tab and Alt+Tab as Tab.
struct Key {
  uint8_t scanCode;
  bool alt;
};

namespace key {

constexpr Key Esc{0x01, false};
constexpr Key Tab{0x0F, false};
constexpr Key Enter{0x1C, false};
constexpr Key F10{0x44, false};
constexpr Key Home{0x47, false};
constexpr Key Up{0x48, false};
constexpr Key PgUp{0x49, false};
constexpr Key End{0x4F, false};
constexpr Key Down{0x50, false};
constexpr Key PgDn{0x51, false};

// Alt with a letter gives the letter key's own scan code.
constexpr Key AltT{0x14, true};
constexpr Key AltI{0x17, true};
constexpr Key AltP{0x19, true};
constexpr Key AltA{0x1E, true};
constexpr Key AltS{0x1F, true};
constexpr Key AltD{0x20, true};
constexpr Key AltF{0x21, true};
constexpr Key AltL{0x26, true};
constexpr Key AltX{0x2D, true};
constexpr Key AltC{0x2E, true};
constexpr Key AltB{0x30, true};
constexpr Key AltN{0x31, true};
constexpr Key AltM{0x32, true};

// Alt with a digit of the top row has a scan code of its own: 0x78 for 1, one apart up to 9.
constexpr Key Alt1{0x78, true};
constexpr Key Alt2{0x79, true};
constexpr Key Alt3{0x7A, true};
constexpr Key Alt4{0x7B, true};
constexpr Key Alt5{0x7C, true};

}  // namespace key

// Taken before the PC sees them: Ctrl with a cursor key (Ctrl+Up, Ctrl+Down, Ctrl+Left,
// Ctrl+Right) pans the terminal's view onto a screen larger than the terminal. Bind none of
// them here; the README, the man page and --help name them as the view's keys.
struct KeyBinding {
  Key key;
  int16_t command;       // a CommandCode
  const char* name;      // as the man page's key list writes it: "Alt+S", "PgDn"
  const char* helpText;  // its entry on the help line ("TAB:Select"), or nullptr
  bool listed;           // in the man page's key list (keys without an action are not)
};

extern const KeyBinding kKeyBindings[];
extern const std::size_t kKeyBindingCount;

// The binding of this scan code, read with Alt held or not; nullptr when it has none.
const KeyBinding* bindingOf(uint8_t scanCode, bool alt);

// The help line: "[TEXT] " for each binding with a help text, in the table's order, then the
// hint that the red letters are Alt keys.
FixedText<91> helpLine();
// Where command's "[TEXT]" stands on the help line (first column and cells); false when the
// help line does not show it.
bool helpLineSpan(int16_t command, int16_t& column, int16_t& cells);
