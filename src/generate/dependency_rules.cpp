#include "generate/dependency_rules.h"

#include <algorithm>

namespace {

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

// The physical lines, joined where one ends in the continuation mark "&".
std::vector<std::string> logicalLines(std::string_view text) {
  std::vector<std::string> lines;
  bool continued = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = withoutEnd(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    bool continues = !line.empty() && line.back() == '&';
    if (continues) line.remove_suffix(1);
    if (continued) {
      lines.back() += ' ';
      lines.back() += trimmed(line);
    } else {
      lines.emplace_back(line);
    }
    continued = continues;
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

// "object : names", the object a plain name: not a command (a tab first), a comment, a suffix
// rule (".c.obj"), a macro's target ("$(PROJ).exe") or "all".
bool readRule(std::string_view line, DependencyRule& rule) {
  if (line.empty() || isBlank(line.front()) || line.front() == '#' || line.front() == '.' ||
      line.front() == '$' || line.front() == '!') {
    return false;
  }
  std::size_t end = 0;
  while (end < line.size() && !isBlank(line[end]) && line[end] != ':') ++end;
  std::size_t colon = end;
  while (colon < line.size() && isBlank(line[colon])) ++colon;
  if (colon >= line.size() || line[colon] != ':') return false;
  rule.object = std::string(line.substr(0, end));
  if (rule.object == "all") return false;
  rule.names = wordsOf(trimmed(line.substr(colon + 1)));
  return true;
}

const DependencyRule* findRule(const std::vector<DependencyRule>& rules,
                               const std::string& object) {
  for (const DependencyRule& rule : rules) {
    if (rule.object == object) return &rule;
  }
  return nullptr;
}

// The names of from that to lacks, counting repeats: a name listed twice and then once is one
// removed.
std::vector<std::string> missingFrom(const std::vector<std::string>& from,
                                     std::vector<std::string> to) {
  std::vector<std::string> missing;
  for (const std::string& name : from) {
    auto found = std::find(to.begin(), to.end(), name);
    if (found == to.end()) {
      missing.push_back(name);
    } else {
      to.erase(found);
    }
  }
  return missing;
}

std::string joined(const std::vector<std::string>& names, const char* mark) {
  std::string text;
  for (const std::string& name : names) text += std::string(" ") + mark + name;
  return text;
}

}  // namespace

std::vector<DependencyRule> readDependencyRules(std::string_view makefile) {
  std::vector<DependencyRule> rules;
  for (const std::string& line : logicalLines(makefile)) {
    DependencyRule rule;
    if (readRule(line, rule)) rules.push_back(rule);
  }
  return rules;
}

std::vector<std::string> describeRuleChanges(std::string_view before, std::string_view after) {
  std::vector<DependencyRule> oldRules = readDependencyRules(before);
  std::vector<DependencyRule> newRules = readDependencyRules(after);
  std::vector<std::string> changes;
  for (const DependencyRule& rule : newRules) {
    const DependencyRule* old = findRule(oldRules, rule.object);
    if (old == nullptr) {
      changes.push_back(rule.object + ": new rule:" + joined(rule.names, ""));
      continue;
    }
    if (old->names == rule.names) continue;
    std::vector<std::string> added = missingFrom(rule.names, old->names);
    std::vector<std::string> removed = missingFrom(old->names, rule.names);
    if (added.empty() && removed.empty()) {
      changes.push_back(rule.object + ": the same names in another order");
    } else {
      changes.push_back(rule.object + ":" + joined(added, "+ ") + joined(removed, "- "));
    }
  }
  for (const DependencyRule& rule : oldRules) {
    if (findRule(newRules, rule.object) == nullptr) {
      changes.push_back(rule.object + ": no longer in the project");
    }
  }
  return changes;
}
