/*
 * Answers a save's questions without a user and reports the scan on stderr. showScanProgress
 * counts a source whenever the name changes and draws through drawLine, which remembers the length
 * shown so that the next line or clearLine can blank it out.
 */
#include "app/script_progress.h"

#include <cstdio>
#include <cstring>

#include "config/settings.h"
#include "generate/entry_kinds.h"
#include "platform/dos_handles.h"
#include "platform/letter_case.h"

namespace {

int32_t sourceCount() {
  int32_t count = 0;
  for (int16_t i = 0; i < settings.programcount; ++i) count += isSourceKind(entryKinds[i]) ? 1 : 0;
  return count;
}

}  // namespace

std::string progressLineText(int32_t done, int32_t total, const char* source, int columns) {
  std::string text = "trelvan: " + std::to_string(done) + " of " + std::to_string(total) +
                     " sources done, now " + source;
  // One column stays free so that the cursor does not wrap: 80 columns leave room for 79
  // characters.
  std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
  if (text.size() > room) text.resize(room);
  return text;
}

ScriptSaveStatus::ScriptSaveStatus(bool force)
    : force_(force), columns_(dos::consoleColumns(dos::kStandardError)) {}

bool ScriptSaveStatus::mayReplaceMakefile(const char*) { return force_; }

void ScriptSaveStatus::stepStarted(SaveStep) {}

void ScriptSaveStatus::stepFinished(SaveStep) { clearLine(); }

// Over the line shown before: back to its start, the text, blanks over what is left of it.
void ScriptSaveStatus::drawLine(const std::string& text) {
  std::string line = "\r" + text;
  if (text.size() < shownLength_) line.append(shownLength_ - text.size(), ' ');
  // After blanking, the cursor stands behind the blanks; this takes it back to column one for
  // whatever is printed next.
  if (text.empty()) line += '\r';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  shownLength_ = text.size();
}

void ScriptSaveStatus::clearLine() {
  if (shownLength_ > 0) drawLine("");
}

void ScriptSaveStatus::showScanProgress(const ScanProgress& step) {
  if (columns_ <= 0) return;
  bool nextRule = !(source_ == step.sourceName);
  if (nextRule) {
    source_.assign(step.sourceName);
    // Starts from -1, so the first source shows 0 done and the second shows 1.
    ++done_;
  }
  // The same source needs no redraw unless a warning has cleared the line; then it returns with
  // its count unchanged.
  if (!nextRule && shownLength_ > 0) return;
  FixedText<128> shown;
  shown.assign(step.sourceName);
  upperCase(shown);
  drawLine(progressLineText(done_, sourceCount(), shown.c_str(), columns_));
}

bool ScriptSaveStatus::skipMissingFile(const MissingInclude& missing) {
  FixedText<128> source;
  source.assign(missing.sourceName);
  upperCase(source);
  clearLine();  // the warning takes the line; the next step draws the progress again
  std::fprintf(stderr, "trelvan: %s: %s is not found; skipped\n", source.c_str(), missing.path);
  return true;
}
