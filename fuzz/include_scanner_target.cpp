// The include scan over a generated set of files: the input holds a few small files, written
// into a fresh drive; the scan of the first one runs on the emulated PC, each missing-file
// question answered at the prompt on the screen or without it. It must end, write
// one well-formed dependency rule, and agree with the scan read straight from its rules.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/makefile_format.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "fuzz_targets.h"
#include "generate/include_scanner.h"
#include "generate/text_output.h"
#include "host/display.h"
#include "platform/dos.h"
#include "platform/pc_display.h"
#include "reference_scan.h"
#include "save_screen/screen_save_status.h"
#include "save_screen/skip_prompt.h"
#include "screen/text_screen.h"
#include "screen/windows.h"

namespace {

constexpr std::size_t kMostFiles = 8;
// A scan asks at most once for each include line it reads; far more questions than an input
// has bytes means that it goes round.
constexpr std::size_t kMostQuestions = 20000;
constexpr int kMostPrompts = 1;
// The scan writes its rule here, in the drive's root; the input's files may not take the name.
const char* const kRuleFile = "RULE.OUT";

// The answers to the missing-file questions, in turn and round and round: Y and N are typed at
// the prompt on the screen, y and n given without it, as a save without a terminal
// answers. Without answers, y.
struct Answers {
  std::string letters = "y";
  std::string source;              // the rule's source, as the question must name it
  std::vector<std::string> asked;  // "INCLUDER: path" for every question, in order
  std::vector<std::string> kept;   // the paths of those answered N: listed, though missing
  int prompted = 0;                // of those, the questions put on the screen
  uint16_t pendingKey = 0;         // the key the display gives the prompt on the screen
};

Answers answers;

// The answer to the question asked after askedBefore others: y and Y skip the file.
bool skipsAnswer(std::size_t askedBefore) {
  const char letter = answers.letters[askedBefore % answers.letters.size()];
  return letter == 'y' || letter == 'Y';
}

bool answerMissingFile(const MissingInclude& missing) {
  answers.asked.push_back(std::string(missing.includedBy) + ": " + missing.path);
  fuzzCheck(answers.asked.size() <= kMostQuestions, "the scan asks without end");
  fuzzCheck(!dos::fileExists(missing.path),
            std::string("asked about ") + missing.path + ", which exists");
  fuzzCheck(answers.source == missing.sourceName,
            std::string("the question names the source ") + missing.sourceName);
  const char letter = answers.letters[(answers.asked.size() - 1) % answers.letters.size()];
  if (!skipsAnswer(answers.asked.size() - 1)) answers.kept.push_back(missing.path);
  // The prompt's tones take 15 ms: past its first prompt an input answers without it.
  if (letter == 'y' || letter == 'n' || ++answers.prompted > kMostPrompts) {
    return skipsAnswer(answers.asked.size() - 1);
  }
  answers.pendingKey = letter == 'Y' ? 0x1559 : 0x314E;  // the Y and N keys
  const bool skip = askSkipFile(missing.path);
  fuzzCheck(answers.pendingKey == 0, "the prompt did not read its answer");
  fuzzCheck(skip == (letter == 'Y'), std::string("the prompt took the wrong answer to ") + letter);
  return skip;
}

// The screen's status, the questions answered as the input says.
class AnsweringStatus : public ScreenSaveStatus {
 public:
  bool skipMissingFile(const MissingInclude& missing) override {
    return answerMissingFile(missing);
  }
};

// Gives the prompt on the screen its answer; the scan waits for nothing else.
class AnsweringDisplay : public host::Display {
 public:
  void present(const host::TextCell*, int, int, int, int, const host::CellRect&) override {}
  host::KeyWait waitKey(int timeoutMs, host::KeyPress& key) override {
    if (answers.pendingKey == 0) {
      fuzzCheck(timeoutMs >= 0, "the scan waits for a key outside its question");
      return host::KeyWait::kTimeout;
    }
    key.biosKey = answers.pendingKey;
    key.alt = false;
    answers.pendingKey = 0;
    return host::KeyWait::kKey;
  }
  void bell() override {}
};

// The emulated PC of a fresh drive in the working mode on the answering display, for one input;
// put back however the input ends.
class ScanSession {
 public:
  ScanSession() {
    pc::attachDisplay(&display_);
    setupDisplay(4);
    widenTo90Columns();
    windowState.screenColumns = 90;
  }
  ~ScanSession() {
    while (windowState.windowStack.count > 0) closeWindow();
    pc::detachDisplay();
  }
  ScanSession(const ScanSession&) = delete;
  ScanSession& operator=(const ScanSession&) = delete;

