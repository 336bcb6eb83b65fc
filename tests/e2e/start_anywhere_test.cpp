// Starting where C: cannot reach by DOS names, without a drive map, on a real terminal.

#include "e2e/e2e_fixture.h"

namespace {

using StartAnywhere = EndToEndTest;

TEST_F(StartAnywhere, AStartDirectoryWithABlankOnItsWayIsTheRootOfADriveOfItsOwn) {
  project_.write("My Docs/game/MAIN.C", "");
  project_.write("My Docs/game/SRC/GFX.CPP", "");
  withoutDriveMap();
  ASSERT_TRUE(launch({}, "My Docs/game"));
  // At a root: the Directory Box holds SRC and the drives, no "..".
  ASSERT_TRUE(showing({
      {2, 10, panelRow("MAIN", '.', "C"), 0x4F},
      {20, 40, panelRow("SRC", ' ', ""), 0x31},
      {20, 41, panelRow("[- A -]", ' ', ""), 0x17},
  }));
  keys({"M-n"});
  text("demo");
  keys({"Enter", "M-s"});
  ASSERT_TRUE(
      session_->waitUntil([&] { return project_.exists("My Docs/game/DEMO.lnk"); }, kDeadline));
  ASSERT_TRUE(leave());
  EXPECT_NE(project_.read("My Docs/game/makefile").find("PROJ   = DEMO\r\n"), std::string::npos);
}

}  // namespace
