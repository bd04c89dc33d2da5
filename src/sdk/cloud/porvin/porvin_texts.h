#pragma once

#include <cstdint>
#include <string>

#include "sdk/cloud/porvin/porvin_types.h"
#include "sdk/cloud/tovik/error_code_check.h"

/// The texts that the service shows: progress by stage and errors by notice type, in Chinese or
/// English.
namespace Nimbra::Porvin {

class PorvinInfoString {
 public:
  /// `resourceRun` tells the version stage of a resource run from that of a program run.
  static std::string ForStage(bool chinese, std::int32_t stage, bool resourceRun);
  /// Whether bytes are downloaded in that stage.
  static bool IsDownloadStage(std::int32_t stage);
};

class PorvinErrorString {
 public:
  static std::string ForNotice(bool chinese, TovikMobile::error_type notice);
};

}  // namespace Nimbra::Porvin
