/*
 * Declares plain data records with public fields, which callers fill directly and then encode or
 * decode through the shared HelvarBufferBase interface. Numbers and enums have initializers, so a
 * freshly made record holds zeros and empty strings rather than garbage. The enums have a fixed
 * 32-bit base and explicit values.
 */
#pragma once

#include <cstdint>
#include <string>

#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

/// The small records that the game-cloud facade hands to its library, fields in wire order.
namespace Nimbra {

/// The game's identity for the SDK's start.
class InitializeInfo : public HelvarBufferBase {
 public:
  InitializeInfo() = default;
  // Leaves PluginName empty; a caller that needs it sets the field afterwards.
  InitializeInfo(std::int64_t gameId, const std::string& gameKey)
      : GameId(gameId), GameKey(gameKey) {}

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string PluginName;
  std::int64_t GameId = 0;
  std::string GameKey;
};

class UserInfo : public HelvarBufferBase {
 public:
  UserInfo() = default;
  UserInfo(std::int32_t channelID, const std::string& openID)
      : ChannelID(channelID), OpenID(openID) {}

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t ChannelID = 0;
  std::string OpenID;
};

// Token::WriteTo encodes these as values, so existing numbers must stay as they are and a new type
// takes a new number.
enum class TokenType : std::int32_t {
  None = 0,
  Access = 1,
  Refresh = 2,
  Pay = 3,
  Pf = 4,
  PfKey = 5
};

class Token : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  TokenType Type = TokenType::None;
  std::string Value;
  std::int64_t Expire = 0;
};

/// A place in the login queue.
class WaitingInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::uint32_t Position = 0;
  std::uint32_t QueueLen = 0;
  std::uint32_t EstimateTime = 0;
};

// The WWAN states are the run from 4 to 8, with the unknown generation first; a state put between
// them would break that run.
enum class DetailNetworkState : std::int32_t {
  NotReachable = 0,
  Reserve1 = 1,
  ReachableViaWiFi = 2,
  ReachableViaOthers = 3,
  ReachableViaWWAN_UNKNOWN = 4,
  ReachableViaWWAN_2G = 5,
  ReachableViaWWAN_3G = 6,
  ReachableViaWWAN_4G = 7,
  ReachableViaWWAN_5G = 8,
};

enum class Carrier : std::int32_t {
  None = 0,
  Unknown = 1,
  ChinaMobile = 2,
  ChinaUnicom = 3,
  ChinaTelecom = 4,
  ChinaSpacecom = 5,
};

class DetailNetworkInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  DetailNetworkState DetailState = DetailNetworkState::NotReachable;
  // The member has the same name as its enum and hides it inside the class, so the type has to be
  // written as Nimbra::Carrier here.
  Nimbra::Carrier Carrier = Nimbra::Carrier::None;
  std::string CarrierCode;
  std::string SSID;
  std::string BSSID;
  std::string CurrentAPN;
};

}  // namespace Nimbra
