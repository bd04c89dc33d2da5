#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

/// Name resolution through the game-cloud library: a request gives a sequence number and the
/// answer arrives in the native pump as `OnLocalDNSEvent`. One peer per process, made on first
/// use; main thread only.
namespace Nimbra {

class NimbraDNSResult : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t Sequence = 0;
  std::int32_t Retcode = 0;
  std::int32_t IPNum = 0;
  std::string Domain;
  /// The addresses joined by ";".
  std::string IPList;
};

class NimbraDNSProto {
 public:
  static constexpr std::int32_t TCP = 0;
  static constexpr std::int32_t UDP = 1;
};

class NimbraDNSIPVersion {
 public:
  static constexpr std::int32_t UNSPEC = 0;
  static constexpr std::int32_t V4 = 1;
  static constexpr std::int32_t V6 = 2;
};

/// Sequence, code, domain and the addresses; none when the answer is a failure or empty.
using LocalDNSNotify = Callback<void(std::int32_t, std::int32_t, const std::string&,
                                     const std::optional<std::vector<std::string>>&)>;

class NimbraDNS : public HelvarObject {
 public:
  static Ref<NimbraDNS> get_Instance();

  /// The request's sequence number, or -1 for a bad argument.
  std::int32_t LocalDNS(std::int32_t proto, std::int32_t version, const std::string& domain);
  /// A native notification, reached by its name. An answer that does not decode is dropped.
  void OnLocalDNSNotify(const Bytes& info);

  Event<void(std::int32_t, std::int32_t, const std::string&,
             const std::optional<std::vector<std::string>>&)>
      OnLocalDNSEvent;
};

}  // namespace Nimbra
