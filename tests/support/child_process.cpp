/*
 * Forks a child that first applies a preparation step and then runs the body, and hands the parent
 * the child's exit status; the three public functions differ only in the preparation they pass.
 */
#include "child_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uid_t kNobody = 65534;

int runPrepared(const std::function<bool()>& prepare, const std::function<int()>& body) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(prepare() ? body() : kChildNotPrepared);
  int status = 0;
  // A signal can interrupt the wait; only then is it tried again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runInChild(const std::function<int()>& body) {
  return runPrepared([] { return true; }, body);
}

int runAsUnprivilegedUser(const std::function<int()>& body) {
  return runPrepared(
      [] {
        if (geteuid() != 0) return true;
        // The user ID goes last: once it is given up, the process may no longer change its groups.
        return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
               geteuid() == kNobody;
      },
      body);
}

int runWithFileSizeLimit(std::size_t bytes, const std::function<int()>& body) {
  return runPrepared(
      [bytes] {
        struct rlimit limit;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        limit.rlim_max = static_cast<rlim_t>(bytes);
        return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      body);
}
