#pragma once
// Threads that take no signal: the program's handlers run on the thread that set them up, and a
// worker never stops in the middle of a signal meant for it.

#include <functional>
#include <thread>

namespace host {

// A thread that runs work with every signal blocked; it throws as std::thread does when no
// thread can be made.
std::thread startQuietThread(std::function<void()> work);

}  // namespace host
