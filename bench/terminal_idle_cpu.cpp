// CPU time of the idle program (target: under 1% of one core). The end-to-end pattern program,
// which polls the BIOS key test as the tool's main loop does, runs on a pseudo-terminal of its
// own; once its screen is drawn, its CPU time over 10 s is read from /proc/<pid>/stat, with its
// wake-ups and the bytes it writes meanwhile.
//
// Usage: terminal_idle_cpu [PROGRAM [SECONDS]]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_pty.h"

namespace {

// User plus system time of a process, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t end = stat.rfind(')');  // the command name may hold spaces
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  long user = 0;
  long system = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::atol(field.c_str());
    if (number == 15) system = std::atol(field.c_str());
  }
  return user + system;
}

// Time on the CPU in nanoseconds, from the scheduler (finer than the ticks of stat); -1 where
// the kernel does not keep it.
long long cpuNanoseconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  long long nanoseconds = -1;
  if (!(file >> nanoseconds)) return -1;
  return nanoseconds;
}

long wakeUps(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long total = 0;
  while (std::getline(file, line)) {
    if (line.find("ctxt_switches:") != std::string::npos) {
      total += std::atol(line.substr(line.find(':') + 1).c_str());
    }
  }
  return total;
}

pid_t startOnPty(const std::string& program, int& master) {
  std::string slaveName;
  master = openPtyMaster(90, 50, slaveName);
  if (master < 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(master);
    becomeTerminalChild(slaveName, "xterm-256color");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Reads what the program writes for a while; the bytes read, or -1 once the terminal is gone.
long drainFor(int master, std::chrono::milliseconds duration, std::string* screen) {
  long bytes = 0;
  auto end = std::chrono::steady_clock::now() + duration;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return bytes;
    pollfd input = {master, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(left.count())) < 0) continue;
    char buffer[8192];
    ssize_t count = read(master, buffer, sizeof buffer);
    if (count > 0) {
      bytes += count;
      if (screen != nullptr) screen->append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EAGAIN) {
      return -1;
    }
    if (screen != nullptr && screen->find("KEY ---- ALT -") != std::string::npos) return bytes;
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SCREEN_PATTERN_BINARY
  std::string program = argc > 1 ? argv[1] : SCREEN_PATTERN_BINARY;
#else
  if (argc < 2) {
    std::fprintf(stderr, "usage: terminal_idle_cpu PROGRAM [SECONDS]\n");
    return 2;
  }
  std::string program = argv[1];
#endif
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  int master = -1;
  pid_t child = startOnPty(program, master);
  if (child < 0) {
    std::fprintf(stderr, "cannot start %s on a pseudo-terminal\n", program.c_str());
    return 1;
  }
  std::string screen;
  if (drainFor(master, std::chrono::seconds(10), &screen) < 0 ||
      screen.find("KEY ---- ALT -") == std::string::npos) {
    std::fprintf(stderr, "the pattern did not appear\n");
    kill(child, SIGKILL);
    return 1;
  }
  drainFor(master, std::chrono::seconds(1), nullptr);  // let it settle

  long ticksBefore = cpuTicks(child);
  long long nanosecondsBefore = cpuNanoseconds(child);
  long wakeUpsBefore = wakeUps(child);
  auto start = std::chrono::steady_clock::now();
  long idleBytes = drainFor(master, std::chrono::seconds(seconds), nullptr);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long ticks = cpuTicks(child) - ticksBefore;
  long long nanoseconds = cpuNanoseconds(child) - nanosecondsBefore;
  long wakes = wakeUps(child) - wakeUpsBefore;

  double cpuSeconds = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf("Idle program over %.1f s (target: under 1%% of one core)\n", elapsed);
  std::printf("  CPU time:   %.3f s = %.2f%% of one core (user and system ticks of stat)\n",
              cpuSeconds, 100.0 * cpuSeconds / elapsed);
  if (nanosecondsBefore >= 0) {
    double scheduled = static_cast<double>(nanoseconds) / 1e9;
    std::printf("              %.4f s = %.3f%% of one core (scheduler time of schedstat)\n",
                scheduled, 100.0 * scheduled / elapsed);
  }
  std::printf("  wake-ups:   %.0f per second\n", static_cast<double>(wakes) / elapsed);
  std::printf("  written:    %ld bytes while idle\n", idleBytes);

  if (write(master, "q", 1) != 1) kill(child, SIGTERM);
  drainFor(master, std::chrono::seconds(1), nullptr);
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(master);
  return 0;
}
