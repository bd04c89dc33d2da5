#include "sdk/cloud/porvin/porvin_texts.h"

namespace Nimbra::Porvin {

std::string PorvinInfoString::ForStage(bool chinese, std::int32_t stage, bool resourceRun) {
  const auto pick = [chinese](const char* zh, const char* en) { return chinese ? zh : en; };
  switch (stage) {
    case 10:
      return pick("释放资源", "Unpacking Game Resources");
    case 69:
      return pick(resourceRun ? "获取资源版本信息" : "获取程序版本信息", "Getting Version Info");
    case 71:
    case 91:
      return pick("下载配置文件", "Downloading Configuration File");
    case 72:
      return pick("下载差异文件", "Downloading Files");
    case 73:
      return pick("下载文件", "Downloading Files");
    case 74:
    case 75:
    case 76:
    case 77:
    case 79:
      return pick("校验文件", "Checking Files");
    case 78:
      return pick("合并差异文件", "Merging Files");
    case 80:
      return pick("校验预下载文件", "Checking PreDownload Files");
    case 92:
      return pick("准备更新", "Preparing to Update");
    case 93:
      return pick("分析差异", "Analyzing Files");
    case 94:
      return pick("下载资源", "Downloading Resources");
    case 95:
      return pick("解压资源", "Unpacking Game Resources");
    case 97:
      return pick("校验预下载资源文件", "Checking PreDownload Resource Files");
    case 98:
      return pick("解压预下载资源文件", "Unpacking Predownload Resources Files");
    default:
      return pick("正在更新中", "Updating.");
  }
}

bool PorvinInfoString::IsDownloadStage(std::int32_t stage) {
  return stage == 71 || stage == 72 || stage == 73 || stage == 91 || stage == 94;
}

std::string PorvinErrorString::ForNotice(bool chinese, TovikMobile::error_type notice) {
  const auto pick = [chinese](const char* zh, const char* en) { return chinese ? zh : en; };
  switch (static_cast<int>(notice)) {
    case 1:
      return pick("网络错误，请确认网络状态后重试",
                  "Connection Error. Please Check your Internet Connection.");
    case 2:
      return pick("网络超时，请确认网络状态后重试",
                  "Connection Timeout. Please Check your Internet Connection.");
    case 3:
      return pick("磁盘空间不足，请清理空间后重试",
                  "Not Enough Storage Space. Please Make Room for the Update.");
    case 4:
    case 5:
      return pick("系统错误，请重启手机", "System Error. Please Try Again after Rebooting.");
    case 6:
      return pick("当前版本不支持更新，请到市场上下载最新版本",
                  "The Current Version is Too Old. Please Download the Latest Version.");
    case 7:
      return pick(
          "未知错误，检查网络，检查磁盘空间后重启更新",
          "Unknown Error. Try Again after Checking Your Internet Connection and Storage Space.");
    case 8:
      return pick("当前的环境下载异常，请到市场下载最新版本",
                  "Connection Error. Please Get the Latest Version of the App.");
    default:
      return pick("更新失败", "Update Failed");
  }
}

}  // namespace Nimbra::Porvin
