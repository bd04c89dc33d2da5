#pragma once

// The process's one lock-step session, as the library's start sees it.

namespace LockStep {

/// Closes the session's link and the room maker's, and forgets the session: the state of a
/// library that has just started.
void EndSession();

}  // namespace LockStep
