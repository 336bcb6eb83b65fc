/*
 * Makes sure the project has a name, lets saveBuildFiles do the writing, and turns its outcome
 * into tones or a failure message.
 */
#include "app/save_project.h"

#include "config/settings.h"
#include "generate/save_build_files.h"
#include "project/program_list_operations.h"
#include "project/project_screens.h"
#include "save_screen/save_dialogs.h"
#include "save_screen/screen_save_status.h"
#include "screen/tone.h"

SaveProjectResult saveProject() {
  if (settings.projectname.empty()) {
    tone(1200, 10000);
    editProjectName();
    // Still no name after the prompt: nothing is written, and the default result reports not saved
    // with the place unchanged.
    if (settings.projectname.empty()) return {};
  }
  ScreenSaveStatus status;
  SaveResult result =
      saveBuildFiles(startPlace.startDrive, startPlace.startDirectory.c_str(), status);
  switch (result.outcome) {
    case Saved:
      tone(800, 10000);
      tone(500, 10000);
      break;
    case Declined:
      break;
    default:
      showSaveFailure(result);
      break;
  }
  return {result.outcome == Saved, result.placeRestored};
}
