#pragma once
// DOS file names: the 8.3 form, letter case as DOS sees it (only A to Z have a case), and the
// wildcard patterns of find first.

#include <string>
#include <string_view>

namespace dos {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;

std::string upperDos(std::string_view text);

// A name of one to eight characters, optionally a '.' and one to three more, of the characters
// DOS allows in names (in either case). "." and ".." are not names.
bool isDosName(std::string_view name);

// A DOS name made from a host name that is not one: the characters DOS refuses dropped, the
// part before the last '.' cut to 8 characters and the part after it to 3, in upper case.
std::string shortDosName(std::string_view hostName);

// A pattern in the two fields of a DOS name; '?' matches any character or the end of the
// field, ' ' only the end of the field.
struct NamePattern {
  char base[kBaseLength];
  char extension[kExtensionLength];
};

// Reads "*.C", "MAIN.?", "A*" ... : a '*' fills the rest of its field with '?' (the characters
// after it in that field do not count). Returns 0, or kNameTooLong when it is no pattern.
int parsePattern(std::string_view text, NamePattern& pattern);

// name is a DOS name, or "." or "..", in any case.
bool matchesPattern(const NamePattern& pattern, std::string_view name);

}  // namespace dos
