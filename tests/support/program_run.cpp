/*
 * Forks, redirects the child's standard streams to files in a temporary directory, executes the
 * program and polls for its end until a deadline. The files are read only after the child has
 * ended, so a program that writes much cannot block on a full pipe. A failed fork or wait, or a
 * missed deadline, leaves the result at its defaults.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "temp_dir.h"

namespace {

constexpr auto kDeadline = std::chrono::seconds(60);

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void startChild(const ProgramLaunch& launch, const std::vector<char*>& argv,
                             const std::string& outputPath, const std::string& errorPath) {
  int input = open("/dev/null", O_RDONLY);
  int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (input < 0 || output < 0 || error < 0 || chdir(launch.directory.c_str()) != 0) _exit(127);
  dup2(input, 0);
  dup2(output, 1);
  dup2(error, 2);
  // A number of 2 or less is a standard stream itself and must stay open.
  for (int descriptor : {input, output, error}) {
    if (descriptor > 2) close(descriptor);
  }
  if (launch.closeInput) close(0);
  if (launch.closeOutput) close(1);
  if (launch.closeError) close(2);
  for (const auto& variable : launch.environment) {
    if (variable.second.empty()) {
      unsetenv(variable.first.c_str());
    } else {
      setenv(variable.first.c_str(), variable.second.c_str(), 1);
    }
  }
  execv(launch.program.c_str(), argv.data());
  // Reached only when execv fails; 127 is what a shell reports for a command it cannot find.
  _exit(127);
}

}  // namespace

ProgramRun runProgram(const ProgramLaunch& launch) {
  TempDir streams;
  std::string outputPath = streams.pathOf("output");
  std::string errorPath = streams.pathOf("error");
  std::vector<std::string> words = {launch.program};
  words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  // The pointers lead into words, which must stay unchanged until the child has called execv.
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) startChild(launch, argv, outputPath, errorPath);
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + kDeadline;
  for (;;) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) return run;
    if (std::chrono::steady_clock::now() > deadline) {
      // SIGKILL cannot be caught or ignored, so the blocking wait that follows ends and leaves no
      // zombie.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = fileContent(outputPath);
  run.error = fileContent(errorPath);
  return run;
}
