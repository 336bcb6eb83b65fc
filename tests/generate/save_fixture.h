#pragma once
// A project directory for the writers: a temporary directory mounted as drive C: and current,
// the settings' defaults, an empty program list, a blank screen, and keys from a script.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

struct ToneHeard {
  int frequency;
  int duration;
  bool operator==(const ToneHeard& other) const {
    return frequency == other.frequency && duration == other.duration;
  }
};

// Every cell of the 90 by 50 screen: character in the low byte, attribute in the high byte.
using ScreenCells = std::vector<uint16_t>;

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void setProgramList(const std::vector<std::string>& names);
  void copyDemoProject();
  std::string read(const std::string& name) const { return project.read(name); }
  void write(const std::string& name, const std::string& text) const { project.write(name, text); }

  // Keys that the next waits for a key get, in order, given as their characters.
  void pressKeys(const std::string& keys);
  int keysLeft() const;
  std::vector<ToneHeard> tonesHeard() const;
  ScreenCells screen() const;
  // The screen as it was at each wait for a key, in order.
  const std::vector<ScreenCells>& screensAtKeys() const;

  TempDir project;

 private:
  void startMachine();
  void stopMachine();
};

std::string goldenFile(const std::string& name);
// One row of a screen as text, without its attributes.
std::string rowText(const ScreenCells& cells, int row);
