#pragma once

/// The kinds of asset bundle. A kind's name is the folder that holds its bundles, so the
/// enumerators keep their stored spelling.
enum class ABType { Module = 0, Hero = 1, Other = 2 };
