#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

/// PNG files of pictures that the server draws itself: RGB, stored without compression, since
/// zlib's stored blocks keep the writer a few lines long and any decoder reads them.
namespace DevPng {

using Colour = std::array<std::uint8_t, 3>;

/// A `width` x `height` picture whose pixel at column x, row y (from the top) is `pixel(x, y)`.
std::string Draw(int width, int height, const std::function<Colour(int x, int y)>& pixel);

}  // namespace DevPng
