#include "config/file_kinds.h"
#pragma once
// The include scan read straight from its rules, for comparing the scanner with: every step
// opens its file afresh and reads past the lines read before, every include file is looked for
// when it is met, in each of its places in turn, and the seen headers are searched one by one.

#include <string>
#include <vector>

// What answers the question about a missing file: true to skip it.
using SkipAnswer = bool (*)(const std::string& path, std::size_t askedBefore);

struct ReferenceRule {
  std::string text;                // as the makefile holds it, line ends as CR LF
  std::vector<std::string> asked;  // "INCLUDER: path" for every question, in order
  // "NAME count" for every state of the progress row: each step's head, then every line read.
  std::vector<std::string> progress;
};

// options: those of the rule's kind, for their -I directories.
ReferenceRule referenceRule(const std::string& objectName, const std::string& sourceName,
                            FileKind kind, const std::string& options, SkipAnswer answer);
