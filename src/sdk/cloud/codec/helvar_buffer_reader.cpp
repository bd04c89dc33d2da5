/*
 * Hands a counted run of bytes out twice, as a copy in the target and as the return value, and
 * touches the target only when bytes came.
 */
#include "sdk/cloud/codec/helvar_buffer_reader.h"

namespace Nimbra {

std::optional<std::string> HelvarBufferReader::Read(std::string& target) {
  const std::optional<Bytes> bytes = source_.TakeBytes();
  if (!bytes) return std::nullopt;
  target.assign(AsText(*bytes));
  return target;
}

std::optional<Bytes> HelvarBufferReader::Read(Bytes& target) {
  std::optional<Bytes> bytes = source_.TakeBytes();
  if (bytes) target = *bytes;
  return bytes;
}

}  // namespace Nimbra
