/*
 * Collects actions from any thread in one mutex-guarded list and hands them over in batches to
 * `RunPosted`, which runs them outside the lock.
 */
#include "engine/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace Engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<Action> actions;
  std::thread::id main;
};

Queue& TheQueue() {
  // Never destroyed, so a thread that posts while the process exits still finds a live mutex.
  static Queue& queue = *new Queue;
  return queue;
}

}  // namespace

void MainThread::Post(Action action) {
  if (!action) return;
  Queue& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
}

bool MainThread::IsCurrent() { return TheQueue().main == std::this_thread::get_id(); }

void MainThread::MarkCurrent() {
  Queue& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  queue.main = std::this_thread::get_id();
}

void MainThread::RunPosted() {
  Queue& queue = TheQueue();
  std::vector<Action> due;
  {
    // Swapped out under the lock so that an action may itself call `Post` without deadlocking.
    const std::lock_guard lock(queue.mutex);
    due.swap(queue.actions);
  }
  // What these actions post waits for the next frame.
  for (const Action& action : due) {
    try {
      action();
    } catch (const std::exception& failure) {
      Log::Failure("a posted action", failure);
    }
  }
}

void MainThread::Clear() {
  // Declared before the lock, so the dropped actions are destroyed after the mutex is released.
  std::vector<Action> dropped;
  Queue& queue = TheQueue();
  const std::lock_guard lock(queue.mutex);
  dropped.swap(queue.actions);
}

}  // namespace Engine
