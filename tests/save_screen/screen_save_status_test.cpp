/*
 * Runs ScreenSaveStatus through one save step at a time and checks the window and caption it puts
 * up. The screen is copied before stepStarted, read again between the two calls and compared whole
 * after stepFinished, so the calls have to keep that order.
 */
#include "save_screen/screen_save_status.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/windows.h"
#include "support/save_fixture.h"

namespace {

using ScreenSaveStatusTest = SaveTest;

TEST_F(ScreenSaveStatusTest, EachStepShowsItsCaptionInTheProgressWindowThenRestoresTheScreen) {
  struct Case {
    SaveStep step;
    int column;  // of the caption on row 25
    const char* caption;
    int attribute;
  };
  const Case cases[] = {
      {WritingProgramList, 25, "<PROCESS PROGRAM LIST>", 0x70},
      {WritingBatchFile, 33, "Now Making Batch File!!", 0x74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ScreenSaveStatus status;
    ScreenCells before = screen();
    windowState.frameStyle = FrameDouble;  // as a prompt leaves it
    status.stepStarted(c.step);
    ScreenCells during = screen();
    EXPECT_EQ(windowState.windowStack.count, 1);
    // A cell holds its character in the low byte and its attribute in the high byte; column 20 of
    // row 23 is cell 2090.
    EXPECT_EQ(during[23 * 90 + 20] & 0xFF, 0xDA);  // single
    std::string caption = c.caption;
    EXPECT_EQ(rowText(during, 25).substr(static_cast<std::size_t>(c.column), caption.size()),
              caption);
    EXPECT_EQ(during[static_cast<std::size_t>(25 * 90 + c.column)] >> 8, c.attribute);
    status.stepFinished(c.step);
    EXPECT_EQ(windowState.windowStack.count, 0);
    EXPECT_EQ(screen(), before);
  }
}

}  // namespace
