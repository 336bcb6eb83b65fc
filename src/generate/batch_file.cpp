/*
 * Writes the project's DOS batch file from the settings and stages it with the save. fillBatchFile
 * puts the sections in the order they run; the labels cmenu, debug and end join them, so a label
 * and its gotos must change together.
 */
#include "generate/batch_file.h"

#include "config/settings.h"
#include "generate/build_file.h"

static void writeBannerBox(TextOutput& output) {
  output.text("@echo off\n");
  output.text("echo  \xDA");
  // 20 bars span the caption's 18 characters and the blank on either side.
  output.repeat('\xC4', 20);
  output.text("\xBF\n");
  output.text("echo  \xB3 Now Making Project \xB3\n");
  output.text("echo  \xC0");
  output.repeat('\xC4', 20);
  output.text("\xD9\n");
}

static void writeBuildSteps(TextOutput& output) {
  bool gatherResults = settings.resultmake != 0;
  if (gatherResults) output.text("rem > result.lst\n");
  // print formats, so %%1 comes out as %1, the batch file's own argument; the loop written with
  // text below needs its %%f doubled in the file.
  output.print("wmake -f %s %%1 %%2 %%3 %%4 %%5 %%6\n", settings.makefilename.c_str());
  output.text("if not errorlevel 1 goto cmenu\n");
  if (gatherResults) {
    output.text("for %%f in (*.err) do type %%f >> result.lst\n");
    output.print("%s result.lst\n", settings.resultviewer.c_str());
  }
  output.text("goto end\n");
}

static void writeMenu(TextOutput& output) {
  output.text(":cmenu\n");
  output.text("echo ");
  output.repeat('\x16', 30);
  output.text("\n");
  output.text("choice /c:edq /n /t:q,3 Excute,Debug or Quit Program ?\n");
  // "if errorlevel" holds for that number or higher, so 3 (q, also taken after three seconds) is
  // tested before 2 (d); 1 (e) falls through to the run section.
  output.text("if errorlevel 3 goto end\n");
  output.text("if errorlevel 2 goto debug\n");
}

// The caption between two bars of half blocks, then the steps that start the program.
static void writeRunSection(TextOutput& output, const char* caption) {
  output.text("echo ");
  output.repeat('\xDC', 24);
  output.text("\n");
  output.text(caption);
  output.text("echo ");
  output.repeat('\xDF', 24);
  output.text("\n");
  output.text("resetps\n");
  output.text("call patchj\n");
  output.text("delay 1\n");
  output.print("run %s\n", settings.projectname.c_str());
}

void fillBatchFile(TextOutput& output) {
  writeBannerBox(output);
  writeBuildSteps(output);
  writeMenu(output);
  writeRunSection(output, "echo   EXCUTE THIS PROGRAM\n");
  output.text("goto end\n");
  output.text(":debug\n");
  writeRunSection(output, "echo    DEBUG THIS PROGRAM\n");
  output.text("testmess\n");
  output.text(":end\n");
}

int writeBatchFile(StagedFiles& staged, SaveStatus& status) {
  status.stepStarted(WritingBatchFile);
  int error = stageBuildFile(staged, settings.batchfilename.c_str(), fillBatchFile);
  // The step is marked finished on failure too; the caller learns of it from the returned error.
  status.stepFinished(WritingBatchFile);
  return error;
}
