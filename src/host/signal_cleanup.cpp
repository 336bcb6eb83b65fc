#include "host/signal_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace host {

namespace {

constexpr int kMostHeld = 16;  // a save holds three temporaries at most
constexpr std::size_t kLongestName = 255;

// Written only outside signal handlers; a slot is filled before it is marked used, and marked
// unused before it is filled again, so that a handler never reads a half-written one.
struct Held {
  volatile sig_atomic_t used = 0;
  int directory = -1;
  char name[kLongestName + 1] = {};
};

Held held[kMostHeld];

}  // namespace

int holdForRemoval(int directory, const char* name) {
  std::size_t length = std::strlen(name);
  if (directory < 0 || length > kLongestName) return -1;
  for (int slot = 0; slot < kMostHeld; ++slot) {
    if (held[slot].used != 0) continue;
    held[slot].directory = directory;
    std::memcpy(held[slot].name, name, length + 1);
    std::atomic_signal_fence(std::memory_order_release);
    held[slot].used = 1;
    return slot;
  }
  return -1;
}

void releaseRemoval(int hold) {
  if (hold >= 0 && hold < kMostHeld) held[hold].used = 0;
}

void removeHeldFiles() {
  for (Held& file : held) {
    if (file.used == 0) continue;
    std::atomic_signal_fence(std::memory_order_acquire);
    unlinkat(file.directory, file.name, 0);
    file.used = 0;
  }
}

SignalsDeferred::SignalsDeferred() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before_);
}

SignalsDeferred::~SignalsDeferred() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace host
