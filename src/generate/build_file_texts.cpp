#include "generate/build_file_texts.h"

#include "config/settings.h"
#include "generate/batch_file.h"
#include "generate/linker_file.h"
#include "generate/makefile_writer.h"
#include "generate/project_entries.h"

namespace {

bool build(BuildFileTexts& texts, const char* name, void (*fill)(TextOutput& output)) {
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
  ++texts.count;
  return true;
}

}  // namespace

bool buildFileTexts(BuildFileTexts& texts) {
  texts.count = 0;
  determineEntryKinds();
  FixedText<131> linkerFile;
  linkerFileName(linkerFile);
  return build(texts, settings.makefilename.c_str(), fillMakefile) &&
         build(texts, linkerFile.c_str(), writeLinkerFile) &&
         (settings.batchfilename.empty() ||
          build(texts, settings.batchfilename.c_str(), fillBatchFile));
}
