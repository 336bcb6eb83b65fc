#include "browser/list_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/file_list.h"
#include "config/settings.h"
#include "platform/dos.h"
#include "project/program_list_operations.h"
#include "screen/text_screen.h"
#include "screen/windows.h"
#include "support/fresh_state.h"
#include "support/pc_probe.h"
#include "support/temp_dir.h"

namespace {

std::string cellText(int16_t column, int16_t row, int16_t width) {
  std::string text;
  for (int16_t i = 0; i < width; ++i) text += static_cast<char>(getCellChar(column + i, row));
  return text;
}

// The attribute of a run of cells, or -1 when they differ.
int runAttribute(int16_t column, int16_t row, int16_t width) {
  int attribute = getCellAttribute(column, row);
  for (int16_t i = 1; i < width; ++i) {
    if (getCellAttribute(column + i, row) != attribute) return -1;
  }
  return attribute;
}

// The track cells of a scroll bar as a picture: '#' thumb (0xDB in 0x70), '-' track (0xB1 in
// 0x07), '?' anything else.
std::string trackPicture(const ScrollBar& bar) {
  std::string picture;
  for (int16_t k = 0; k < bar.length; ++k) {
    int16_t row = static_cast<int16_t>(bar.row + 1 + k);
    uint8_t character = getCellChar(bar.column, row);
    uint8_t attribute = getCellAttribute(bar.column, row);
    if (character == 0xDB && attribute == 0x70) {
      picture += '#';
    } else if (character == 0xB1 && attribute == 0x07) {
      picture += '-';
    } else {
      picture += '?';
    }
  }
  return picture;
}

class ListPanelsTest : public FreshStateTest {
 protected:
  void SetUp() override {
    FreshStateTest::SetUp();
    setupDisplay(4);
    widenTo90Columns();
    windowState.screenColumns = 90;
    for (const char* name : {"MAIN.C", "UTIL.ASM", "MAKEFILE"}) dir_.write(name, "");
    dir_.makeDirectory("SRC");
    std::string error;
    ASSERT_TRUE(dos::mountDrives(("C=" + dir_.path()).c_str(), dir_.path().c_str(),
                                 dir_.pathOf("TRELVAN").c_str(), error))
        << error;
    fileListState.fileSpec.assign("*.*");
    ASSERT_EQ(refreshFileList(), 0);  // MAKEFILE, UTIL.ASM, MAIN.C; SRC and drives A to E
    startPlace.startDirectory.assign(fileListState.currentDirectoryInfo.currentDirectory.c_str());
    clearList();
    listPanelState.focus = 0;
    initPanels();
  }

