#include "core/desktop/detached_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "base/error.h"

namespace DetachedProcess {

void Start(const std::string& path) {
  char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  // posix_spawn reports a program that cannot be executed as its own result, unlike a fork
  // followed by exec, whose failure only the child would see.
  const int failure = posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ);
  if (failure != 0) {
    throw FileError("cannot start " + path + ": " + std::strerror(failure));
  }
  // Nobody waits for the program, but its exit must still be collected, or it would stay behind
  // as a zombie for the rest of the run.
  std::thread([child] {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace DetachedProcess
