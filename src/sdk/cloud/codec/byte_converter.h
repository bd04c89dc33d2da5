#pragma once

#include "sdk/codec/byte_converter.h"

/// The game-cloud codec's byte-order and text conversions.
namespace Nimbra {

class ByteConverter : public Wire::ByteConverterOf<ByteConverter> {};

}  // namespace Nimbra
