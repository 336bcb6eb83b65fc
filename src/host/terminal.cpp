#include "host/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "host/attribute_colors.h"
#include "host/cp437.h"
#include "host/curses_wide.h"
#include "host/environment.h"
#include "host/key_decoder.h"
#include "host/terminal_check.h"
#include "host/terminal_guard.h"

namespace host {

namespace {

constexpr int kNeededColumns = 90;
constexpr int kNeededRows = 50;

// XTerm's "meta sends escape" (private mode 1036): saved and set at start, put back at the end,
// so that Alt arrives as an ESC prefix.
constexpr char kMetaSendsEscapeOn[] = "\033[?1036s\033[?1036h";
constexpr char kMetaSendsEscapeBack[] = "\033[?1036r";
// CAN ends any escape sequence that a signal may have cut in half.
constexpr char kCancelSequence[] = "\030";

bool terminalInUse = false;  // curses has one current screen: one terminal at a time

bool isXtermLike(const std::string& terminalType) { return terminalType.rfind("xterm", 0) == 0; }

bool operator!=(const TextCell& a, const TextCell& b) {
  return a.character != b.character || a.attribute != b.attribute;
}

std::string capability(const char* name) { return withoutPadding(tigetstr(name)); }

// Straight to the terminal, between two refreshes of curses, which has flushed its own output.
void writeToTerminal(const char* bytes) {
  std::size_t left = std::strlen(bytes);
  while (left > 0) {
    ssize_t written = write(STDOUT_FILENO, bytes, left);
    if (written <= 0) return;
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
}

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(SCREEN* screen, ColorMode colorMode, bool unicode, bool xtermLike,
                  std::string savedLocale)
      : screen_(screen),
        colorMode_(colorMode),
        xtermLike_(xtermLike),
        savedLocale_(std::move(savedLocale)) {
    for (int byte = 0; byte < 256; ++byte) {
      wchar_t glyph = static_cast<wchar_t>(kCp437[byte]);
      glyphs_[byte] = unicode && wcwidth(glyph) == 1 ? glyph : kCp437Ascii[byte];
    }
  }

  ~TerminalDisplay() override {
    endwin();
    if (xtermLike_) writeToTerminal(kMetaSendsEscapeBack);
    disarmTerminalGuard();
    delscreen(screen_);
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    terminalInUse = false;
  }

  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void present(const TextCell* cells, int columns, int rows, int cursorColumn,
               int cursorRow) override {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    if (columns != pageColumns_ || rows != pageRows_) shownValid_ = false;
    page_.assign(cells, cells + static_cast<size_t>(columns) * static_cast<size_t>(rows));
    pageColumns_ = columns;
    pageRows_ = rows;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    show();
  }

  KeyWait waitKey(int timeoutMs, KeyPress& key) override {
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
      int waitMs = -1;
      if (timeoutMs >= 0) {
        // Rounded up: a wait cut to 0 ms before the deadline would spin.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        waitMs = static_cast<int>(std::max<long long>(left.count(), 0));
      }
      TerminalKey terminalKey;
      Read read = readTerminalKey(waitMs, terminalKey);
      if (read == Read::kEndOfInput) return KeyWait::kEndOfInput;
      if (read == Read::kNothing && timeoutMs >= 0) return KeyWait::kTimeout;
      if (read == Read::kKey) {
        bool afterEscape = false;
        if (!terminalKey.isKeyCode && terminalKey.value == kEscapeCharacter) {
          // Curses has waited the escape delay for the rest of a sequence: a key that came
          // meanwhile is one with Alt held; none, and the ESC was the Esc key.
          TerminalKey next;
          if (readTerminalKey(0, next) == Read::kKey) {
            terminalKey = next;
            afterEscape = true;
          }
        }
        if (decodeKey(terminalKey, afterEscape, key)) return KeyWait::kKey;
      }
      // A resize, a key without BIOS meaning, or an interrupted wait: wait on for what is left.
      if (timeoutMs >= 0 && Clock::now() >= deadline) return KeyWait::kTimeout;
    }
  }

  void bell() override { beep(); }

 private:
  enum class Read { kKey, kNothing, kResized, kEndOfInput };