 private:
  AnsweringDisplay display_;
};

struct SourceFile {
  std::string hostPath;  // "SUB/MAIN.C"
  std::string content;
  std::size_t copies = 1;  // the file holds its content this many times over
};

// Large files come from small inputs by repeating their content, so that the scan's reads of a
// file in blocks meet directives and line ends at their edges; the whole set stays small
// enough for the reference scan, which reads a file again at every step.
constexpr std::size_t kMostCopies = 2000;
constexpr std::size_t kLargestFile = 136 * 1024;
constexpr std::size_t kMostReferenceBytes = 4 * 1024 * 1024;

// The copies of a header "NAME *COPIES"; 1 without them.
std::size_t copiesOf(const std::string& header) {
  const std::size_t star = header.find(" *");
  if (star == std::string::npos) return 1;
  const std::size_t copies = std::strtoul(header.c_str() + star + 2, nullptr, 10);
  return copies < 1 ? 1 : copies > kMostCopies ? kMostCopies : copies;
}

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// An 8.3 name of name characters.
bool isDosName(const std::string& name) {
  const std::size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string::npos && extension.empty()) return false;
  for (char c : base + extension) {
    if (!isNameCharacter(c)) return false;
  }
  return true;
}

// "NAME" or "DIR\NAME" (or with '/'), in capitals, as a host path; empty when it is neither.
std::string hostPathOf(std::string header) {
  while (!header.empty() && std::strchr("\r\n ", header.back()) != nullptr) header.pop_back();
  for (char& c : header)
    c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t slash = header.find('/');
  if (slash == std::string::npos) return isDosName(header) ? header : "";
  const std::string directory = header.substr(0, slash);
  const std::string name = header.substr(slash + 1);
  return isDosName(directory) && directory.find('.') == std::string::npos && isDosName(name)
             ? header
             : "";
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// A file named like a directory of another, or a second file of the same name, or the rule's
// file, has no place.
bool clashes(const std::string& path, const std::vector<SourceFile>& files) {
  if (path == kRuleFile) return true;
  for (const SourceFile& file : files) {
    if (file.hostPath == path || file.hostPath == directoryOf(path) ||
        directoryOf(file.hostPath) == path) {
      return true;
    }
  }
  return false;
}

// The first line holds the answers, then after a '|' the options of C and C++ sources; then
// "=== NAME" lines (or "=== NAME *COPIES") head the files, each running to the next such line
// (line ends as they are).
std::vector<SourceFile> decodeFiles(const std::string& input, std::string& letters,
                                    std::string& options) {
  std::size_t at = input.find('\n');
  const std::string first = input.substr(0, at);
  const std::size_t bar = first.find('|');
  for (char c : first.substr(0, bar)) {
    if (std::strchr("YNyn", c) != nullptr && c != '\0') letters += c;
  }
  if (bar != std::string::npos) options = first.substr(bar + 1, 126);
  options = options.substr(0, options.find_first_of(std::string("\r\0", 2)));
  std::vector<SourceFile> files;
  SourceFile* current = nullptr;
  while (at != std::string::npos && at < input.size()) {
    const std::size_t begin = at + 1;
    at = input.find('\n', begin);
    const std::size_t end = at == std::string::npos ? input.size() : at + 1;
    const std::string line = input.substr(begin, end - begin);
    if (line.compare(0, 4, "=== ") == 0) {
      current = nullptr;
      const std::string header = line.substr(4);
      const std::string path = hostPathOf(header.substr(0, header.find(" *")));
      if (!path.empty() && files.size() < kMostFiles && !clashes(path, files)) {
        files.push_back({path, "", copiesOf(header)});
        current = &files.back();
      }
    } else if (current != nullptr) {
      current->content += line;
    }
  }
  return files;
}

// The source as the Program List names it, in lower case as the makefile lists it: a file of
// the start directory by its name, one of a sub-directory by its full path.
std::string sourceNameOf(const std::string& hostPath) {
  std::string name = hostPath.find('/') == std::string::npos ? hostPath : "C:\\" + hostPath;
  for (char& c : name)
    c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string objectNameOf(const std::string& sourceName) {
  const std::size_t dot = sourceName.rfind('.');
  const std::size_t backslash = sourceName.rfind('\\');
  const bool hasExtension =
      dot != std::string::npos && (backslash == std::string::npos || dot > backslash);
  return (hasExtension ? sourceName.substr(0, dot) : sourceName) + ".obj";
}

// The content of the file of a DOS name in a host directory, which is then removed.
std::string takeHostFile(const std::string& directory, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string found = entry.path().filename().string();
    for (char& c : found) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (found != name) continue;
    std::ostringstream content;
    content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    std::filesystem::remove(entry.path());
    return content.str();
  }
  throw FuzzCheckFailure(name + " was not written");
}

// One rule: its head, then the names of files that exist, each followed by a blank, and the
// rule's own continuations ("&", the line end and two tabs) between them.
// Returns the number of names.
std::size_t checkRule(const std::string& rule, const std::string& head) {
  std::size_t names = 0;
  fuzzCheck(rule.compare(0, head.size(), head) == 0,
            "the rule does not begin with its head: " + rule);
  static const std::string kContinuation = "&\r\n\t\t";
  for (std::size_t at = head.size(); at < rule.size();) {
    if (rule.compare(at, kContinuation.size(), kContinuation) == 0) {
      at += kContinuation.size();
      continue;
    }
    const std::size_t blank = rule.find(' ', at);
    fuzzCheck(blank != std::string::npos,
              "a name without its blank at the end of the rule: " + rule);
    // As the makefile holds it: each `$` of the name doubled.
    const std::string name = undoubleNameDollars(rule.substr(at, blank - at));
    fuzzCheck(!name.empty(), "two blanks in a row: " + rule);
    fuzzCheck(name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
              "a line end inside the rule: " + rule);
    // A name is written only for a file that was found, or one that the user kept.
    fuzzCheck(dos::fileExists(name.c_str()) ||
                  std::find(answers.kept.begin(), answers.kept.end(), name) != answers.kept.end(),
              "the rule lists " + name + ", which does not exist and was not kept");
    at = blank + 1;
    ++names;
  }
  return names;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += "[" + text + "]";
  return all;
}

}  // namespace

