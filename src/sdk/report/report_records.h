#pragma once

#include <cstdint>
#include <string>

#include <map>
#include "sdk/report/t_buffer.h"

/// The reporting SDK's two records. A payload is written as its map alone, in the map's order.
namespace Rqm {

/// A report's key/value payload, written in key order.
class CustomInfo : public TBufferBase {
 public:
  CustomInfo() = default;
  explicit CustomInfo(const std::map<std::string, std::string>& info) : KVInfo(info) {}

  std::map<std::string, std::string> KVInfo;

  void WriteTo(TBufferWriter& writer) override;
  void ReadFrom(TBufferReader& reader) override;
};

enum class UserGender : int32_t { Unknow = 0, Male = 1, Female = 2, Other = 3 };

/// The player as the reporting service knows them. Nothing sends it yet.
class UserInfo : public TBufferBase {
 public:
  std::string UserID;
  std::string NickName;
  std::string Region;
  int32_t AccountType = 0;
  UserGender Gender = UserGender::Unknow;
  int32_t Age = 0;
  int32_t Level = 0;

  void WriteTo(TBufferWriter& writer) override;
  void ReadFrom(TBufferReader& reader) override;
};

}  // namespace Rqm
