#include "generate/build_file.h"

#include "platform/pc.h"
#include "screen/color_text.h"
#include "screen/text_screen.h"
#include "screen/tone.h"
#include "screen/windows.h"

int writeBuildFile(const char* path, void (*fill)(TextOutput& output), FixedText<128>& failure) {
  dos::File file;
  int error = dos::createText(path, file);
  if (error != dos::kOk) {
    failure.assign(dos::lastErrorText());
    return error;
  }
  TextOutput output(file);
  fill(output);
  // A close after a failed write throws the new text away and keeps the old file.
  int closed = dos::close(file);
  if (output.error() != dos::kOk) {
    failure.assign(output.reason());
    return output.error();
  }
  if (closed != dos::kOk) failure.assign(dos::lastErrorText());
  return closed;
}

bool openProgressWindow() {
  currentAttribute = 0x70;
  return openWindow(20, 23, 50, 5, 0x70, BoxFrameShadow) == 0;
}

static void waitForKey() {
  pc::Registers registers;
  registers.ax = 0x0000;  // read a key, waiting for one
  pc::keyboardInterrupt(registers);
}

int reportSaveFailure(const char* path, const char* reason) {
  currentAttribute = 0x70;
  bool shown = openWindow(15, 22, 60, 7, 0x70, BoxFrameShadow) == 0;
  if (shown) {
    // Cut to the window's inner width, so that nothing is drawn outside what it restores.
    printAt(18, 23, "`74<SAVE FAILED>");
    printAt(18, 24, "`70Could not write %.39s", path[0] != '\0' ? path : "(no name)");
    printAt(18, 25, "`70%.55s", reason);
    printAt(18, 27, "`70Press any key.");
  }
  tone(300, 10000);
  if (shown) {
    waitForKey();
    closeWindow();
  }
  return 1;
}
