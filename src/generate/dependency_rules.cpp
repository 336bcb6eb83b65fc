/*
 * Compares two makefile texts rule by rule, matching rules by their object name. Both texts are
 * parsed first; one pass over the new rules then reports additions and differences, and a second
 * over the old rules reports those gone. Identical texts give an empty result.
 */
#include "generate/dependency_rules.h"

#include <algorithm>

namespace {

// The first rule of that object wins; the pointer is into rules, so it lasts only while that
// vector is unchanged.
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
      // Using up the match is what makes repeats count, and to is a copy, so the caller's list
      // stays whole.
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
    // The lists differ, yet neither lacks a name: {a.h, b.h} against {b.h, a.h}.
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
