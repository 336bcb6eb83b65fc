#pragma once
// The include-dependency rules of a makefile as the makefile writer lays them out
// ("gfx.obj       : gfx.cpp main.h &" and its continuation lines), and what changed in them
// between two versions of the file: what a check tells the user to bring up to date.

#include <string>
#include <string_view>
#include <vector>

struct DependencyRule {
  std::string object;
  std::vector<std::string> names;  // the source first, then what it includes
};

// The rules in order. Lines of other shapes (variables, commands, the suffix rules, "all",
// comments) are no dependency rules.
std::vector<DependencyRule> readDependencyRules(std::string_view makefile);

// One line for each rule that differs, in the order of the new file, then the rules that are
// gone: "gfx.obj: + new.h - old.h".
std::vector<std::string> describeRuleChanges(std::string_view before, std::string_view after);
