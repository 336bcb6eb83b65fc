/*
 * Reads and writes the pieces of a makefile: variable heads, rule lines, and values or names with
 * their `$` signs doubled. The writing half pads and measures a rule's head and counts columns to
 * tell where a list of names wraps. The reading half strips line ends, follows continuation marks
 * and undoubles names, giving either whole rules or one flat list of the files they name. Both
 * readers recognise a rule through readRuleHead, so they agree on what counts as one. Nothing is
 * kept between calls.
 */
#include "config/makefile_format.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/name_hash.h"
#include "platform/name_numbers.h"

namespace {

struct Variable {
  const char* name;
  const char* head;
};

// Indexed by MakefileVariable, so the order must follow that enum; findVariable returns the same
// index.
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

// Blanks or a CR after the mark do not matter: the line still continues.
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
    // The last line may lack a line feed; the whole remainder is then taken, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    bool goesOn = continues(line);
    if (goesOn) line.remove_suffix(1);
    if (continued) {
      // One blank replaces the mark and the next line's indentation; without it the names on
      // either side of the break would run together.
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

// Adds a name and one blank to the width and returns true when the name has to start a new line.
// Reaching kWrapColumn exactly does not wrap. After a wrap the name is counted on the new line: a
// continuation width of 10 and a name of 8 give 10 + 9 = 19.
bool countName(int16_t& width, std::size_t nameLength, int16_t continuationWidth) {
  int16_t needed = static_cast<int16_t>(nameLength + 1);
  bool wraps = width + needed > kWrapColumn;
  if (wraps) width = continuationWidth;
  width = static_cast<int16_t>(width + needed);
  return wraps;
}

// Returns the columns written, measured on the doubled names because those are what stands in the
// line. MAIN.OBJ from MAIN.C gives 13 for the padded object, 3 for " : ", 6 for the source and 1
// for the last blank: 23.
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

namespace {

// The object of a rule line (without its end) and where its names start; false for a line that
// is no rule.
bool readRuleHead(std::string_view line, std::string_view& object, std::size_t& names) {
  // A leading blank marks a command line. A single `$` begins a macro, while `$$` is the written
  // form of a file name starting with `$` and may open a rule.
  if (line.empty() || isBlank(line.front()) || line.front() == kCommentMark ||
      line.front() == '.' || line.front() == '!' ||
      (line.front() == '$' && (line.size() < 2 || line[1] != '$'))) {
    return false;
  }
  std::size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  std::size_t colon = end;
  while (colon < line.size() && isBlank(line[colon])) ++colon;
  // The object runs to the first blank, so a drive's colon stays part of it. This also means the
  // rule's colon needs a blank before it: `a.obj : a.c` is a rule here, `a.obj: a.c` is not.
  if (colon >= line.size() || line[colon] != ':') return false;
  object = line.substr(0, end);
  names = colon + 1;
  // The `all` line has the form of a rule but is one of the makefile's variables.
  return object != variableName(VarAll);
}

}  // namespace

// Leaves rule untouched when the line is no rule; otherwise its old names are replaced.
bool readRuleLine(std::string_view line, DependencyRule& rule) {
  line = withoutEnd(line);
  std::string_view object;
  std::size_t at = 0;
  if (!readRuleHead(line, object, at)) return false;
  std::string_view names = line.substr(at);
  // A single physical line may still end in its continuation mark, which would otherwise be taken
  // for a name.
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
  // Read in place, line by line, since a save's makefile lists tens of thousands of names: a
  // name is copied only the first time it is listed.
  std::vector<std::string> files;
  NameNumbers listed;                                 // those without a `$`, in the text
  std::unordered_set<std::string> listedWithDollars;  // undoubled: `a$b` is also `a$$b`
  bool inRule = false;
  bool continued = false;
  while (!makefile.empty() && files.size() < most) {
    std::size_t end = makefile.find('\n');
    std::string_view line = withoutEnd(makefile.substr(0, end));
    makefile.remove_prefix(end == std::string_view::npos ? makefile.size() : end + 1);
    bool goesOn = continues(line);
    if (goesOn) line.remove_suffix(1);
    // Only the start of a logical line can hold a rule's head. A continuation line keeps inRule
    // from the line before, so its names are taken or passed over together with that line.
    if (!continued) {
      std::string_view object;
      std::size_t at = 0;
      inRule = readRuleHead(line, object, at);
      if (inRule) line.remove_prefix(at);
    }
    // Set before lines outside rules are skipped; otherwise the continuation of such a line would
    // be tested as a new rule.
    continued = goesOn;
    if (!inRule) continue;
    std::size_t i = 0;
    while (i < line.size() && files.size() < most) {
      while (i < line.size() && isBlank(line[i])) ++i;
      std::size_t start = i;
      bool dollars = false;
      uint32_t hash = kNameHashStart;  // hashed as it is read: most names are seen before
      for (; i < line.size() && !isBlank(line[i]); ++i) {
        dollars |= line[i] == '$';
        hash = nameHashStep(hash, line[i]);
      }
      std::string_view name = line.substr(start, i - start);
      // Doubling makes a name at most twice as long, so anything longer cannot shrink to the limit
      // and is dropped without a copy. An empty name comes from blanks at the line's end.
      if (name.empty() || name.size() > 2 * kLongestRuleName) continue;
      if (!dollars) {
        if (name.size() <= kLongestRuleName && listed.find(name, hash) == nullptr) {
          listed.add(name, hash, static_cast<int32_t>(files.size()));
          files.emplace_back(name);
        }
        continue;
      }
      // The undoubled name still holds a `$`, so it cannot equal a name in the other set and needs
      // no look-up there.
      std::string file = undoubleNameDollars(name);
      if (file.size() <= kLongestRuleName && listedWithDollars.insert(file).second) {
        files.push_back(std::move(file));
      }
    }
  }
  return files;
}

// Doubles a lone `$` but keeps pairs and the `$` of a macro: `a$b` becomes `a$$b`, while `$$` and
// `$(X)` stay. Three in a row are a pair and a lone one, written as four.
void doubleDollars(const char* value, MakefileValue& written) {
  written.clear();
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c != '$') {
      const char one[2] = {*c, '\0'};
      written.append(one);
    } else if (c[1] == '$') {
      written.append("$$");
      // Steps over the second of the pair, which would otherwise be judged again as a lone one.
      ++c;
    } else if (c[1] == '(') {
      written.append("$");
    } else {
      written.append("$$");
    }
  }
}

// Turns a written value back, up to the line's end or until value is full. The text must not lie
// inside value, which is cleared before the first character is read.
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
    // The whole run is passed even where fewer signs were kept, so no part of it is read as a new
    // run.
    c += run;
  }
  value.data()[length] = '\0';
}

// Unlike doubleDollars this makes no exception for pairs or macros: `a$$b` becomes `a$$$$b`. That
// lets undoubleNameDollars restore the exact name.
void doubleNameDollars(const char* name, MakefileName& written) {
  written.clear();
  for (const char* c = name; *c != '\0'; ++c) {
    const char one[2] = {*c, '\0'};
    written.append(*c == '$' ? "$$" : one);
  }
}

// Each pair gives one `$` and a lone one is kept, so `a$b` and `a$$b` both read as `a$b`.
std::string undoubleNameDollars(std::string_view text) {
  std::string name;
  for (std::size_t at = 0; at < text.size(); ++at) {
    name += text[at];
    if (text[at] == '$' && at + 1 < text.size() && text[at + 1] == '$') ++at;
  }
  return name;
}

// Rule names are split at blanks and tabs when read, so a name containing one would come back as
// two.
bool isRuleName(const char* name) { return std::strpbrk(name, " \t") == nullptr; }
