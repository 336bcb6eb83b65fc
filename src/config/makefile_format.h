#pragma once
// The makefile's format, the one place that its writers (the makefile writer, the include
// scan's rules) and its readers (the makefile reader, a check's comparison of rules) take it
// from: the variables and the heads of their lines, the layout of the lists and of the
// dependency rules (where a line wraps, how a continuation line starts), and the reading of a
// rule line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_text.h"

// --- Variables ---

// The variables the reader looks for, in the order of its table. "all" is the target after
// which only rules follow.
enum MakefileVariable : int16_t {
  VarProj = 0,
  VarLinkS = 1,  // read, never written
  VarDebug = 2,
  VarObjs = 3,
  VarLibs = 4,
  VarAll = 5,
  VarCOpt = 6,
  VarCppOpt = 7,
  VarAsmOpt = 8,
};
constexpr int16_t kMakefileVariables = 9;

const char* variableName(MakefileVariable variable);
// The head of the variable's line as written: the name, blanks up to the column of its "=",
// and "= " ("PROJ   = ", "C_OPT   = "); for "all", "all : ". Empty for LINK_S.
const char* variableHead(MakefileVariable variable);
// The variable of exactly that name, or -1.
int16_t findVariable(const char* name);

// A line whose last token read is this ends the reading.
constexpr char kStopWord[] = "$(LNK)";
constexpr char kCommentMark = '#';
// Last on a line: the line goes on on the next one.
constexpr char kContinuationMark = '&';

// --- Values ---

// A `$` in an option: wmake reads `$80010000` as a macro, so an option is written with each `$`
// doubled. A `$` that begins `$(` (a macro the user means) or `$$` (already doubled) is written
// as it stands.
using MakefileValue = FixedText<256>;  // room for a whole settings field doubled: 2 x 126
void doubleDollars(const char* value, MakefileValue& written);
// text, up to its end or a line end, read back as the shortest value that doubleDollars writes
// as it: `$$` as one `$`, an even run of dollars one shorter, a run before `(` as it stands. So
// a value read back is written again byte for byte, and is never longer than the value that
// was written; cut to the field.
void undoubleDollars(const char* text, TextSpan value);

// A `$` in a file name (DOS allows `A$B.C`) is always the name's own: wmake would read
// `a$b.obj` as `a` and the macro `b`. So every `$` of a name is written `$$`, whatever follows
// it; unlike an option, a name holds no macro of the user's.
using MakefileName = FixedText<512>;  // room for an include path, 255 characters, doubled
void doubleNameDollars(const char* name, MakefileName& written);
// A name as the makefile holds it: `$$` as one `$`. A lone `$`, which no name is written with,
// stands as it is.
std::string undoubleNameDollars(std::string_view text);

// --- Layout ---

// A list or a rule wraps where a name with its blank would pass this column.
constexpr int16_t kWrapColumn = 80;

// Counts a name and the blank after it onto a line counted width wide so far. True when the
// line wraps there; the count then starts again at continuationWidth.
bool countName(int16_t& width, std::size_t nameLength, int16_t continuationWidth);

// OBJS and LIBS: the head, then each name and a blank; a name that would pass the column starts
// a continuation line.
constexpr char kListContinuation[] = "&\n          ";
struct ListLayout {
  MakefileVariable variable;
  int16_t headWidth;          // counted for the head
  int16_t continuationWidth;  // counted for the continuation line's blanks
};
constexpr ListLayout kObjectList{VarObjs, 11, 10};
constexpr ListLayout kLibraryList{VarLibs, 11, 11};

// A dependency rule: "object : source " with the object padded to 13 characters, then each
// include and a blank; after a name that passes the column, a continuation line. Every name is
// written and counted with its dollars doubled.
constexpr char kRuleContinuation[] = "&\n\t\t";
constexpr int16_t kRuleContinuationWidth = 17;
// Two names of a rule's head (of 130 characters each) always fit doubled, with the separator
// and the padding.
using RuleHead = FixedText<530>;
// Whether a name can stand in a rule as one name: a blank or a tab would split it.
bool isRuleName(const char* name);
// The head of a rule, its names doubled, and the width it counts.
int16_t formatRuleHead(RuleHead& head, const char* object, const char* source);

// --- Reading rules ---

struct DependencyRule {
  std::string object;
  std::vector<std::string> names;  // the source first, then what it includes
};

// "object : names": the object runs to its first blank, and a ":" follows after blanks. No
// rule: a line that starts with a blank (a command, a continuation), a comment, a suffix rule
// (".c.obj"), a macro's target ("$(PROJ).exe"), a directive ("!ifeq") or "all"; an object that
// starts with a doubled `$` is a name's. A continuation mark last on the line is no name. The
// names are given back with their dollars undoubled.
bool readRuleLine(std::string_view line, DependencyRule& rule);

// The rules of a whole makefile in order, each with its continuation lines.
std::vector<DependencyRule> readDependencyRules(std::string_view makefile);

// No name that a rule lists (a source, an include path) is longer.
constexpr std::size_t kLongestRuleName = 255;
// The files that a makefile's rules list, each rule's source and then its includes, each once
// and in the order first listed, with their dollars undoubled: the first `most` of them. A rule
// is read as readRuleLine reads one, its object and ":" on its first line, as the writer writes
// them. A name longer than any a rule lists is passed over.
std::vector<std::string> filesOfRules(std::string_view makefile, std::size_t most);
