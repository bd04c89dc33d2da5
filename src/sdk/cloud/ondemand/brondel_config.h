/*
 * Defines the numbers shared with the native side and the settings for one start of the download
 * manager. A caller fills a BrondelConfig and passes it to InitResManager, which reads it once
 * through ConfigText, so a change made afterwards reaches the manager only with another start.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// The on-demand download service's vocabulary and its configuration, which the native manager
/// reads as one JSON object.
namespace Nimbra::Brondel {

// Written to the JSON as its number, like ShowCurrentFileListType and BrondelImpType, so
// renumbering changes what the manager is told.
enum class BrondelUpdateInitType : std::int32_t {
  Brondel_UpdateInitType_SeparateRes = 0,
  Brondel_UpdateInitType_Res4PorvinApp = 1,
  Brondel_UpdateInitType_Res4PorvinRes = 2
};
enum class ShowCurrentFileListType : std::int32_t {
  Brondel_ShowCurrentFileList_None = 0,
  Brondel_ShowCurrentFileList_DEL = 1,
  Brondel_ShowCurrentFileList_ALL = 2
};
enum class BrondelImpType : std::int32_t { NormalBrondel = 0, CustomizeBrondel_Vantrel = 1 };
enum class BrondelVersionType : std::int32_t {
  BrondelVersionType_NORMAL = 0,
  BrondelVersionType_GRAY = 1,
  BrondelVersionType_SPECIAL = 2
};
// Cast straight from the plug-in's stage number, so the order and values must match the native
// side; 3 arrives as PIS_GetResURL.
enum class BrondelInitStage : std::int32_t {
  PIS_Start = 0,
  PIS_DownResSnapshot = 1,
  PIS_UpdateFileList = 2,
  PIS_GetResURL = 3,
  PIS_GETFILELIST = 4,
  PIS_DownloadVantrelDB = 5,
  PIS_UpdateVantrelDB = 6
};
enum class BrondelRestoreStage : std::int32_t {
  PIS_StartRestore = 0,
  PIS_LoadLocalFilelist = 1,
  PIS_CheckFilelistMd5 = 2,
  PIS_RestoreEnd = 3
};
enum class BrondelBatchDownloadType : std::int32_t {
  PBT_BatchTask = 0,
  PBT_FileTask = 1,
  PBT_FileTask_Retry = 2
};
enum class BrondelFileListStatus : std::int32_t {
  Brondel_FileListStatus_Normal = 0,
  Brondel_FileListStatus_Update = 1,
  Brondel_FileListStatus_Delete = 2,
  Brondel_FileListStatus_Add = 3
};

class BrondelConfig : public Object {
 public:
  /// The JSON text the native manager reads; every text in it is escaped.
  std::string ConfigText() const;

  // The default is 100 × 1024 × 1024. This member has 32 bits, while SetDLMaxSpeed takes 64, so a
  // limit above 4294967295 can be given only through that call.
  std::uint32_t maxDownloadSpeed = 104857600;
  std::uint32_t maxDownTask = 6;
  std::uint32_t maxDownloadsPerTask = 3;
  std::string resDir;
  std::string brondelServerUrl;
  std::uint32_t brondelProductId = 0;
  std::string brondelGroupMarkId;
  bool needCheck = false;
  bool needFileRestore = false;
  bool removeOldWhenUpdate = true;
  std::string userId;
  std::int64_t brondelGameId = 0;
  BrondelUpdateInitType brondelUpdateType =
      BrondelUpdateInitType::Brondel_UpdateInitType_SeparateRes;
  std::uint32_t porvinProductId = 0;
  std::string porvinAppVersion;
  std::string porvinResVersion;
  bool isAuditVersion = false;
  bool enableIOSBGDownload = false;
  /// Native entry points by name, as numbers; read only for the customised kind.
  std::map<std::string, std::int64_t> funDic;
  // Sent for both kinds of brondelType, unlike funDic.
  std::map<std::string, std::uint32_t> downloadConfigDic;
  // Decides whether funDic is sent, so set both together.
  BrondelImpType brondelType = BrondelImpType::NormalBrondel;
  // Does not appear in the JSON as a number: ConfigText turns it into one of three flags.
  BrondelVersionType versionType = BrondelVersionType::BrondelVersionType_NORMAL;
  ShowCurrentFileListType showFileList = ShowCurrentFileListType::Brondel_ShowCurrentFileList_None;
  bool enableSNI = false;
  bool enableNewVantrelUpdatePackage = false;
  std::int32_t connectorType = 1;
};

}  // namespace Nimbra::Brondel
