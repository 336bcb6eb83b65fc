/*
 * Runs the save's fill functions one after another into strings held in texts. Entry kinds are
 * determined before any text is filled. The first text that fails ends the run, with its name and
 * reason left in texts.
 */
#include "generate/build_file_texts.h"

#include <functional>

#include "config/settings.h"
#include "generate/batch_file.h"
#include "generate/entry_kinds.h"
#include "generate/linker_file.h"
#include "generate/makefile_writer.h"

namespace {

bool build(BuildFileTexts& texts, const char* name,
           const std::function<void(TextOutput& output)>& fill) {
  BuildFileText& file = texts.files[texts.count];
  file.name.assign(name);
  file.bytes.clear();
  TextOutput output(file.bytes);
  fill(output);
  if (output.error() != dos::kOk) {
    texts.failedName.assign(name);
    texts.reason.assign(output.reason());
    return false;
  }
  // Counted only once complete, so a text that failed is never among the first count files.
  ++texts.count;
  return true;
}

}  // namespace

bool buildFileTexts(BuildFileTexts& texts, SaveStatus& status) {
  texts.count = 0;
  status.stepStarted(WritingProgramList);
  determineEntryKinds();
  FixedText<131> linkerFile;
  linkerFileName(linkerFile);
  // The && keeps the linker file from being built after a makefile that failed.
  bool built = build(texts, settings.makefilename.c_str(),
                     [&status](TextOutput& output) { fillMakefile(output, status); }) &&
               build(texts, linkerFile.c_str(), writeLinkerFile);
  // Reported on failure too, so a started step is also finished.
  status.stepFinished(WritingProgramList);
  if (!built || settings.batchfilename.empty()) return built;
  status.stepStarted(WritingBatchFile);
  built = build(texts, settings.batchfilename.c_str(), fillBatchFile);
  status.stepFinished(WritingBatchFile);
  return built;
}
