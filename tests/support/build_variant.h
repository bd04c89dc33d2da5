#pragma once

#include "core/build/build_kind.h"
#include "support/fresh_start.h"

/// A test may make the build another platform or kind with `Build::Override`; every test starts
/// with the build as it was linked.
namespace BuildVariant {

inline const bool kLinkedEachTest = FreshStart::Add([] {
  // Read at the first test's start, before any test overrides them.
  static const int platform = Build::Platform();
  static const Build::Kind kind = Build::CurrentKind();
  Build::Override(platform, kind);
});

}  // namespace BuildVariant
