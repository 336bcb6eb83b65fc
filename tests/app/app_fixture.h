#pragma once
// The whole tool on the emulated PC: a project in a temporary directory mounted as drive C:,
// start-up as the program runs it, and the main loop driven by a script of keys.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "browser/file_list.h"
#include "browser/list_panel.h"
#include "config/program_list_record.h"
#include "config/settings.h"
#include "host/bios_keys.h"
#include "platform/dos.h"
#include "support/emulated_pc.h"
#include "support/temp_dir.h"

class AppTest : public EmulatedPcTest {
 protected:
  // Mounts the drives (C: is the temporary directory unless the map says otherwise), makes the
  // host directory startIn current and runs start-up with the program in C:\BIN and arguments.
  ::testing::AssertionResult start(const std::string& startIn = "",
                                   const std::vector<std::string>& arguments = {},
                                   const std::string& driveMap = "") {
    std::string map = driveMap.empty() ? "C=" + dir_.path() : driveMap;
    std::string error;
    std::string current = startIn.empty() ? dir_.path() : dir_.pathOf(startIn);
    if (!dos::mountDrives(map.c_str(), current.c_str(), dir_.pathOf("BIN/TRELVAN").c_str(),
                          error)) {
      return ::testing::AssertionFailure() << error;
    }
    std::vector<const char*> argv = {programPath_.c_str()};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    startup(static_cast<int>(argv.size()), argv.data());
    return ::testing::AssertionSuccess();
  }

  void press(uint16_t biosKey) { display.queueKey(biosKey); }
  void alt(char key) { display.queueAltKey(key); }
  void type(const std::string& text) { display.queueText(text); }
  void pressTimes(uint16_t biosKey, int count) {
    for (int i = 0; i < count; ++i) press(biosKey);
  }

  // Runs check once, when the program first waits for a key with keysLeft keys still queued:
  // every key before them has been carried out by then.
  void whenKeysLeft(std::size_t keysLeft, std::function<void()> check) {
    checks_.push_back({keysLeft, std::move(check), false});
    display.setWaitObserver([this] { observeWait(); });
  }
  // The same, counting the keys queued so far: the check runs when all of them are done (and
  // before any key queued after this call).
  void thenCheck(std::function<void()> check) {
    pendingChecksAfter_.push_back({display.keysLeft(), std::move(check), false});
  }

  // Runs the main loop over the queued keys and then Alt+X, answered with Y when it asks
  // whether to leave without saving.
  void run() {
    for (PendingCheck& pending : pendingChecksAfter_) {
      whenKeysLeft(display.keysLeft() + 1 - pending.keysLeft, std::move(pending.check));
    }
    pendingChecksAfter_.clear();
    alt('x');
    answerLeaving_ = true;
    display.setWaitObserver([this] { observeWait(); });
    runMainLoop();
    answerLeaving_ = false;
    EXPECT_EQ(display.keysLeft(), 0u);
    for (const PendingCheck& pending : checks_) {
      EXPECT_TRUE(pending.done) << "a check with " << pending.keysLeft << " keys left never ran";
    }
    checks_.clear();
    display.setWaitObserver(nullptr);
  }

  std::string currentDirectory() {
    FixedText<260> path;
    dos::currentDirectory(path);
    return path.c_str();
  }
  std::string entry(int index) { return programList.entries[index].c_str(); }

  // Whether the question "Leave without saving ? (Y/N)" is on the screen.
  bool askedToLeave() const {
    for (int row = 0; row < display.rows(); ++row) {
      if (display.rowText(row).find("Leave without saving ? (Y/N)") != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  void observeWait() {
    for (PendingCheck& pending : checks_) {
      if (!pending.done && display.keysLeft() == pending.keysLeft) {
        pending.done = true;
        pending.check();
      }
    }
    if (answerLeaving_ && display.keysLeft() == 0 && askedToLeave()) {
      ++leaveQuestions_;
      display.queueText("y");
    }
  }

  struct PendingCheck {
    std::size_t keysLeft;
    std::function<void()> check;
    bool done;
  };
  std::vector<PendingCheck> checks_;
  std::vector<PendingCheck> pendingChecksAfter_;
  bool answerLeaving_ = false;
  int leaveQuestions_ = 0;  // times run() answered that question

  TempDir dir_;
  std::string programPath_ = "C:\\BIN\\TRELVAN";
};