  TempDir dir_;
};

TEST_F(ListPanelsTest, RowsSplitTheNameAndFillTheRestWithBlanks) {
  drawFileListPanel();
  EXPECT_EQ(cellText(2, 10, 14), " MAKEFILE     ");  // no '.': a blank separator
  EXPECT_EQ(cellText(2, 11, 14), " UTIL    .ASM ");
  EXPECT_EQ(cellText(2, 12, 14), " MAIN    .C   ");
  for (int16_t row = 13; row < 46; ++row) {
    ASSERT_EQ(cellText(2, row, 14), std::string(14, ' ')) << row;
    ASSERT_EQ(runAttribute(2, row, 14), 0x60) << row;  // empty rows of the focused panel
  }

  drawDirectoryBoxPanel();
  EXPECT_EQ(cellText(20, 40, 14), " SRC          ");
  EXPECT_EQ(cellText(20, 41, 14), " [- A -]      ");
  EXPECT_EQ(cellText(20, 45, 14), " [- E -]      ");

  appendEntry("MAKEFILE");
  appendEntry("MAIN.C");
  drawProgramListPanel();
  EXPECT_EQ(cellText(20, 10, 14), " MAKEFILE.    ");  // the Program List keeps its '.'
  EXPECT_EQ(cellText(20, 11, 14), " MAIN    .C   ");
  EXPECT_EQ(runAttribute(20, 12, 14), 0x17);
}

TEST_F(ListPanelsTest, DotDotShowsItsDotsInTheSeparatorAndExtensionColumns) {
  dir_.makeDirectory("SRC/DEEP");
  ASSERT_EQ(dos::changeDirectory("SRC"), 0);
  ASSERT_EQ(refreshFileList(), 0);
  initDirectoryBoxPanel();
  drawDirectoryBoxPanel();
  EXPECT_EQ(cellText(20, 40, 14), "         ..   ");
  EXPECT_EQ(cellText(20, 41, 14), " DEEP         ");
}

TEST_F(ListPanelsTest, ColoursFollowTheFocusAndTheCursor) {
  struct Case {
    int16_t focusNumber;
    uint8_t cursorRow;
    uint8_t otherRow;
    uint8_t emptyRow;
  };
  const Case cases[] = {{0, 0x4F, 0x60, 0x60}, {1, 0x31, 0x17, 0x17}, {2, 0x31, 0x17, 0x17}};
  listPanelState.fileList.cursor = 1;
  for (const Case& c : cases) {
    listPanelState.focus = c.focusNumber;
    drawFileListPanel();
    EXPECT_EQ(runAttribute(2, 11, 14), c.cursorRow) << "focus " << c.focusNumber;
    EXPECT_EQ(runAttribute(2, 10, 14), c.otherRow) << "focus " << c.focusNumber;
    EXPECT_EQ(runAttribute(2, 13, 14), c.emptyRow) << "focus " << c.focusNumber;
  }
}

TEST_F(ListPanelsTest, FramesTakeTheColoursOfTheFocus) {
  struct Corner {
    int16_t column, row;
  };
  const Corner corners[3] = {{1, 9}, {19, 9}, {19, 39}};
  const Corner bottoms[3] = {{16, 46}, {34, 36}, {34, 46}};
  for (int16_t focusNumber = 0; focusNumber < 3; ++focusNumber) {
    drawPanelFrames(focusNumber);
    for (int16_t panel = 0; panel < 3; ++panel) {
      uint8_t expected = panel == focusNumber ? 0x60 : 0x17;
      EXPECT_EQ(getCellAttribute(corners[panel].column, corners[panel].row), expected)
          << "focus " << focusNumber << " panel " << panel;
      EXPECT_EQ(getCellAttribute(bottoms[panel].column, bottoms[panel].row), expected)
          << "focus " << focusNumber << " panel " << panel;
    }
  }
  EXPECT_EQ(cellText(2, 9, 13), "File List    ");
  EXPECT_EQ(getCellAttribute(7, 9), 0x74);  // the hot-key letter
  EXPECT_EQ(cellText(20, 9, 13), "Program List ");
  EXPECT_EQ(cellText(20, 39, 13), "Directory Box");
  EXPECT_EQ(getCellChar(16, 11), 0x18);  // the scroll bars are drawn with the frames
  EXPECT_EQ(getCellChar(34, 44), 0x19);
}

TEST_F(ListPanelsTest, TheFocusedPanelsFrameIsTheRegionOfInterest) {
  const pc::Region frames[3] = {{1, 9, 16, 38}, {19, 9, 16, 28}, {19, 39, 16, 8}};
  for (int16_t focusNumber = 0; focusNumber < 3; ++focusNumber) {
    drawPanelFrames(focusNumber);
    EXPECT_EQ(pc::regionOfInterest(), frames[focusNumber]) << "focus " << focusNumber;
  }
}

TEST_F(ListPanelsTest, ScrollBarThumbByItemsTopAndLength) {
  struct Case {
    int16_t items, visible, top, length;
    const char* track;
  };
  const Case cases[] = {
      {0, 36, 0, 8, "--------"},   // an empty list: the track only
      {5, 0, 0, 8, "--------"},    // no visible rows
      {1, 36, 0, 8, "########"},   // one item fills the track
      {10, 36, 0, 8, "########"},  // fewer items than rows: the whole track
      {100, 36, 50, 32, "----------------############----"},  // position 16, size 12
      {100, 36, 64, 32, "--------------------############"},  // at the end
      {1000, 36, 0, 32, "##------------------------------"},  // at least two cells
      {20, 6, 14, 2, "-#"},
      {3, 6, 2, 2, "-#"},  // the size is cut at the end of the track
  };
  ListPanel panel;
  ScrollBar bar{40, 5, 0, &panel};
  for (const Case& c : cases) {
    panel.itemCount = c.items;
    panel.visibleRows = c.visible;
    panel.top = c.top;
    bar.length = c.length;
    drawScrollBar(bar);
    EXPECT_EQ(getCellChar(40, 5), 0x18);
    EXPECT_EQ(getCellAttribute(40, 5), 0x70);
    EXPECT_EQ(getCellChar(40, 5 + c.length + 1), 0x19);
    EXPECT_EQ(trackPicture(bar), c.track)
        << c.items << " items, top " << c.top << ", length " << c.length;
  }
}

TEST_F(ListPanelsTest, StepAndJumpMovesKeepTheCursorInView) {
  enum Move { Step, Jump };
  struct Case {
    Move move;
    int16_t items, visible, cursor, top;
    int32_t wanted;
    int16_t cursorAfter, topAfter;
  };
  const Case cases[] = {
      {Step, 100, 36, 35, 0, 36, 36, 1},  // down at the last visible row scrolls by one
      {Step, 100, 36, 1, 1, 0, 0, 0},     // up at the first visible row scrolls back
      {Step, 100, 36, 10, 0, 11, 11, 0},
      {Step, 100, 36, 0, 0, -1, 0, 0},     // below the first item
      {Step, 5, 36, 4, 0, 5, 4, 0},        // past the last item
      {Step, 0, 36, 0, 0, 1, 0, 0},        // an empty list
      {Step, 3, 26, -1, 0, 0, 0, 0},       // from no row onto the first
      {Jump, 100, 36, 0, 0, 60, 60, 60},   // the item becomes the first visible row
      {Jump, 100, 36, 0, 0, 90, 90, 64},   // the list is shown down to its last item
      {Jump, 100, 36, 0, 0, 150, 99, 64},  // beyond the end lands on the last
      {Jump, 100, 36, 50, 40, -5, 0, 0},   // below 0 lands on the first
      {Jump, 100, 36, 10, 5, 20, 20, 5},   // already visible: top stays
      {Jump, 20, 6, 0, 0, 10, 10, 10},     // a page in the Directory Box is 10 items
      {Jump, 20, 6, 10, 10, 20, 19, 14},
      {Jump, 5, 36, 0, 0, 10, 4, 0},
      {Jump, 0, 36, 0, 0, 20, 0, 0},
      // Beyond 16 bits: a page down near the end of the longest list lands on its last row.
      {Jump, 32767, 36, 32760, 32731, 32760 + 10, 32766, 32731},
      {Step, 32767, 36, 32766, 32731, 32766 + 1, 32766, 32731},
  };
  for (const Case& c : cases) {
    ListPanel& panel = listPanelState.fileList;
    panel.itemCount = c.items;
    panel.visibleRows = c.visible;
    panel.cursor = c.cursor;
    panel.top = c.top;
    panel.draw = nullptr;  // the moves alone
    if (c.move == Step) {
      stepMove(panel, c.wanted);
    } else {
      jumpMove(panel, c.wanted);
    }
    EXPECT_EQ(panel.cursor, c.cursorAfter)
        << (c.move == Step ? "step" : "jump") << " to " << c.wanted;
    EXPECT_EQ(panel.top, c.topAfter) << (c.move == Step ? "step" : "jump") << " to " << c.wanted;
  }
}

TEST_F(ListPanelsTest, AMoveRedrawsThePanel) {
  stepMove(listPanelState.fileList, 1);
  EXPECT_EQ(runAttribute(2, 11, 14), 0x4F);
  EXPECT_EQ(runAttribute(2, 10, 14), 0x60);
  jumpMove(listPanelState.fileList, 100);
  EXPECT_EQ(listPanelState.fileList.cursor, 2);
  EXPECT_EQ(runAttribute(2, 12, 14), 0x4F);
  EXPECT_EQ(runAttribute(2, 11, 14), 0x60);
}

TEST_F(ListPanelsTest, SetUpTakesTheItemCountsFromTheSources) {
  appendEntry("MAIN.C");
  listPanelState.fileList.cursor = 2;
  listPanelState.fileList.top = 1;
  initPanels();
  EXPECT_EQ(listPanelState.fileList.itemCount, 3);
  EXPECT_EQ(listPanelState.fileList.cursor, 0);
  EXPECT_EQ(listPanelState.fileList.top, 0);
  EXPECT_EQ(listPanelState.programList.itemCount, 1);
  EXPECT_EQ(listPanelState.directoryBox.itemCount, 1 + 5);
  for (ListPanel* panel : panels) {
    ASSERT_NE(panel->scrollBar, nullptr);
    EXPECT_EQ(panel->scrollBar->panel, panel);
    EXPECT_NE(panel->draw, nullptr);
  }

  // Without a block the two row lists are empty and draw as blank rows.
  releaseFileList();
  initFileListPanel();
  initDirectoryBoxPanel();
  EXPECT_EQ(listPanelState.fileList.itemCount, 0);
  EXPECT_EQ(listPanelState.directoryBox.itemCount, 0);
  drawFileListPanel();
  drawDirectoryBoxPanel();
  EXPECT_EQ(cellText(2, 10, 14), std::string(14, ' '));
  EXPECT_EQ(cellText(20, 40, 14), std::string(14, ' '));
  EXPECT_EQ(trackPicture(listPanelState.fileListBar), std::string(32, '-'));
}

}  // namespace
