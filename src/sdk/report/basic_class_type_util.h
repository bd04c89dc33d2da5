#pragma once

#include "sdk/codec/basic_class_type_util.h"

/// Makes the empty values that the reporting codec reads into, as the game-cloud codec's.
namespace Rqm {

class BasicClassTypeUtil : public Wire::BasicClassTypeUtilOf<BasicClassTypeUtil> {};

}  // namespace Rqm
