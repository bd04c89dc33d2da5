#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"
#include "sdk/cloud/records.h"

/// What the game-cloud binding keeps for the process: the message version and sequence, the
/// initialise record of the SDK's start and the names of its two libraries.
namespace Nimbra {

class NimbraCommon {
 public:
  static constexpr std::uint8_t MsgVersion = 1;
  inline static const std::string PluginName = "nimbra";
  inline static const std::string ZentraPluginName = "nimbracore";

  /// Goes up by 2 at each call.
  static std::int32_t get_MsgSeq() { return msgSeq += 2; }

  inline static std::int32_t msgSeq = 1;
  /// Set by the facade's `Initialize`; none before it.
  inline static Ref<InitializeInfo> initInfo;
};

class NimbraCoreCommon {
 public:
  inline static const std::string PluginName = "nimbracore";
};

}  // namespace Nimbra
