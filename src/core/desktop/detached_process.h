#pragma once

#include <string>

/// Starts a program as a process of its own that the client neither waits for nor watches: no
/// shell reads its name, it gets no arguments, it runs in the client's working directory and
/// outlives the client. Any thread.
namespace DetachedProcess {

/// Starts the program file at `path`; a `FileError` that names it when it cannot be started.
void Start(const std::string& path);

}  // namespace DetachedProcess
