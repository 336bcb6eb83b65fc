/*
 * Holds the key binding table against the three things that depend on it: the key list of the man
 * page, the lookup by scan code, and the help line. For the man page, manPageKeys picks the
 * headings out of the KEYS section and keysOfHeading splits each into key names, which are then
 * compared with the listed bindings in both directions. The splitting has a test of its own, so a
 * parser fault can be told from a real difference.
 */
#include "project/key_bindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  // substr throws when its start is npos, so a text of blanks alone is answered here.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The key names of one heading of the man page's key list: ".B Tab", ".BR Alt+L \", \" Alt+P",
// or a range ".BR Alt+1 \" ... \" Alt+5". A heading without a font request ("A letter or
// digit") names no key.
std::vector<std::string> keysOfHeading(const std::string& heading) {
  std::vector<std::string> names;
  // rfind with position 0 is a prefix test. The blank after .B belongs to the prefix, so .BR needs
  // its own.
  if (heading.rfind(".B ", 0) != 0 && heading.rfind(".BR ", 0) != 0) return names;
  std::string body = heading.substr(heading.find(' ') + 1);
  // Between the quotes stand the separators; outside them the names.
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t quote = body.find('"'); quote != std::string::npos;
       quote = body.find('"', start)) {
    pieces.push_back(body.substr(start, quote - start));
    start = quote + 1;
  }
  pieces.push_back(body.substr(start));
  // Pieces at even indexes lie outside the quotes and are names; odd ones are separators. Alt+L ",
  // " Alt+P gives three pieces, and the step of two skips the comma.
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    std::string name = trimmed(pieces[i]);
    bool range = i >= 2 && trimmed(pieces[i - 1]) == "...";
    if (range && !names.empty()) {
      // Alt+1 ... Alt+5: every digit between.
      std::string from = names.back();
      // Both ends are left out: for Alt+1 ... Alt+5 this adds 2, 3 and 4, since Alt+1 is already
      // stored and Alt+5 follows below. Just the last character counts up, so a range works within
      // single digits.
      for (char digit = static_cast<char>(from.back() + 1); digit < name.back(); ++digit) {
        names.push_back(from.substr(0, from.size() - 1) + digit);
      }
    }
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> manPageKeys() {
  std::ifstream page(TRELVAN_SOURCE_DIR "/docs/trelvan.1");
  EXPECT_TRUE(page) << "docs/trelvan.1 cannot be read";
  std::vector<std::string> keys;
  std::string line;
  bool inKeys = false;
  bool heading = false;
  while (std::getline(page, line)) {
    if (line.rfind(".SH", 0) == 0) {
      // Any other section heading switches the reading off again.
      inKeys = line == ".SH KEYS";
      continue;
    }
    if (!inKeys) continue;
    // The flag still describes the previous line here, because it is updated after this test. The
    // key names stand on the line after .TP.
    if (heading) {
      for (const std::string& name : keysOfHeading(line)) keys.push_back(name);
    }
    heading = line.rfind(".TP", 0) == 0;
  }
  return keys;
}

TEST(KeyBindingsTest, ManPageListsExactlyTheKeysOfTheTable) {
  std::vector<std::string> documented = manPageKeys();
  ASSERT_FALSE(documented.empty()) << "no KEYS section with .TP headings in docs/trelvan.1";
  // Multisets keep duplicates, so a key listed twice on either side counts 2 and fails; a plain
  // set would hide it.
  std::multiset<std::string> inPage(documented.begin(), documented.end());
  std::multiset<std::string> inTable;
  for (std::size_t i = 0; i < kKeyBindingCount; ++i) {
    if (kKeyBindings[i].listed) inTable.insert(kKeyBindings[i].name);
  }
  for (const std::string& name : inPage) {
    EXPECT_EQ(inTable.count(name), 1u) << name << " is in the man page's key list";
  }
  for (const std::string& name : inTable) {
    EXPECT_EQ(inPage.count(name), 1u) << name << " is in the table";
  }
}

TEST(KeyBindingsTest, HeadingsOfTheManPageGiveTheirKeys) {
  const struct {
    const char* heading;
    std::vector<std::string> keys;
  } cases[] = {
      {".B Tab", {"Tab"}},
      {".BR Alt+L \", \" Alt+P \", \" Alt+D", {"Alt+L", "Alt+P", "Alt+D"}},
      {".BR Alt+1 \" ... \" Alt+5", {"Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5"}},
      {"A letter or digit", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOfHeading(c.heading), c.keys) << c.heading;
}

TEST(KeyBindingsTest, EachKeyIsBoundOnceAndFindsItsBinding) {
  for (std::size_t i = 0; i < kKeyBindingCount; ++i) {
    const KeyBinding& binding = kKeyBindings[i];
    // The address is compared, not the contents. If two rows had the same scan code and Alt state,
    // the lookup could return just one of them and the other would fail.
    EXPECT_EQ(bindingOf(binding.key.scanCode, binding.key.alt), &binding) << binding.name;
  }
  EXPECT_EQ(bindingOf(key::AltS.scanCode, false), nullptr) << "S without Alt";
  EXPECT_EQ(bindingOf(key::Tab.scanCode, true), nullptr) << "Alt+Tab is read as Tab, unbound";
}

TEST(KeyBindingsTest, HelpLineShowsEachHelpTextWhereItsSpanSays) {
  FixedText<91> line = helpLine();
  EXPECT_STREQ(line.c_str(), "[TAB:Select] [ENTER:Add/Del] [F10:ABOUT] [ALT+RED KEY:Hot Key]");
  std::string text = line.c_str();
  for (std::size_t i = 0; i < kKeyBindingCount; ++i) {
    const KeyBinding& binding = kKeyBindings[i];
    int16_t column = -1;
    int16_t cells = -1;
    bool shown = helpLineSpan(binding.command, column, cells);
    ASSERT_EQ(shown, binding.helpText != nullptr) << binding.name;
    if (!shown) continue;
    // The span counts the brackets too: [TAB:Select] starts at column 0 and takes 12 cells.
    EXPECT_EQ(text.substr(column, cells), "[" + std::string(binding.helpText) + "]")
        << binding.name;
  }
}

}  // namespace
