/*
 * Runs parseCommandOptions over a table of command lines and compares the mode, the force flag,
 * the makefile operand and the error it returns. Each row becomes an argument array of its own
 * with a program name in front, so a new rule needs only a new row. A failed check prints the
 * arguments of its row, and the loop goes on to the rest.
 */
#include "app/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::vector<const char*> arguments;  // after the program's name
  RunMode mode;
  bool force;
  const char* makefile;  // nullptr: none
  const char* error;     // a part of the message; "" when there is none
};

// Order counts: --help after "--save x" still gives kHelp and drops the operand, but --bogus
// before --help stays an error. After a first "--" each word is an operand, so "-- a.mak --" holds
// two and fails. Rows with kUsageError expect force false and no makefile, whatever was given.
const Case kCases[] = {
    {{}, RunMode::kInteractive, false, nullptr, ""},
    {{"game.mak"}, RunMode::kInteractive, false, "game.mak", ""},
    {{"--save"}, RunMode::kSave, false, nullptr, ""},
    {{"--save", "game.mak"}, RunMode::kSave, false, "game.mak", ""},
    {{"game.mak", "--save"}, RunMode::kSave, false, "game.mak", ""},
    {{"--force", "--save"}, RunMode::kSave, true, nullptr, ""},
    {{"--save", "--save"}, RunMode::kSave, false, nullptr, ""},
    {{"--check", "/p/game.mak"}, RunMode::kCheck, false, "/p/game.mak", ""},
    {{"--save", "--", "-odd.mak"}, RunMode::kSave, false, "-odd.mak", ""},
    {{"--", "--save"}, RunMode::kInteractive, false, "--save", ""},
    {{"--dosbox"}, RunMode::kDosbox, false, nullptr, ""},
    {{"game.mak", "--dosbox"}, RunMode::kDosbox, false, "game.mak", ""},
    {{"--help"}, RunMode::kHelp, false, nullptr, ""},
    {{"-h"}, RunMode::kHelp, false, nullptr, ""},
    {{"--save", "x", "--help"}, RunMode::kHelp, false, nullptr, ""},
    {{"--version"}, RunMode::kVersion, false, nullptr, ""},
    {{"--bogus"}, RunMode::kUsageError, false, nullptr, "unknown option --bogus"},
    {{"-"}, RunMode::kUsageError, false, nullptr, "unknown option -"},
    {{"--save=game.mak"}, RunMode::kUsageError, false, nullptr, "unknown option --save="},
    {{"--bogus", "--help"}, RunMode::kUsageError, false, nullptr, "unknown option --bogus"},
    {{"--save", "--check"},
     RunMode::kUsageError,
     false,
     nullptr,
     "--save and --check cannot be used together"},
    {{"--dosbox", "x", "--save"},
     RunMode::kUsageError,
     false,
     nullptr,
     "--dosbox and --save cannot be used together"},
    {{"--dosbox", "--force"}, RunMode::kUsageError, false, nullptr, "--force goes with --save"},
    {{"--force"}, RunMode::kUsageError, false, nullptr, "--force goes with --save"},
    {{"--check", "--force"}, RunMode::kUsageError, false, nullptr, "--force goes with --save"},
    {{"a.mak", "b.mak"}, RunMode::kUsageError, false, nullptr, "only one MAKEFILE"},
    {{"--", "a.mak", "--"}, RunMode::kUsageError, false, nullptr, "only one MAKEFILE"},
    {{""}, RunMode::kUsageError, false, nullptr, "empty"},
};

TEST(CommandOptions, EachLineGivesItsModeOperandOrError) {
  for (const Case& c : kCases) {
    std::vector<const char*> argv = {"trelvan"};
    // The count passed below includes the program name, and no null pointer ends the array, so the
    // parser has to stop at the count.
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::string line;
    // The quotes make an empty argument visible in the message.
    for (const char* argument : c.arguments) line += std::string(" '") + argument + "'";
    CommandOptions options = parseCommandOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.mode, c.mode) << line;
    EXPECT_EQ(options.force, c.force) << line;
    // Compares the text, not the pointers; "(none)" stands in for nullptr, from which no
    // std::string may be built.
    EXPECT_EQ(std::string(options.makefile ? options.makefile : "(none)"),
              std::string(c.makefile ? c.makefile : "(none)"))
        << line;
    // An expected "" needs its own branch: find("") succeeds in any string, so an unwanted message
    // would pass.
    if (*c.error == '\0') {
      EXPECT_EQ(options.error, "") << line;
    } else {
      EXPECT_NE(options.error.find(c.error), std::string::npos) << line << ": " << options.error;
    }
  }
}

}  // namespace
