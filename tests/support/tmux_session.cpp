#include "tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "trelvan-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Runs a program without a shell; its standard output goes to output when given.
int run(const std::vector<std::string>& arguments, std::string* output) {
  int outputPipe[2];
  if (pipe(outputPipe) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(output != nullptr ? outputPipe[1] : devNull, STDOUT_FILENO);
    close(outputPipe[0]);
    close(outputPipe[1]);
    // The server must not think it runs inside another tmux, and reads UTF-8.
    unsetenv("TMUX");
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(outputPipe[1]);
  char buffer[4096];
  ssize_t count;
  while ((count = read(outputPipe[0], buffer, sizeof buffer)) > 0) {
    if (output != nullptr) output->append(buffer, static_cast<std::size_t>(count));
  }
  close(outputPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& command, const Environment& environment,
                         int columns, int rows)
    : socket_(uniqueSocketName()), columns_(columns), rows_(rows) {
  // The program runs under env, so that its environment is exactly the one asked for: the
  // server's own (LC_ALL above) is not passed on.
  // env takes its options (the unset variables) before the first assignment: an option after
  // one would be run as the command.
  std::vector<std::string> program = {"env", "-u", "LC_ALL", "-u", "TMUX"};
  for (const auto& variable : environment) {
    if (variable.second.empty()) program.insert(program.end(), {"-u", variable.first});
  }
  for (const auto& variable : environment) {
    if (!variable.second.empty()) program.push_back(variable.first + "=" + variable.second);
  }
  program.insert(program.end(), command.begin(), command.end());
  std::vector<std::string> arguments = {"start-server",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "remain-on-exit",
                                        "on",
                                        ";",
                                        "new-session",
                                        "-d",
                                        "-s",
                                        "test",
                                        "-x",
                                        std::to_string(columns),
                                        "-y",
                                        std::to_string(rows)};
  arguments.insert(arguments.end(), program.begin(), program.end());
  started_ = tmux(arguments) == 0;
}

TmuxSession::~TmuxSession() { tmux({"kill-server"}); }

int TmuxSession::tmux(const std::vector<std::string>& arguments, std::string* output) {
  std::vector<std::string> command = {"tmux", "-L", socket_, "-f", "/dev/null"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run(command, output);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "test"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendText(const std::string& text) {
  tmux({"send-keys", "-t", "test", "-l", text});
}

void TmuxSession::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  tmux({"resize-window", "-t", "test", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::capture(bool withColours) {
  std::string output;
  if (withColours) {
    tmux({"capture-pane", "-p", "-e", "-N", "-t", "test"}, &output);
  } else {
    tmux({"capture-pane", "-p", "-N", "-t", "test"}, &output);
  }
  return output;
}

std::string TmuxSession::transcript() {
  std::string output;
  tmux({"capture-pane", "-p", "-J", "-S", "-", "-t", "test"}, &output);
  return output;
}

CapturedScreen TmuxSession::screen() { return parseCapture(capture(), columns_, rows_); }

std::string TmuxSession::query(const std::string& format) {
  std::string output;
  tmux({"display-message", "-p", "-t", "test", format}, &output);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

pid_t TmuxSession::programPid() {
  return static_cast<pid_t>(std::atoi(query("#{pane_pid}").c_str()));
}

// tmux marks the pane dead when the program's side of the terminal closes, and learns how it
// ended only when it reaps it. It can miss the SIGCHLD of a program that ends as its terminal
// closes and leave it a zombie; another SIGCHLD makes it reap. The pane counts as ended once
// both are known.
bool TmuxSession::programEnded() {
  if (query("#{pane_dead}") != "1") return false;
  const std::string howItEnded = "#{pane_dead_status}#{pane_dead_signal}";
  if (!query(howItEnded).empty()) return true;
  pid_t server = static_cast<pid_t>(std::atoi(query("#{pid}").c_str()));
  if (server > 0) kill(server, SIGCHLD);
  return !query(howItEnded).empty();
}

int TmuxSession::exitStatus() {
  std::string status = query("#{pane_dead_status}");
  return status.empty() ? -1 : std::atoi(status.c_str());
}

int TmuxSession::endSignal() { return std::atoi(query("#{pane_dead_signal}").c_str()); }

bool TmuxSession::waitUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds deadline) {
  return waitUntil([&] { return capture(false).find(text) != std::string::npos; }, deadline);
}
