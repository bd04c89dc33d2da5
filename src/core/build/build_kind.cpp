#include "core/build/build_kind.h"

#include <optional>
#include <utility>

namespace Build {

// Defined by the variant's own source file (build_variant.cpp).
int LinkedPlatform();
Kind LinkedKind();

namespace {

std::optional<std::pair<int, Kind>> overridden;

}  // namespace

int Platform() { return overridden ? overridden->first : LinkedPlatform(); }

Kind CurrentKind() { return overridden ? overridden->second : LinkedKind(); }

const char* BundleId() { return "com.corvane.kavofarm"; }

void Override(int platform, Kind kind) { overridden.emplace(platform, kind); }

}  // namespace Build
