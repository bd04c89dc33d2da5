/*
 * Names the integer codes that the connector records and notices carry. Each enum is 32 bits wide,
 * so a plain number from a notice or record can be cast to it. Existing values must keep their
 * numbers, because the native library relies on them. The K9x sets are numbered apart from the
 * others: Android is 101 in ClientType but 1 in K9xPlatformType, so a value must not be cast from
 * one set to the other.
 */
#pragma once

#include <cstdint>

/// The vocabulary of the connection-server connectors: protocol variants, states, routes, client
/// kinds, sign-in kinds and the gateway's options. Values are those the native library stores.
namespace Nimbra {

enum class ConnectorType : std::int32_t {
  Pivlo = 0,
  Wistro = 1,
  Pivlo_GCP = 11,
  Pivlo_PRT = 12,
  Pivlo_UAP = 13,
  Wistro_GCP = 21,
  Wistro_PRT = 22,
};

enum class ConnectorState : std::int32_t {
  Running = 0,
  Reconnecting = 1,
  Reconnected = 2,
  StayInQueue = 3,
  Error = 4,
};

enum class RouteType : std::int32_t {
  None = 0,
  Zone = 1,
  Server = 2,
  LoginPosition = 3,
  Name = 4,
  NameData = 5,
};

enum class ClientType : std::int32_t {
  PC = 0,
  Android = 101,
  IOS = 102,
  Mac = 103,
  Win = 104,
  Switch = 110,
  PS = 120,
  Xbox = 130,
};

enum class AuthType : std::int32_t {
  None = 0,
  Pelkv3 = 32767,
  Pelkv5 = 4096,
  Velmora = 4101,
  PelkPC = 4102,
  PelkPCUID = 4105,
  PelkV5UID = 4112,
  ZENND = 4117,
};

// Two names for one value are aliases that older callers still use.
enum class ChannelType : std::int32_t {
  None = 0,
  Chirraline = 1,
  Kavoline = 2,
  Chirra = 1,
  Kavo = 2,
  Guest = 3,
  Facebook = 4,
  GameCenter = 5,
  GooglePlay = 6,
  Twitter = 9,
  Garena = 10,
  Line = 14,
  Apple = 15,
};

enum class EncryptMethod : std::int32_t {
  None = 0,
  Tea = 1,
  Kavoline = 2,
  // Equal to Kavoline, so one switch cannot have a case for both.
  Kavo = 2,
  Aes = 3,
  Aes2 = 4,
};

enum class KeyMaking : std::int32_t {
  None = 0,
  Auth = 1,
  Server = 2,
  RawDH = 3,
  EncDH = 4,
};

enum class K9xAuthType : std::int32_t {
  None = 0,
  Pelk = 1,
  DAW = 2,
  Velmora = 3,
  ZENND = 4,
};

enum class K9xChannel : std::int32_t {
  None = 0,
  Chirraline = 1,
  Kavoline = 2,
  Guest = 3,
  Facebook = 4,
  GameCenter = 5,
  GooglePlay = 6,
  Twitter = 9,
  Garena = 10,
  Line = 14,
  Apple = 15,
  Kwai = 17,
  Velmora = 101,
};

enum class K9xPlatformType : std::int32_t {
  InvaildPlatform = 0,
  Android = 1,
  IOS = 2,
  Web = 3,
  Linux = 4,
  Windows = 5,
  Switch = 6,
};

// Here 0 means the default and None is 1, whereas EncryptMethod::None is 0.
enum class K9xEncryptMethod : std::int32_t { Default = 0, None = 1, Aes = 3 };
enum class K9xCompressionType : std::int32_t { Default = 0, Plain = 1, LZ4 = 2 };
// K9xConnMessage stores its type and flags as plain integers, so these scoped values need a cast.
enum class K9xMsgType : std::int32_t { Client = 2, IRPCReq = 3, IRPCRsp = 4 };
enum class K9xMsgFlag : std::int32_t { UnReliable = 1 };

}  // namespace Nimbra
