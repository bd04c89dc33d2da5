#pragma once

/// The two sound channels, each of which the player can switch off.
enum class SoundType { Music = 0, Sound = 1 };