  // One key from curses within waitMs (negative: without limit). A resize is dealt with here.
  Read readTerminalKey(int waitMs, TerminalKey& key) {
    if (endOfInput_) return Read::kEndOfInput;
    wtimeout(stdscr, waitMs);
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) {
      endOfInput_ = inputHungUp();
      return endOfInput_ ? Read::kEndOfInput : Read::kNothing;
    }
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      shownValid_ = false;
      messageShown_ = false;
      clearok(curscr, TRUE);
      show();
      return Read::kResized;
    }
    key.isKeyCode = result == KEY_CODE_YES;
    key.value = static_cast<int32_t>(value);
    return Read::kKey;
  }

  static bool inputHungUp() {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  bool fits() const { return COLS >= kNeededColumns && LINES >= kNeededRows; }

  // Brings the terminal up to the page: the cells that changed since the last time (all of them
  // after a resize or a change of page size), the cursor, then one refresh.
  void show() {
    if (!fits()) {
      if (!messageShown_) showTooSmall();
      return;
    }
    bool changed = false;
    if (!shownValid_) {
      werase(stdscr);
      shown_ = page_;
      for (int row = 0; row < pageRows_; ++row) {
        for (int column = 0; column < pageColumns_; ++column) drawCell(column, row);
      }
      shownValid_ = true;
      changed = true;
    } else {
      for (int row = 0; row < pageRows_; ++row) {
        for (int column = 0; column < pageColumns_; ++column) {
          size_t index = static_cast<size_t>(row) * static_cast<size_t>(pageColumns_) +
                         static_cast<size_t>(column);
          if (page_[index] != shown_[index]) {
            shown_[index] = page_[index];
            drawCell(column, row);
            changed = true;
          }
        }
      }
    }
    changed = placeCursor() || changed;
    if (changed) wrefresh(stdscr);
  }

  void drawCell(int column, int row) {
    if (column >= COLS || row >= LINES) return;
    const TextCell& cell =
        page_[static_cast<size_t>(row) * static_cast<size_t>(pageColumns_) +
              static_cast<size_t>(column)];
    CellStyle style = cellStyle(cell.attribute, colorMode_);
    attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL);
    wchar_t text[2] = {glyphs_[cell.character], L'\0'};
    cchar_t shown;
    setcchar(&shown, text, attributes, style.pair, nullptr);
    // The bottom-right cell is stored although curses cannot move past it and says so.
    mvwadd_wch(stdscr, row, column, &shown);
  }

  // Shows the hardware cursor where the page has it, hides it when it is off the page; true when
  // the terminal's cursor has to change.
  bool placeCursor() {
    bool visible = cursorColumn_ >= 0 && cursorColumn_ < pageColumns_ && cursorRow_ >= 0 &&
                   cursorRow_ < pageRows_;
    bool changed = visible != cursorVisible_;
    if (changed) curs_set(visible ? 1 : 0);
    cursorVisible_ = visible;
    leaveok(stdscr, visible ? FALSE : TRUE);
    if (!visible) return changed;
    if (cursorColumn_ != shownCursorColumn_ || cursorRow_ != shownCursorRow_) changed = true;
    shownCursorColumn_ = cursorColumn_;
    shownCursorRow_ = cursorRow_;
    wmove(stdscr, cursorRow_, cursorColumn_);
    return changed;
  }

  void showTooSmall() {
    char message[96];
    std::snprintf(message, sizeof message,
                  "TRELVAN needs a terminal of %d x %d; this one is %d x %d.", kNeededColumns,
                  kNeededRows, COLS, LINES);
    int length = static_cast<int>(std::strlen(message));
    werase(stdscr);
    int column = std::max((COLS - length) / 2, 0);
    mvwaddnstr(stdscr, LINES / 2, column, message, COLS - column);
    curs_set(0);
    cursorVisible_ = false;
    leaveok(stdscr, TRUE);
    wrefresh(stdscr);
    messageShown_ = true;
    shownValid_ = false;
  }

  SCREEN* screen_;
  ColorMode colorMode_;
  bool xtermLike_;
  std::string savedLocale_;
  wchar_t glyphs_[256] = {};

  std::vector<TextCell> page_;  // the page last given, kept to draw it again after a resize
  int pageColumns_ = 0;
  int pageRows_ = 0;
  int cursorColumn_ = -1;
  int cursorRow_ = -1;

  std::vector<TextCell> shown_;  // what the terminal shows of the page
  bool shownValid_ = false;
  bool messageShown_ = false;
  bool cursorVisible_ = false;
  int shownCursorColumn_ = -1;
  int shownCursorRow_ = -1;
  bool endOfInput_ = false;
};

ColorMode startColors() {
  if (!has_colors() || start_color() != OK) return ColorMode::kMonochrome;
  ColorMode mode = colorModeFor(true, COLORS, COLOR_PAIRS);
  if (mode == ColorMode::kMonochrome) return mode;
  PairColors normal = pairColors(0, mode);
  assume_default_colors(normal.foreground, normal.background);
  for (int16_t pair = 1; pair < pairCount(mode); ++pair) {
    PairColors colors = pairColors(pair, mode);
    init_pair(pair, colors.foreground, colors.background);
  }
  return mode;
}

// What puts the terminal back when a signal ends the program before the destructor can.
std::string signalRestore(bool xtermLike) {
  std::string bytes = kCancelSequence;
  bytes += capability("sgr0");
  bytes += capability("cnorm");
  bytes += capability("rmkx");
  std::string leaveFullScreen = capability("rmcup");
  bytes += leaveFullScreen.empty() ? "\r\n" : leaveFullScreen;
  if (xtermLike) bytes += kMetaSendsEscapeBack;
  return bytes;
}

}  // namespace

std::unique_ptr<Display> openTerminal(std::string& error) {
  if (terminalInUse) {
    error = "the terminal is already in use";
    return nullptr;
  }
  std::string terminalType = environmentValue("TERM");
  error = terminalProblem(terminalType);
  if (!error.empty()) return nullptr;

  termios shellModes;
  if (tcgetattr(STDOUT_FILENO, &shellModes) != 0) {
    error = "cannot read the terminal's modes";
    return nullptr;
  }
  std::string savedLocale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  armTerminalGuard(STDOUT_FILENO, shellModes);
  SCREEN* screen = newterm(terminalType.c_str(), stdout, stdin);
  if (screen == nullptr) {
    disarmTerminalGuard();
    std::setlocale(LC_CTYPE, savedLocale.c_str());
    error = "cannot open the terminal \"" + terminalType + "\" (TERM)";
    return nullptr;
  }
  set_term(screen);
  terminalInUse = true;
  bool xtermLike = isXtermLike(terminalType);
  setTerminalGuardRestore(signalRestore(xtermLike));

  set_escdelay(escapeDelayMs(environmentValue("ESCDELAY")));
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  typeahead(-1);  // finish every refresh, even with keys waiting
  ColorMode colorMode = startColors();
  curs_set(0);
  leaveok(stdscr, TRUE);
  werase(stdscr);
  wrefresh(stdscr);
  if (xtermLike) writeToTerminal(kMetaSendsEscapeOn);
  return std::make_unique<TerminalDisplay>(screen, colorMode, unicode, xtermLike,
                                           std::move(savedLocale));
}

}  // namespace host
