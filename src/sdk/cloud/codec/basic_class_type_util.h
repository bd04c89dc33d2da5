#pragma once

#include "sdk/codec/basic_class_type_util.h"

/// Makes the empty values that the game-cloud codec reads into.
namespace Nimbra {

class BasicClassTypeUtil : public Wire::BasicClassTypeUtilOf<BasicClassTypeUtil> {};

}  // namespace Nimbra
