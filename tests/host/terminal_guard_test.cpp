/*
 * Checks what is left behind when a signal or a crash ends the program: the restoring bytes are on
 * the terminal and half-written files are gone. Tests that arm the guard do so in a forked child
 * whose terminal is the write end of a pipe, so its signal actions and its death stay out of the
 * test runner. The parent reads the pipe to its end and then takes the status from waitpid.
 */
#include "host/terminal_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/signal_cleanup.h"
#include "support/temp_dir.h"

namespace {

TEST(TerminalGuard, TerminfoPaddingIsLeftOut) {
  const struct {
    const char* capability;
    std::string bytes;
  } cases[] = {
      {"\033[m\017$<2>", "\033[m\017"},           {"$<5/>\033[?1049l", "\033[?1049l"},
      {"\033[H$<2*>\033[J$<50>", "\033[H\033[J"}, {"a$b", "a$b"},
      {"$<unterminated", "$<unterminated"},       {nullptr, ""},
      {reinterpret_cast<const char*>(-1), ""},  // what tigetstr says of a name that is no string
  };
  // Null and the pointer value -1 both give an empty string, while a lone $ or an unclosed $< is
  // not padding and stays in the result.
  for (const auto& c : cases) EXPECT_EQ(host::withoutPadding(c.capability), c.bytes);
}

struct Ending {
  std::string written;  // what the guard wrote to the "terminal"
  int status = 0;
};

// Runs body in a child whose terminal is a pipe, with the guard armed to write "RESTORED".
Ending runGuarded(const std::function<void()>& before, const std::function<void()>& body) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // Runs before the guard is armed, so a signal action set here is the one the guard finds in
    // place.
    before();
    termios modes{};
    host::armTerminalGuard(pipeEnds[1], modes);
    host::setTerminalGuardRestore("RESTORED");
    body();
    // _exit rather than exit: the child must not run the test runner's exit handlers or flush its
    // copy of the runner's buffers.
    _exit(0);
  }
  // read reports the end only once no process holds the write end, so with this copy open the loop
  // below would never finish.
  close(pipeEnds[1]);
  Ending ending;
  char buffer[256];
  ssize_t count;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    ending.written.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  waitpid(child, &ending.status, 0);
  return ending;
}

void nothing() {}

TEST(TerminalGuard, EverySignalThatEndsTheProgramRestoresThenTakesItsDefaultAction) {
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
        SIGXCPU, SIGXFSZ, SIGTRAP, SIGSYS, SIGRTMIN, SIGRTMAX}) {
    Ending ending = runGuarded(nothing, [signalNumber] { raise(signalNumber); });
    EXPECT_EQ(ending.written, "RESTORED") << strsignal(signalNumber);
    // The status must show death by the signal itself; a handler that restored and then called
    // _exit would fail here.
    ASSERT_TRUE(WIFSIGNALED(ending.status)) << strsignal(signalNumber);
    EXPECT_EQ(WTERMSIG(ending.status), signalNumber);
  }
}

TEST(TerminalGuard, ASignalRemovesTheHeldFilesThroughTheirDirectory) {
  TempDir dir;
  dir.makeDirectory("project");
  dir.write("project/.makefile.1", "half");
  dir.write("project/.demo.lnk.2", "half");
  dir.write("project/kept", "");
  // The second round arms the guard with -1 for the terminal: the files must go even when there is
  // nothing to write to.
  for (int terminal : {1, 0}) {
    SCOPED_TRACE(terminal);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      int directory = open(dir.pathOf("project").c_str(), O_RDONLY | O_DIRECTORY);
      host::holdForRemoval(directory, ".makefile.1");
      // Released again between two names that stay held, so the release must spare this file
      // without losing its neighbours.
      host::releaseRemoval(host::holdForRemoval(directory, "kept"));
      host::holdForRemoval(directory, ".demo.lnk.2");
      // The directory is renamed under the save: its files are found all the same.
      if (rename(dir.pathOf("project").c_str(), dir.pathOf("renamed").c_str()) != 0) _exit(1);
      host::armTerminalGuard(terminal != 0 ? pipeEnds[1] : -1, termios{});
      raise(SIGTERM);
      _exit(0);
    }
    close(pipeEnds[1]);
    char byte;
    // The bytes do not matter here; the loop waits until the child has closed its end by dying.
    while (read(pipeEnds[0], &byte, 1) > 0) {
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(dir.names("renamed"), std::vector<std::string>{"kept"});
    // Puts back the directory name and the two removed files, so that the next round starts from
    // the same state.
    std::filesystem::rename(dir.pathOf("renamed"), dir.pathOf("project"));
    dir.write("project/.makefile.1", "half");
    dir.write("project/.demo.lnk.2", "half");
  }
}

TEST(TerminalGuard, CrashesRestoreThenGoOn) {
  Ending aborted = runGuarded(nothing, [] { abort(); });
  EXPECT_EQ(aborted.written, "RESTORED");
  ASSERT_TRUE(WIFSIGNALED(aborted.status));
  EXPECT_EQ(WTERMSIG(aborted.status), SIGABRT);

  // A real fault: a page that may not be written.
  Ending faulted = runGuarded(nothing, [] {
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
  });
  // Whoever handled faults before (the default action, or a sanitizer's report) ends it; a
  // sanitizer may end it with abort(), which the guard restores for once more.
  EXPECT_TRUE(faulted.written == "RESTORED" || faulted.written == "RESTOREDRESTORED")
      << faulted.written;
  // An exit with 0 would mean that the store succeeded and the body returned.
  EXPECT_FALSE(WIFEXITED(faulted.status) && WEXITSTATUS(faulted.status) == 0);
}

TEST(TerminalGuard, IgnoredSignalsStayIgnoredAndDisarmingPutsTheOldActionsBack) {
  // The ignored raise returns, so the child reaches _exit(0) with nothing written.
  Ending ignored = runGuarded([] { signal(SIGHUP, SIG_IGN); }, [] { raise(SIGHUP); });
  EXPECT_EQ(ignored.written, "");
  ASSERT_TRUE(WIFEXITED(ignored.status));
  EXPECT_EQ(WEXITSTATUS(ignored.status), 0);

  Ending disarmed = runGuarded(nothing, [] {
    host::disarmTerminalGuard();
    raise(SIGTERM);
  });
  EXPECT_EQ(disarmed.written, "");
  ASSERT_TRUE(WIFSIGNALED(disarmed.status));
  EXPECT_EQ(WTERMSIG(disarmed.status), SIGTERM);
}

}  // namespace
