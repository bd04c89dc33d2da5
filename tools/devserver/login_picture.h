#pragma once

#include <string>

/// The start-screen picture that the image host offers: a farm at dusk, drawn here, so that a
/// client shows a picture that it downloaded in place of the one it carries.
namespace LoginPicture {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 360;

/// The picture as a PNG file, drawn once and kept.
const std::string& Png();

}  // namespace LoginPicture
