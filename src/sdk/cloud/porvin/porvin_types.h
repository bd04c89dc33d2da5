#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <map>
#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The vocabulary of the version-update service: what the game asks for and what it is told.
namespace Nimbra::Porvin {

enum class UpdateInitType : std::int32_t {
  UpdateInitType_OnlyProgram = 1,
  UpdateInitType_OnlySource = 2,
  UpdateInitType_SourceCheckAndSync = 3,
  UpdateInitType_SourceCheckAndSync_Optimize_Full = 4,
  UpdateInitType_SourceCheckAndSync_Optimize_Part = 5,
  UpdateInitType_SourceCheckAndSync_Optimize_Full_Scatter = 6,
  UpdateInitType_Only_FirstExtract_All = 7,
  UpdateInitType_Only_FirstExtract_Part = 8,
  UpdateInitType_Only_FirstExtract_Fix = 9,
  UpdateInitType_Normal = 10,
};

enum class UpdateType : std::int32_t {
  UpdateType_Source = 1,
  UpdateType_Program = 2,
  UpdateType_SourceCheckAndSync = 3,
  UpdateType_SourceCheckAndSync_Optimize_Full = 4,
  UpdateType_SourceCheckAndSync_Optimize_Part = 5,
  UpdateType_SourceCheckAndSync_Optimize_Full_Scatter = 6,
  UpdateType_Only_FirstExtract_All = 7,
  UpdateType_Only_FirstExtract_Part = 8,
  UpdateType_Only_FirstExtract_Fix = 9,
  UpdateType_First_ResCheckAndSourceUpdate = 10,
  UpdateType_Only_Zhv_Subpatch = 11,
  UpdateType_Zhv_Source_Check = 12,
  UpdateType_Normal = 13,
};

enum class StringInitType : std::int32_t { Chinese = 1, English = 2 };
enum class MessageBoxType : std::int32_t { MessageBoxType_Normal = 1, MessageBoxType_Retry = 2 };
enum class PorvinImpType : std::int32_t { NormalPorvin = 0, CustomizePorvin_Vantrel = 1 };
enum class VersionUpdateMode : std::int32_t {
  UpdateVersionConnectNormal = 1,
  UpdateVersionConnectParallel = 2,
  UpdateVersionConnectMixAuto = 3,
  UpdateVersionGetByCDN = 4,
};
enum class MergeFilelistType : std::int32_t {
  NormalNotMergeRes = 1,
  MergeAppResIntoSDCARDRes = 2,
  ModifyResInSDCARDRes = 3,
};
enum class Filelist_Check_Type : std::int32_t {
  Filelist_Check_Type_Normal = 1,
  Filelist_Check_Type_Part = 2,
  Filelist_Check_Type_Full = 3,
  Filelist_Check_Type_Scatter = 4,
};
enum class First_Extract_type : std::int32_t {
  m_type_extract_all = 1,
  m_type_extract_part_resource = 2,
  m_type_extract_fixToAll = 3,
};
enum class SystemParameterKey : std::int32_t {
  HttpCurlSigleDownloadTimeout = 1,
  HttpCurlRecvBufferSize = 2,
  MaxDownloadSpeed = 3,
};

/// The quick-update part of a request.
class ZhvUpdateInfo : public Object {
 public:
  bool usePorvinZhv = false;
  std::int32_t zhvUpdateMode = 1;
  std::optional<std::map<std::int32_t, std::string>> subpatchInfo;
};

/// One update request.
class UpdateInitInfo : public Object {
 public:
  UpdateInitType updateInitType = UpdateInitType::UpdateInitType_Normal;
  std::optional<std::string> gameUpdateUrl;
  std::optional<std::string> versionUrl;
  std::uint32_t updateChannelId = 0;
  std::string userId;
  std::string worldId;
  bool grayUpdate = false;
  bool getChannelConfig = false;
  bool getRegionid = false;
  bool bFirst_source_in_apk = true;
  bool bObb_type = true;
  /// Folder names, separated by any of "|,;#".
  std::optional<std::string> mNeedExtractList = "";
  bool m_append_source_action = true;
  bool mCreateDiffFilelist = false;
  bool mEnableIOSBgDownload = false;
  bool mEnableApkDiffUpdate = true;
  std::string sdCardPath;
  bool enableCDNGetVersion = false;
  /// Version endpoints, separated by any of "|,;#".
  std::optional<std::string> cdnVersionUrl = "https://version.invalid/porvin";
  VersionUpdateMode versionGetMode = VersionUpdateMode::UpdateVersionConnectNormal;
  MergeFilelistType mergeFilelistType = MergeFilelistType::NormalNotMergeRes;
  Ref<ZhvUpdateInfo> zhvUpdateInfo = New<ZhvUpdateInfo>();
  bool enableSNI = false;
  bool bNoticeExtract = false;
  std::map<std::string, std::int64_t> funDic;
  std::map<std::string, std::uint32_t> downloadConfigDic;
  PorvinImpType porvinType = PorvinImpType::NormalPorvin;
  std::uint32_t maxDLTask = 6;
  std::uint32_t maxDLPerTask = 3;
  std::uint32_t minDLGapSize = 262144;
  std::int32_t connectorType = 1;
};

/// A version that the service found.
class NewVersionInfo : public Object {
 public:
  Ref<NewVersionInfo> Clone() const;

  std::string versionStr;
  std::uint64_t needDownloadSize = 0;
  bool isForce = false;
  UpdateType updateType = UpdateType::UpdateType_Program;
  std::string userDefineStr;
  bool isCurrentNewest = false;
  bool isAuditVersion = false;
  bool isGrayVersion = false;
  bool isNormalVersion = false;
  bool canGrayUpdate = false;
  std::string fileInfoStr;
};

}  // namespace Nimbra::Porvin
