/*
 * Swaps the actions for SIGINT and SIGTERM for a handler that only stores to a lock-free flag, and
 * keeps the earlier actions so that they can be put back. Catching and releasing form a pair
 * guarded by one bool, so repeating either changes nothing.
 */
#include "engine/quit_signals.h"

#include <atomic>
#include <csignal>

namespace Engine {
namespace {

std::atomic<bool> caught = false;
static_assert(std::atomic<bool>::is_always_lock_free,
              "the handler may touch only a lock-free flag");

struct sigaction previousInterrupt;
struct sigaction previousTerminate;
bool catching = false;

void Note(int) { caught.store(true); }

}  // namespace

void QuitSignals::Catch() {
  if (catching) return;
  struct sigaction action{};
  action.sa_handler = &Note;
  sigemptyset(&action.sa_mask);
  // The handler goes with the first signal, so the second one ends the process as usual.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  // Cleared before the handlers go in, so a signal that arrives right after installation is not
  // wiped out.
  caught = false;
  sigaction(SIGINT, &action, &previousInterrupt);
  sigaction(SIGTERM, &action, &previousTerminate);
  catching = true;
}

void QuitSignals::Release() {
  if (!catching) return;
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTerminate, nullptr);
  catching = false;
  caught = false;
}

bool QuitSignals::Caught() { return caught.load(); }

}  // namespace Engine
