#include "app/script_progress.h"

#include <cstdio>
#include <cstring>

#include "config/settings.h"
#include "generate/project_entries.h"
#include "platform/dos_handles.h"
#include "platform/letter_case.h"
#include "project/program_list.h"

namespace {

struct ProgressState {
  int columns = 0;  // of the terminal on stderr; 0: no line is drawn
  FixedText<128> source;
  int32_t done = -1;  // rules finished before the current one
  std::size_t shownLength = 0;
};

ProgressState progress;

int32_t sourceCount() {
  int32_t count = 0;
  for (int16_t i = 0; i < settings.programcount; ++i) count += isSourceKind(entryKinds[i]) ? 1 : 0;
  return count;
}

// Over the line shown before: back to its start, the text, blanks over what is left of it.
void drawLine(const std::string& text) {
  std::string line = "\r" + text;
  if (text.size() < progress.shownLength) line.append(progress.shownLength - text.size(), ' ');
  if (text.empty()) line += '\r';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  progress.shownLength = text.size();
}

void clearLine() {
  if (progress.shownLength > 0) drawLine("");
}

void showProgress(const ScanProgress& step) {
  if (progress.columns <= 0) return;
  bool nextRule = !(progress.source == step.sourceName);
  if (nextRule) {
    progress.source.assign(step.sourceName);
    ++progress.done;
  }
  if (!nextRule && progress.shownLength > 0) return;
  FixedText<128> shown;
  shown.assign(step.sourceName);
  upperCase(shown);
  drawLine(progressLineText(progress.done, sourceCount(), shown.c_str(), progress.columns));
}

bool warnAndSkip(const MissingInclude& missing) {
  FixedText<128> source;
  source.assign(missing.sourceName);
  upperCase(source);
  clearLine();  // the warning takes the line; the next step draws the progress again
  std::fprintf(stderr, "trelvan: %s: %s is not found; skipped\n", source.c_str(), missing.path);
  return true;
}

}  // namespace

std::string progressLineText(int32_t done, int32_t total, const char* source, int columns) {
  std::string text = "trelvan: " + std::to_string(done) + " of " + std::to_string(total) +
                     " sources done, now " + source;
  std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  if (text.size() > room) text.resize(room);
  return text;
}

void useScriptScanHooks() {
  progress = ProgressState();
  progress.columns = dos::consoleColumns(dos::kStandardError);
  scanHooks.skipMissingFile = warnAndSkip;
  scanHooks.showProgress = showProgress;
}

void endScriptScan() {
  clearLine();
  scanHooks = ScanHooks();
}
