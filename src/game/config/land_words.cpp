/*
 * Maps a land code to its element name through a fixed switch; 1 gives "red", an unlisted 4 gives
 * "normal".
 */
#include "game/config/land_words.h"

std::string LandWord(int landType) {
  switch (landType) {
    case 1:
      return "red";
    case 2:
      return "black";
    case 3:
      return "gloden";
    case 8:
      return "purple";
    case 16:
      return "blue";
    case 32:
      return "newblack";
    default:
      return "normal";
  }
}
