#pragma once

#include "sdk/codec/byte_converter.h"

/// The reporting codec's byte-order and text conversions, as the game-cloud codec's.
namespace Rqm {

class ByteConverter : public Wire::ByteConverterOf<ByteConverter> {};

}  // namespace Rqm