void fuzzIncludeScanner(const uint8_t* data, std::size_t size) {
  std::string letters;
  std::string options;
  const std::vector<SourceFile> files =
      decodeFiles(std::string(reinterpret_cast<const char*>(data), size), letters, options);
  if (files.empty()) return;
  FuzzDrive drive;
  std::size_t bytes = 0;
  for (const SourceFile& file : files) {
    std::string content;
    for (std::size_t copy = 0; copy < file.copies && content.size() < kLargestFile; ++copy) {
      content += file.content;
    }
    drive.write(file.hostPath, content);
    bytes += content.size();
  }

  const std::string source = sourceNameOf(files.front().hostPath);
  const std::string object = objectNameOf(source);
  answers = Answers();
  if (!letters.empty()) answers.letters = letters;
  answers.source = source;
  settings.debug = 0;  // the release options are the ones looked at
  settings.c_option_r.assign(options.c_str());
  settings.cpp_option_r.assign(options.c_str());
  ScanSession session;
  const FileKind kind = fileKindOf(files.front().hostPath.c_str());
  dos::File file;
  fuzzCheck(dos::createText(kRuleFile, file) == dos::kOk, "cannot create the rule's file");
  TextOutput output(file);
  AnsweringStatus status;  // otherwise the screen's: the progress row, as a save shows it
  writeDependencies(object.c_str(), source.c_str(), kind, output, status);
  fuzzCheck(output.error() == dos::kOk,
            std::string("the rule was not written: ") + output.reason());
  fuzzCheck(dos::close(file) == dos::kOk, "the rule's file did not close");
  fuzzCheck(windowState.windowStack.count == 0, "the scan left a window open");

  char head[300];
  std::snprintf(head, sizeof head, "%-13s : %s ", object.c_str(), source.c_str());
  // The rule's file appears only when it is closed: the scan did not see it, nor may the
  // reference scan, which an include of it would lead into the rule.
  const std::string rule = takeHostFile(drive.path(), kRuleFile);
  const std::size_t names = checkRule(rule, head);

  // The scan read straight from its rules, over the same files with the same answers, asks the
  // same questions in the same order and writes the same rule. It reads a file again at every
  // step, about two for each include followed: a set that would take it too long is not compared.
  std::size_t followed = names;
  for (std::size_t asked = 0; asked < answers.asked.size(); ++asked) {
    if (!skipsAnswer(asked)) ++followed;
  }
  if ((2 * followed + 1) * bytes > kMostReferenceBytes) return;
  const ReferenceRule reference =
      referenceRule(object, source, kind, options,
                    [](const std::string&, std::size_t before) { return skipsAnswer(before); });
  fuzzCheck(reference.asked == answers.asked,
            "the questions differ from the reference scan's: " + joined(answers.asked) +
                " against " + joined(reference.asked));
  fuzzCheck(reference.text == rule,
            "the rule differs from the reference scan's: " + rule + " against " + reference.text);
}
