#include "app/save_project.h"

#include "config/settings.h"
#include "generate/save_build_files.h"
#include "generate/save_dialogs.h"
#include "project/program_list.h"
#include "project/project_screens.h"
#include "screen/tone.h"

SaveProjectResult saveProject() {
  if (settings.projectname.empty()) {
    tone(1200, 10000);
    editProjectName();
    if (settings.projectname.empty()) return {};
  }
  SaveResult result = saveBuildFiles(startDrive, startDirectory.c_str(), askReplaceMakefile);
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
