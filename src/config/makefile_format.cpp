#include "config/makefile_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

struct Variable {
  const char* name;
  const char* head;
};

const Variable kVariables[kMakefileVariables] = {
    {"PROJ", "PROJ   = "},     {"LINK_S", ""},
    {"DEBUG", "DEBUG  = "},    {"OBJS", "OBJS    = "},
    {"LIBS", "LIBS    = "},    {"all", "all : "},
    {"C_OPT", "C_OPT   = "},   {"CPP_OPT", "CPP_OPT = "},
    {"ASM_OPT", "ASM_OPT = "},
};

constexpr int16_t kRuleObjectWidth = 13;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Without the blanks and the CR at its end.
std::string_view withoutEnd(std::string_view line) {
  while (!line.empty() && (isBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

std::string_view trimmed(std::string_view text) {
  text = withoutEnd(text);
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}

bool continues(std::string_view line) {
  line = withoutEnd(line);
  return !line.empty() && line.back() == kContinuationMark;
}

// The physical lines, joined where one ends in the continuation mark.
std::vector<std::string> logicalLines(std::string_view text) {
  std::vector<std::string> lines;
  bool continued = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = withoutEnd(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    bool goesOn = continues(line);
    if (goesOn) line.remove_suffix(1);
    if (continued) {
      lines.back() += ' ';
      lines.back() += trimmed(line);
    } else {
      lines.emplace_back(line);
    }
    continued = goesOn;
  }
  return lines;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

const char* variableName(MakefileVariable variable) { return kVariables[variable].name; }

const char* variableHead(MakefileVariable variable) { return kVariables[variable].head; }

int16_t findVariable(const char* name) {
  for (int16_t variable = 0; variable < kMakefileVariables; ++variable) {
    if (std::strcmp(name, kVariables[variable].name) == 0) return variable;
  }
  return -1;
}

bool countName(int16_t& width, std::size_t nameLength, int16_t continuationWidth) {
  int16_t needed = static_cast<int16_t>(nameLength + 1);
  bool wraps = width + needed > kWrapColumn;
  if (wraps) width = continuationWidth;
  width = static_cast<int16_t>(width + needed);
  return wraps;
}

int16_t formatRuleHead(RuleHead& head, const char* object, const char* source) {
  MakefileName writtenObject;
  MakefileName writtenSource;
  doubleNameDollars(object, writtenObject);
  doubleNameDollars(source, writtenSource);
  head.format("%-*s : %s ", kRuleObjectWidth, writtenObject.c_str(), writtenSource.c_str());
  std::size_t objectWidth = writtenObject.length();
  std::size_t padded = objectWidth < kRuleObjectWidth ? kRuleObjectWidth : objectWidth;
  return static_cast<int16_t>(padded + 3 + writtenSource.length() + 1);
}

bool readRuleLine(std::string_view line, DependencyRule& rule) {
  line = withoutEnd(line);
  if (line.empty() || isBlank(line.front()) || line.front() == kCommentMark ||
      line.front() == '.' || line.front() == '!' ||
      (line.front() == '$' && (line.size() < 2 || line[1] != '$'))) {
    return false;
  }
  std::size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  std::size_t colon = end;
  while (colon < line.size() && isBlank(line[colon])) ++colon;
  if (colon >= line.size() || line[colon] != ':') return false;
  std::string_view object = line.substr(0, end);
  if (object == variableName(VarAll)) return false;
  std::string_view names = line.substr(colon + 1);
  if (continues(names)) names = withoutEnd(names).substr(0, withoutEnd(names).size() - 1);
  rule.object = undoubleNameDollars(object);
  rule.names.clear();
  for (const std::string& name : wordsOf(names)) rule.names.push_back(undoubleNameDollars(name));
  return true;
}

std::vector<DependencyRule> readDependencyRules(std::string_view makefile) {
  std::vector<DependencyRule> rules;
  for (const std::string& line : logicalLines(makefile)) {
    DependencyRule rule;
    if (readRuleLine(line, rule)) rules.push_back(rule);
  }
  return rules;
}

std::vector<std::string> filesOfRules(std::string_view makefile, std::size_t most) {
  std::vector<std::string> files;
  std::unordered_set<std::string> listed;
  for (const DependencyRule& rule : readDependencyRules(makefile)) {
    for (const std::string& name : rule.names) {
      if (files.size() >= most) return files;
      if (name.size() <= kLongestRuleName && listed.insert(name).second) files.push_back(name);
    }
  }
  return files;
}

void doubleDollars(const char* value, MakefileValue& written) {
  written.clear();
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c != '$') {
      const char one[2] = {*c, '\0'};
      written.append(one);
    } else if (c[1] == '$') {
      written.append("$$");
      ++c;
    } else if (c[1] == '(') {
      written.append("$");
    } else {
      written.append("$$");
    }
  }
}

void undoubleDollars(const char* text, TextSpan value) {
  value.clear();
  std::size_t length = 0;
  for (const char* c = text; *c != '\0' && *c != '\r' && *c != '\n';) {
    if (length == value.capacity()) break;
    if (*c != '$') {
      value.data()[length++] = *c++;
      continue;
    }
    std::size_t run = 0;
    while (c[run] == '$') ++run;
    // A run that doubleDollars wrote is even, but before `(`: one `$` fewer is the shortest
    // value written as it again (`$$` is one `$`; `$$$$` is `$$$`, a pair and one alone). A run
    // before `(` ends in a macro's `$` and was written as it stands; so is one of any other form.
    std::size_t kept = (c[run] != '(' && run % 2 == 0) ? run - 1 : run;
    kept = std::min(kept, value.capacity() - length);
    std::memset(value.data() + length, '$', kept);
    length += kept;
    c += run;
  }
  value.data()[length] = '\0';
}

void doubleNameDollars(const char* name, MakefileName& written) {
  written.clear();
  for (const char* c = name; *c != '\0'; ++c) {
    const char one[2] = {*c, '\0'};
    written.append(*c == '$' ? "$$" : one);
  }
}

std::string undoubleNameDollars(std::string_view text) {
  std::string name;
  for (std::size_t at = 0; at < text.size(); ++at) {
    name += text[at];
    if (text[at] == '$' && at + 1 < text.size() && text[at + 1] == '$') ++at;
  }
  return name;
}

bool isRuleName(const char* name) { return std::strpbrk(name, " \t") == nullptr; }
