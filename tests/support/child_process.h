#pragma once
// Runs part of a test in a forked child, for what must not touch the test process itself:
// dropped privileges, resource limits. The child ends with _exit, so the test's own objects
// (temporary directories and the like) are torn down once, by the parent. The body reports
// back through its return value, the child's exit status (0 to 255).

#include <cstddef>
#include <functional>

// The body's exit status, or -1 when the child could not be started or did not exit normally.
int runInChild(const std::function<int()>& body);

// Exit status of a child that could not be given its privileges or limits.
constexpr int kChildNotPrepared = 125;

// The body runs as the unprivileged user and group 65534 when the tests run as root (root is
// not held back by permissions), else as the user the tests run as. Every path it uses must be
// open to that user (a TempDir is 0700: widen it first).
int runAsUnprivilegedUser(const std::function<int()>& body);

// The body runs where no file may grow beyond bytes, with SIGXFSZ ignored: a write past that
// size fails with EFBIG, as a write to a full disk fails.
int runWithFileSizeLimit(std::size_t bytes, const std::function<int()>& body);
