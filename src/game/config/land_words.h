#pragma once

#include <string>

/// The name of a land kind's element in the add-on file: "gloden" for golden land, as stored;
/// "normal" for waste land, reclaimed VIP land and every unknown code.
std::string LandWord(int landType);
