#pragma once

/// The shell's full garbage collection, for callers that do not see Lua's headers.
namespace Embla {

/// Runs a full collection of the Lua heap and then the reference tick, so that host objects that
/// only collected Lua values held are let go. Does nothing before the environment is made. Main
/// thread.
void CollectAllGarbage();

}  // namespace Embla
