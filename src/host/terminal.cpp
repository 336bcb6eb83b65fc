#include "host/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "host/attribute_colours.h"
#include "host/cell_output.h"
#include "host/curses_wide.h"
#include "host/environment.h"
#include "host/file_system.h"
#include "host/input_drain.h"
#include "host/key_decoder.h"
#include "host/mouse_report.h"
#include "host/terminal_check.h"
#include "host/terminal_guard.h"
#include "host/terminal_strings.h"
#include "host/terminal_suspend.h"
#include "host/too_small_message.h"
#include "host/view_placement.h"

namespace host {

namespace {

// Smaller than this, the terminal shows a message instead of a view onto the page.
constexpr int kLeastColumns = 40;
constexpr int kLeastRows = 12;
// A wheel notch with Shift held pans the view by this many rows, a notch of the sideways wheel
// by this many columns: about as far, a cell being half as wide as it is tall.
constexpr int kPanRowsPerNotch = 3;
constexpr int kPanColumnsPerNotch = 6;
constexpr int kLongestWaitMs = 500;

// XTerm's "meta sends escape" (private mode 1036): saved and set at start, put back at the end,
// so that Alt arrives as an ESC prefix.
constexpr char kMetaSendsEscapeOn[] = "\033[?1036s\033[?1036h";
constexpr char kMetaSendsEscapeBack[] = "\033[?1036r";
// CAN ends any escape sequence that a signal may have cut in half.
constexpr char kCancelSequence[] = "\030";
// The bytes of one report come in one write; a pause this long inside one means it was cut off.
constexpr int kMouseReportByteWaitMs = 50;
// How long the terminal may take to answer where its cursor is, at the end.
constexpr int kAnswerWaitMs = 200;
// Events beyond this many, not yet taken by the PC, are dropped: the oldest are still useful.
constexpr std::size_t kMouseEventsKept = 256;

bool terminalInUse = false;  // curses has one current screen: one terminal at a time

bool isXtermLike(const std::string& terminalType) { return terminalType.rfind("xterm", 0) == 0; }

// Mouse reports are on unless TRELVAN_MOUSE=0 asks for the terminal's own text selection.
bool mouseWanted() { return environmentValue("TRELVAN_MOUSE") != "0"; }

std::string capability(const char* name) { return withoutPadding(tigetstr(name)); }

// Ctrl+S and Ctrl+Q reach the program as keys, as on the PC, rather than stopping and starting
// the tty's output: after a Ctrl+S (a habit for "save") the screen would stand still as if the
// program hung. Curses takes the modes as its own, for the way back from a stop.
void keysRatherThanFlowControl() {
  termios modes;
  if (tcgetattr(STDOUT_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(STDOUT_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

// tmux, leaving its alternate screen after a resize, first fits that screen's lines to the size
// the terminal had when the program started, and rows that the fitting wraps into more lines
// are kept above the shell's lines: rows of the page would stay on the shell's screen after a
// stop or the end. An empty alternate screen leaves nothing, so it is erased before it is left
// (in the normal look, which the erase fills with). Without an alternate screen, the shell's
// screen is the page's, and is left as it was.
std::string eraseBeforeLeaving() { return capability("rmcup").empty() ? "" : capability("clear"); }

// Straight to the terminal, in one write where it takes all; curses has flushed its own output.
// A failure is not reported: a terminal that is gone is found at the next read.
void writeToTerminal(const std::string& bytes) {
  writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

// The keys that pan the view by hand (Ctrl with a cursor key), as curses numbers them for this
// terminal; 0 where its entry has none. The tool has no use for them: they never reach the PC.
struct PanKeys {
  int up = 0;
  int down = 0;
  int left = 0;
  int right = 0;
};

int keyCodeOf(const char* capabilityName) {
  std::string sequence = capability(capabilityName);
  if (sequence.empty()) return 0;
  int code = key_defined(sequence.c_str());
  return code > 0 ? code : 0;
}

PanKeys readPanKeys() {
  return {keyCodeOf("kUP5"), keyCodeOf("kDN5"), keyCodeOf("kLFT5"), keyCodeOf("kRIT5")};
}

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(SCREEN* screen, TerminalStrings strings, bool cursorShown, bool xtermLike,
                  bool mouse, std::string savedLocale)
      : screen_(screen),
        panKeys_(readPanKeys()),
        strings_(std::move(strings)),
        xtermLike_(xtermLike),
        mouse_(mouse),
        savedLocale_(std::move(savedLocale)) {
    terminal_.cursorShown = cursorShown;
  }

  ~TerminalDisplay() override {
    std::string bytes;
    if (mouse_) bytes += kMouseReportingOff;
    // A report the terminal sent before it read the line above (the release of a button whose
    // press ended the program) is read and dropped here, while curses's modes still hold.
    std::string question = mouse_ ? capability("u7") : "";
    bytes += question;
    appendGiveBack(strings_, terminal_, bytes);
    bytes += eraseBeforeLeaving();
    writeToTerminal(bytes);
    if (mouse_) dropInputUntilAnswer(STDIN_FILENO, !question.empty(), kAnswerWaitMs);
    unwrapSuspendHandler();
    endwin();
    if (xtermLike_) writeToTerminal(kMetaSendsEscapeBack);
    disarmTerminalGuard();
    delscreen(screen_);
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
    terminalInUse = false;
  }

  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void present(const TextCell* cells, int columns, int rows, int cursorColumn, int cursorRow,
               const CellRect& regionOfInterest) override {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    // The view follows the focus only when it moved: a view panned by hand stays where it was
    // while the page changes under it.
    bool focusMoved =
        columns != page_.columns || rows != page_.rows || cursorColumn != page_.cursorColumn ||
        cursorRow != page_.cursorRow || regionOfInterest.column != region_.column ||
        regionOfInterest.row != region_.row || regionOfInterest.width != region_.width ||
        regionOfInterest.height != region_.height;
    if (focusMoved) placeWanted_ = true;
    cells_.assign(cells, cells + static_cast<size_t>(columns) * static_cast<size_t>(rows));
    page_.cells = cells_.data();
    page_.columns = columns;
    page_.rows = rows;
    page_.cursorColumn = cursorColumn;
    page_.cursorRow = cursorRow;
    region_ = regionOfInterest;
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
        waitMs = static_cast<int>(std::clamp<long long>(left.count(), 0, kLongestWaitMs));
      }
      TerminalKey terminalKey;
      Read read = readTerminalKey(waitMs, terminalKey);
      if (read == Read::kEndOfInput) return KeyWait::kEndOfInput;
      if (read == Read::kKey) {
        bool afterEscape = false;
        Report report = Report::kNone;
        if (terminalKey.isKeyCode && terminalKey.value == KEY_MOUSE) {
          // The terminal's entry names ESC [ < or ESC [ M as the mouse key: curses has read it.
          report = reportAfterMouseKey();
        } else if (!terminalKey.isKeyCode && terminalKey.value == kEscapeCharacter) {
          // Curses has waited the escape delay for the rest of a sequence: a key that came
          // meanwhile is one with Alt held; none, and the ESC was the Esc key.
          TerminalKey next;
          if (readTerminalKey(0, next) == Read::kKey) {
            report = reportAfterBracket(next);
            terminalKey = next;
            afterEscape = true;
          }
        }
        if (report == Report::kSgr) {
          if (readMouseReport()) return KeyWait::kMouse;
        } else if (report == Report::kNone && !afterEscape && panByKey(terminalKey)) {
          // The view moved; the PC sees no key.
        } else if (report == Report::kNone && decodeKey(terminalKey, afterEscape, key)) {
          return KeyWait::kKey;
        }
      }
      // Nothing yet, a resize, a key without BIOS meaning, or an interrupted wait: wait on for
      // what is left.
      if (timeoutMs >= 0 && Clock::now() >= deadline) return KeyWait::kTimeout;
    }
  }

  void bell() override { beep(); }

  bool hasMouse() const override { return mouse_; }

  bool showsColour() const override { return strings_.colourMode != ColourMode::kMonochrome; }

  bool takeMouseEvent(MouseEvent& event) override {
    if (mouseEvents_.empty()) return false;
    event = mouseEvents_.front();
    mouseEvents_.pop_front();
    return true;
  }

 private:
  enum class Read { kKey, kNothing, kRedrawn, kEndOfInput };

  // One key from curses within waitMs (negative: without limit). A resize is dealt with here.
  Read readTerminalKey(int waitMs, TerminalKey& key) {
    if (endOfInput_) return Read::kEndOfInput;
    if (waitMs < 0) return readWithoutLimit(key);
    wtimeout(stdscr, waitMs);
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) {
      endOfInput_ = inputHungUp();
      return endOfInput_ ? Read::kEndOfInput : Read::kNothing;
    }
    if (result == KEY_CODE_YES && value == KEY_RESIZE) {
      redrawAfterResize();
      return Read::kRedrawn;
    }
    key.isKeyCode = result == KEY_CODE_YES;
    key.value = static_cast<int32_t>(value);
    return Read::kKey;
  }

  // Waits for input without waking meanwhile. A resize (a stop ends in one) is held back while
  // curses is asked for a key, and let in only by the wait itself, so that one signalled just
  // before the wait still ends it.
  Read readWithoutLimit(TerminalKey& key) {
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    for (;;) {
      sigset_t before;
      pthread_sigmask(SIG_BLOCK, &resize, &before);
      Read read = readTerminalKey(0, key);
      if (read == Read::kNothing) {
        fd_set input;
        FD_ZERO(&input);
        FD_SET(STDIN_FILENO, &input);
        pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &before);
      }
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
      if (read != Read::kNothing) return read;
    }
  }

  // The SGR form asked for, or the old one (three bytes after ESC [ M) from a terminal that
  // knows only that: it is read and dropped, rather than taken for typed keys; and so is a
  // control sequence of a key that curses does not know.
  enum class Report { kNone, kSgr, kOld, kUnknownKey };

  // After an ESC, next is '[': a report follows when '<' or 'M' comes next, any other byte of a
  // control sequence begins a key that curses did not know (its bytes would be typed as text):
  // Ctrl with a cursor key pans, any other is dropped. Anything else is given back to curses,
  // to be read as the key it is.
  Report reportAfterBracket(const TerminalKey& next) {
    if (next.isKeyCode || next.value != '[') return Report::kNone;
    TerminalKey third;
    if (readTerminalKey(0, third) != Read::kKey) return Report::kNone;
    if (!third.isKeyCode && third.value == '<') return Report::kSgr;
    if (!third.isKeyCode && third.value == 'M') {
      dropOldReport(0);
      return Report::kOld;
    }
    if (controlSequenceByte(third) == SequenceByte::kNone) {
      giveBack(third);
      return Report::kNone;
    }
    panByCtrlCursorKey(ctrlCursorKeyOf(readControlSequence(third)));
    return Report::kUnknownKey;
  }

  // Reads up to the final byte of a control sequence, first its byte after ESC [, and returns
  // what it read; a byte that belongs to none is given back.
  std::string readControlSequence(TerminalKey byte) {
    constexpr std::size_t kLongestSequence = 32;
    std::string sequence;
    while (sequence.size() < kLongestSequence) {
      SequenceByte kind = controlSequenceByte(byte);
      if (kind == SequenceByte::kNone) {
        giveBack(byte);
        return sequence;
      }
      sequence += static_cast<char>(byte.value);
      if (kind == SequenceByte::kEnds) return sequence;
      if (readTerminalKey(kMouseReportByteWaitMs, byte) != Read::kKey) return sequence;
    }
    return sequence;
  }

  // After curses's mouse key: the SGR body starts with a digit, the old form's bytes never do.
  Report reportAfterMouseKey() {
    TerminalKey first;
    if (readTerminalKey(kMouseReportByteWaitMs, first) != Read::kKey) return Report::kOld;
    if (!first.isKeyCode && first.value >= '0' && first.value <= '9') {
      giveBack(first);
      return Report::kSgr;
    }
    dropOldReport(1);
    return Report::kOld;
  }

  void dropOldReport(int alreadyRead) {
    TerminalKey ignored;
    for (int i = alreadyRead; i < 3; ++i) {
      if (readTerminalKey(kMouseReportByteWaitMs, ignored) != Read::kKey) return;
    }
  }

  static void giveBack(const TerminalKey& key) {
    if (key.isKeyCode) {
      ungetch(key.value);
    } else {
      unget_wch(static_cast<wchar_t>(key.value));
    }
  }

  // Reads the body of a report (after ESC [ <) and keeps its event; false when it is not one
  // this tool uses, or reports are off (a terminal that sends them anyway).
  bool readMouseReport() {
    std::string body;
    while (body.size() < kLongestMouseReport) {
      TerminalKey key;
      if (readTerminalKey(kMouseReportByteWaitMs, key) != Read::kKey) break;
      bool inReport = !key.isKeyCode && ((key.value >= '0' && key.value <= '9') ||
                                         key.value == ';' || key.value == 'M' || key.value == 'm');
      if (!inReport) {
        giveBack(key);  // the report was cut short: what came instead is read as itself
        break;
      }
      body += static_cast<char>(key.value);
      if (key.value == 'M' || key.value == 'm') break;
    }
    MouseEvent event;
    if (!mouse_ || !decodeMouseReport(body, event)) return false;
    if (!meantForPage(event, window_.columns, window_.rows, fits())) return false;
    if (event.kind == MouseEvent::Kind::kWheel && event.shift) {
      pan(0, event.wheel * kPanRowsPerNotch);
      return false;
    }
    if (event.kind == MouseEvent::Kind::kSidewaysWheel) {
      pan(event.wheel * kPanColumnsPerNotch, 0);
      return false;
    }
    if (event.kind == MouseEvent::Kind::kPress) {
      EdgeMarker marker = edgeMarkerAt(window_, event.column, event.row);
      if (marker != EdgeMarker::kNone) {
        panTowards(marker);
        return false;
      }
    }
    // A cell of the view is the page's cell under it.
    event.column += window_.origin.column;
    event.row += window_.origin.row;
    if (mouseEvents_.size() < kMouseEventsKept) mouseEvents_.push_back(event);
    return true;
  }

  // Half the view a key press or a click on a marker.
  void panTowards(EdgeMarker marker) {
    int rows = std::max(window_.rows / 2, 1);
    int columns = std::max(window_.columns / 2, 1);
    switch (marker) {
      case EdgeMarker::kTop:
        pan(0, -rows);
        break;
      case EdgeMarker::kBottom:
        pan(0, rows);
        break;
      case EdgeMarker::kLeft:
        pan(-columns, 0);
        break;
      case EdgeMarker::kRight:
        pan(columns, 0);
        break;
      case EdgeMarker::kNone:
        break;
    }
  }

  bool panByKey(const TerminalKey& key) {
    if (!key.isKeyCode || key.value == 0) return false;
    EdgeMarker towards = EdgeMarker::kNone;
    if (key.value == panKeys_.up) towards = EdgeMarker::kTop;
    if (key.value == panKeys_.down) towards = EdgeMarker::kBottom;
    if (key.value == panKeys_.left) towards = EdgeMarker::kLeft;
    if (key.value == panKeys_.right) towards = EdgeMarker::kRight;
    if (towards == EdgeMarker::kNone) return false;
    panTowards(towards);
    return true;
  }

  // The same keys where curses did not know them, read here from their bytes.
  void panByCtrlCursorKey(CtrlCursorKey key) {
    static constexpr EdgeMarker kTowards[] = {EdgeMarker::kNone, EdgeMarker::kTop,
                                              EdgeMarker::kBottom, EdgeMarker::kRight,
                                              EdgeMarker::kLeft};
    panTowards(kTowards[static_cast<int>(key)]);
  }

  // Moves the view by hand, as far as the page goes; the focus may leave it until it moves.
  void pan(int columns, int rows) {
    if (!fits()) return;
    window_.origin.column += columns;
    window_.origin.row += rows;
    show();
  }

  static bool inputHungUp() {
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  // Curses has taken the new size and marked its empty screen for a repaint, which the next
  // key read would do over the page: that repaint is called off, and the page alone is drawn,
  // after a clear of its own, so that the terminal is painted once. The look goes back to the
  // normal one, as curses believes the terminal has it. After a stop, which ends in a resize
  // too, curses has hidden the cursor: it is hidden here in any case, until the page shows it.
  void redrawAfterResize() {
    std::string bytes;
    appendLookOf(0x07, strings_, terminal_, bytes);
    bytes += strings_.cursorInvisible;
    // A stop turned the reports off; a resize leaves them on, and saying so again does no harm.
    if (mouse_) bytes += kMouseReportingOn;
    writeToTerminal(bytes);
    clearok(curscr, FALSE);
    untouchwin(stdscr);
    terminal_.lookKnown = false;
    terminal_.column = terminal_.row = -1;
    terminal_.cursorShown = strings_.cursorInvisible.empty();
    shownValid_ = false;
    messageShown_ = false;
    placeWanted_ = true;  // the focus is brought into the view of the new size
    show();
  }

  bool fits() const { return COLS >= kLeastColumns && LINES >= kLeastRows; }

  // Brings the terminal up to the page, in one write: the cells of the view that changed since
  // the last time (all of them after a resize or a change of page size), then the cursor. The
  // view is the whole page where the terminal holds it, else as much of it as the terminal
  // holds, placed on the focus when that moved.
  void show() {
    if (!fits()) {
      if (!messageShown_) showTooSmall();
      return;
    }
    PageWindow window;
    window.pageColumns = page_.columns;
    window.pageRows = page_.rows;
    window.columns = std::min(COLS, page_.columns);
    window.rows = std::min(LINES, page_.rows);
    if (placeWanted_) {
      window.origin = placeView(page_.columns, page_.rows, window.columns, window.rows, region_,
                                page_.cursorColumn, page_.cursorRow, window_.origin);
      placeWanted_ = false;
    } else {
      // Kept where it was (or panned), within the page.
      window.origin = placeView(page_.columns, page_.rows, window.columns, window.rows, CellRect{},
                                -1, -1, window_.origin);
    }
    if (window.columns != window_.columns || window.rows != window_.rows) shownValid_ = false;
    int scrolledRows =
        window.origin.column == window_.origin.column ? window.origin.row - window_.origin.row : 0;
    window_ = window;
    viewCells(page_.cells, window_, view_);
    if (!strings_.unicode) {
      for (TextCell& cell : view_) cell = withoutFillGlyph(cell);
    }
    PageView view;
    view.cells = view_.data();
    view.columns = window_.columns;
    view.rows = window_.rows;
    view.cursorColumn = page_.cursorColumn - window_.origin.column;
    view.cursorRow = page_.cursorRow - window_.origin.row;
    std::string bytes;
    if (shownValid_ && scrolledRows != 0) {
      appendScrolledUpdate(shown_.data(), scrolledRows, view, COLS, LINES, strings_, terminal_,
                           bytes);
    } else {
      appendPageUpdate(shownValid_ ? shown_.data() : nullptr, view, COLS, LINES, strings_,
                       terminal_, bytes);
    }
    shown_ = view_;
    shownValid_ = true;
    writeToTerminal(bytes);
  }

  void showTooSmall() {
    std::string bytes;
    appendMessageScreen(tooSmallMessage(kLeastColumns, kLeastRows, COLS, LINES), COLS, LINES,
                        strings_, terminal_, bytes);
    writeToTerminal(bytes);
    messageShown_ = true;
    shownValid_ = false;
  }

  SCREEN* screen_;
  PanKeys panKeys_;
  TerminalStrings strings_;
  bool xtermLike_;
  bool mouse_;
  std::string savedLocale_;
  std::deque<MouseEvent> mouseEvents_;  // reported, not yet taken by the PC

  std::vector<TextCell> cells_;  // the page last given, kept to draw it again after a resize
  PageView page_;
  CellRect region_;              // the region of interest the page came with
  bool placeWanted_ = true;      // the focus moved: the view follows it at the next show
  PageWindow window_;            // the view last shown onto the page
  std::vector<TextCell> view_;   // the view's cells, markers drawn
  std::vector<TextCell> shown_;  // what the terminal shows of the view
  bool shownValid_ = false;
  bool messageShown_ = false;
  TerminalState terminal_;  // what the terminal has now, as far as it is known
  bool endOfInput_ = false;
};

ColourMode startColours(ColourChoice choice) {
  if (choice == ColourChoice::kNone) return ColourMode::kMonochrome;
  if (!has_colors() || start_color() != OK) {
    return choice == ColourChoice::kForced ? ColourMode::kEightColours : ColourMode::kMonochrome;
  }
  ColourMode mode = colourModeFor(true, COLORS, COLOR_PAIRS);
  if (mode == ColourMode::kMonochrome && choice == ColourChoice::kForced) {
    return ColourMode::kEightColours;
  }
  if (mode == ColourMode::kMonochrome) return mode;
  PairColours normal = pairColours(0, mode);
  // The normal look of curses's own clears (at start and after a resize): the page's blank.
  assume_default_colors(normal.foreground, normal.background);
  return mode;
}

// What puts the terminal back when a signal ends the program before the destructor can.
std::string signalRestore(bool xtermLike, bool mouse) {
  std::string bytes = kCancelSequence;
  if (mouse) bytes += kMouseReportingOff;
  bytes += capability("sgr0");
  bytes += capability("op");
  bytes += capability("cnorm");
  bytes += capability("rmkx");
  bytes += eraseBeforeLeaving();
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
  bool mouse = mouseWanted();
  setTerminalGuardRestore(signalRestore(xtermLike, mouse));

  set_escdelay(escapeDelayMs(environmentValue("ESCDELAY")));
  cbreak();
  noecho();
  nonl();
  keysRatherThanFlowControl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  typeahead(-1);  // finish every refresh, even with keys waiting
  ColourChoice colours =
      colourChoice(environmentValue("NO_COLOR"), environmentValue("TRELVAN_COLOR"));
  ColourMode colourMode = startColours(colours);
  bool cursorShown = curs_set(0) == ERR;
  // Curses writes only its clears (here, after a resize, after a stop) and its own start and end:
  // the cells are written by the display itself. Its window stays empty and its cursor where
  // it is, so that a key read never refreshes anything.
  leaveok(stdscr, TRUE);
  werase(stdscr);
  wrefresh(stdscr);
  if (xtermLike) writeToTerminal(kMetaSendsEscapeOn);
  if (mouse) writeToTerminal(kMouseReportingOn);
  TerminalStrings strings =
      readTerminalStrings(colourMode, unicode, colours == ColourChoice::kForced);
  TerminalState stopped;
  stopped.cursorShown = false;
  std::string beforeStop = mouse ? kMouseReportingOff : "";
  appendGiveBack(strings, stopped, beforeStop);
  beforeStop += eraseBeforeLeaving();
  wrapSuspendHandler(STDOUT_FILENO, beforeStop);
  return std::make_unique<TerminalDisplay>(screen, std::move(strings), cursorShown, xtermLike,
                                           mouse, std::move(savedLocale));
}

}  // namespace host
