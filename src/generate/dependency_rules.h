#pragma once
// What changed in the include-dependency rules of a makefile (read as the makefile's format
// reads them, config/makefile_format.h) between two versions of the file: what a check tells
// the user to bring up to date.

#include <string>
#include <string_view>
#include <vector>

#include "config/makefile_format.h"

// One line for each rule that differs, in the order of the new file, then the rules that are
// gone: "gfx.obj: + new.h - old.h".
std::vector<std::string> describeRuleChanges(std::string_view before, std::string_view after);
