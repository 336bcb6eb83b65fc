#pragma once
// A project directory for the writers: a temporary directory mounted as drive C: and current,
// the settings' defaults, an empty program list, a blank screen, and keys from a script.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fresh_state.h"
#include "support/headless_display.h"
#include "support/temp_dir.h"

// Every cell of the 90 by 50 screen: character in the low byte, attribute in the high byte.
using ScreenCells = std::vector<uint16_t>;

// A headless display that also hears the pitch of every tone (from the timer's divisor when the
// speaker starts) and keeps the screen at every wait for a key.
class ListeningDisplay : public host::HeadlessDisplay {
 public:
  ListeningDisplay();
  void bell() override;

  std::vector<int> tones;  // hertz
  std::vector<ScreenCells> screensAtKeys;
};

class SaveTest : public FreshStateTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void setProgramList(const std::vector<std::string>& names);
  void copyDemoProject();
  std::string read(const std::string& name) const { return project.read(name); }
  void write(const std::string& name, const std::string& text) const { project.write(name, text); }

  // Keys that the next waits for a key get, in order, given as their characters.
  void pressKeys(const std::string& keys) { display.queueText(keys); }
  int keysLeft() const { return static_cast<int>(display.keysLeft()); }
  const std::vector<int>& tonesHeard() const { return display.tones; }
  // The screen as it was at each wait for a key, in order.
  const std::vector<ScreenCells>& screensAtKeys() const { return display.screensAtKeys; }

  TempDir project;
  ListeningDisplay display;
};

ScreenCells screen();

// One row of a screen as text, without its attributes.
std::string rowText(const ScreenCells& cells, int row);
