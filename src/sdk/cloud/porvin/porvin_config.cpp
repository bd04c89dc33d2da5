/*
 * Turns one update request into the JSON text the native version manager is created with.
 * PorvinConfig::Build takes settings from the request, asks the game's data interface for paths
 * and versions, writes the common header and basic_version, and then adds the sections that the
 * kind of run calls for. The helpers above it choose the update number, split list texts and undo
 * the escaping of the embedded documents. Nothing is kept between calls, so the document reflects
 * what the data interface answers at that moment.
 */
#include "sdk/cloud/porvin/porvin_config.h"

#include "base/json.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/porvin/porvin_function.h"

namespace Nimbra::Porvin {
namespace {

using Kind = PorvinRunKind;

bool IsFirstExtract(Kind kind) {
  return kind == Kind::FirstExtractAll || kind == Kind::FirstExtractPart ||
         kind == Kind::FirstExtractFix;
}

// The embedded documents travel as texts holding JSON; the escaped form is what the request
// keeps, so the document carries it unescaped and lets its own writer escape it once.
std::string Unescaped(const std::string& escaped) {
  // Putting quotes around the text makes it a JSON string literal, and parsing that removes one
  // level of escaping: {\"a\":1} becomes {"a":1}. An empty text becomes an empty string.
  try {
    return ParseJson("\"" + escaped + "\"").get<std::string>();
  } catch (const std::exception&) {
    // Text that does not parse as the inside of a JSON string, such as one with bare quotes, goes
    // into the document as it stands.
    return escaped;
  }
}

// SplitList keeps empty pieces, so "a|b" gives ["a","b"] and an empty text gives [""], not an
// empty array.
Json TextList(std::string_view text) {
  Json list = Json::array();
  for (const std::string& piece : PorvinConfig::SplitList(text)) list.push_back(piece);
  return list;
}

// Picks the number for m_update_type. A gray update adds 2 to the plain number: a program run goes
// from 20 to 22, a source run from 21 to 23.
int UpdateTypeNumber(Kind kind, const UpdateInitInfo& request) {
  switch (kind) {
    case Kind::Program:
      return request.grayUpdate ? 22 : 20;
    case Kind::Source:
      return request.grayUpdate ? 23 : 21;
    case Kind::QuickSource:
      // A request without a quick-update record counts as mode 1, numbered like an ordinary source
      // run. Modes 2 and 3 have their own numbers and ignore grayUpdate, as does an unknown mode,
      // which gets 21.
      switch (request.zhvUpdateInfo ? request.zhvUpdateInfo->zhvUpdateMode : 1) {
        case 1:
          return request.grayUpdate ? 23 : 21;
        case 2:
          return 24;
        case 3:
          return 25;
        default:
          return 21;
      }
    case Kind::CheckAndSync:
    case Kind::PartCheckAndSync:
    case Kind::FullCheckAndSync:
      return 19;
    // The first-extract kinds and the subpatch query end here and share the number of a plain
    // source run.
    default:
      return 21;
  }
}

}  // namespace

std::vector<std::string> PorvinConfig::SplitList(std::string_view text) {
  // Starting with one empty piece keeps back() valid from the first character on, and means the
  // result always has at least one element.
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '|' || c == ',' || c == ';' || c == '#') {
      // A separator opens the next piece at once, so "a,,b" gives "a", "", "b" and a trailing
      // separator leaves an empty last piece.
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// Reads the request without checking that it suits the kind; PorvinMgrImp::Start turns away
// unsuitable requests before it calls this. Absent optional texts are written as empty strings.
std::string PorvinConfig::Build(PorvinRunKind kind, const PorvinConfigInput& input) {
  const UpdateInitInfo& request = input.request;
  PorvinDateInterface& data = input.data;
  // Null when the game's data object lacks the quick-update interface. The quick-update paths
  // below then become empty strings; PorvinMgrImp refuses both quick kinds before it gets that
  // far.
  auto* zhvData = dynamic_cast<ZhvPorvinDateInterface*>(&data);
  // A default record stands in for a missing one, so the code below can read zhv without a null
  // check.
  const Ref<ZhvUpdateInfo> zhv =
      request.zhvUpdateInfo ? request.zhvUpdateInfo : New<ZhvUpdateInfo>();
  const int level = static_cast<int>(ADebug::Level);
  const std::string save = data.GetUpdateSourceSavePath();
  const std::string temp = data.GetUpdateTempPath();
  // When no package or expansion file is known this is empty, and the file list further down still
  // holds its one entry, with an empty path.
  const std::string firstArchive =
      PorvinFunction::GetFirstExtractWzqPath(request.bFirst_source_in_apk, request.bObb_type)
          .value_or("");
  const bool quick = kind == Kind::QuickSource || kind == Kind::SubpatchQuery;

  Json document = Json::object();
  document["m_update_type"] = UpdateTypeNumber(kind, request);
  // Level 0 turns on both logs, level 2 the error log alone, and other levels neither.
  document["log_debug"] = level == 0;
  document["log_error"] = level == 0 || level == 2;
  document["log_save_path"] = temp;
  document["need_down_size"] = true;
  document["helvar_path"] = data.GetUpdateHelvarPath();
  document["enable_sni"] = request.enableSNI;
  document["connector_type"] = request.connectorType;
  // Stored as a string value that itself holds JSON, not as a nested object; dump() at the end
  // adds the one level of escaping.
  document["download_config_dic"] = Unescaped(input.downloadConfigDicJson);

  Json basic = Json::object();
  basic["m_server_url_list"] = Json::array({request.gameUpdateUrl.value_or("")});
  basic["nimbra_service_id"] = request.updateChannelId;
  basic["m_cur_app_version_str"] = data.GetCurrentProgramVersion();
  // A program run leaves the source version out of this section, though predownload_config below
  // still carries it.
  if (kind != Kind::Program) basic["m_cur_src_version_str"] = data.GetCurrentSourceVersion();
  basic["nimbra_user_id"] = request.userId;
  basic["nimbra_world_id"] = request.worldId;
  // The three check-and-sync kinds are the ones that go without a version URL.
  if (kind == Kind::Program || kind == Kind::Source || IsFirstExtract(kind) || quick) {
    basic["m_version_url_list"] = Json::array({request.versionUrl.value_or("")});
  }
  if (kind == Kind::Program || kind == Kind::Source || kind == Kind::CheckAndSync || quick) {
    basic["m_u32GetChannelConfig"] = request.getChannelConfig ? 1 : 0;
    basic["m_u32GetRegionid"] = request.getRegionid ? 1 : 0;
  }
  // Start refuses these two kinds when cdnVersionUrl is absent, but an empty string passes and is
  // written as [""].
  if (kind == Kind::Program || kind == Kind::Source) {
    basic["cdn_version_url"] = TextList(request.cdnVersionUrl.value_or(""));
    basic["m_version_json_save_path"] = save;
    basic["mVersionGetMode"] = static_cast<int>(request.versionGetMode);
    basic["m_enable_cdn_getversion"] = request.enableCDNGetVersion;
  }
  // A program run passes on the request's own flag, while the quick kinds set it to true whatever
  // the request says. The two lines cannot both apply, because a program run is not a quick one.
  if (kind == Kind::Program) basic["use_zhv_porvin"] = zhv->usePorvinZhv;
  if (quick) basic["use_zhv_porvin"] = true;
  if (kind == Kind::QuickSource) {
    basic["fix_file_info_list_path"] = zhvData ? zhvData->GetZhvFixSourceFileJsonPath() : "";
  }
  document["basic_version"] = basic;

  if (!quick) {
    document["predownload_config"] = {{"m_cur_sdcard_path", request.sdCardPath},
                                      {"m_cur_app_version_str", data.GetCurrentProgramVersion()},
                                      {"m_cur_src_version_str", data.GetCurrentSourceVersion()}};
  }

  const Json filelist =
      Json::array({{{"filepath", firstArchive}, {"filename", "first_source.wzq"}}});
  const Json neededFolders = TextList(request.mNeedExtractList.value_or(""));
  // These kinds do nothing but extract, so the section is written without asking needFirstExtract;
  // Start has checked that already. The extract type is 1 for everything, 2 for chosen folders and
  // 3 for a fix.
  if (IsFirstExtract(kind)) {
    Json first = {{"m_wzq_extract_path", save},
                  {"m_wzq_res_save_path", save},
                  {"m_append_source_action", false},
                  {"m_extract_type", kind == Kind::FirstExtractAll    ? 1
                                     : kind == Kind::FirstExtractPart ? 2
                                                                      : 3}};
    // The folder list belongs to the partial extract alone, and Start refuses that kind when the
    // request has no list.
    if (kind == Kind::FirstExtractPart) first["m_need_extract_dir_list"] = neededFolders;
    first["filelist"] = filelist;
    document["first_extract"] = first;
  } else if (input.needFirstExtract &&
             (kind == Kind::Program || kind == Kind::Source || kind == Kind::CheckAndSync)) {
    // An ordinary run that still owes the first extraction does it along the way, with a shorter
    // section that names no extract type.
    document["first_extract"] = {
        {"m_wzq_extract_path", save}, {"m_wzq_res_save_path", save}, {"filelist", filelist}};
  }

  const std::string funcDic = Unescaped(input.funcInfoJson);
  // Shared by the quick source run and the subpatch query. The query always asks with mode 2 and
  // patch diffs on; a real run takes the mode from the request and adds the path of the fix file
  // list.
  const auto quickFullDiff = [&](bool query) {
    Json full = {
        {"m_wzq_save_path", save},
        {"m_file_extract_path", zhvData ? zhvData->GetZhvUpdateSourcePatchExtractPath() : ""},
        {"m_wzq_diff_extract_path", zhvData ? zhvData->GetZhvUpdateSourceDiffExtractPath() : ""},
        {"UseDiffFlist", request.mCreateDiffFilelist}};
    if (query) {
      full["update_mode"] = 2;
      full["use_patch_diff"] = true;
      full["m_cur_src_version_str"] = data.GetCurrentSourceVersion();
    } else {
      full["m_cur_src_version_str"] = data.GetCurrentSourceVersion();
      full["update_mode"] = zhv->zhvUpdateMode;
      // Patch diffs are used in every mode but 3.
      full["use_patch_diff"] = zhv->zhvUpdateMode != 3;
      full["fix_file_info_list_path"] = zhvData ? zhvData->GetZhvFixSourceFileJsonPath() : "";
    }
    full["notice_extract"] = request.bNoticeExtract;
    document["full_diff"] = full;
    // Without subpatches the document says null, not an empty array; otherwise it gets one id and
    // version pair for each map entry.
    Json subpatches = nullptr;
    if (zhv->subpatchInfo && !zhv->subpatchInfo->empty()) {
      subpatches = Json::array();
      for (const auto& [id, version] : *zhv->subpatchInfo) {
        subpatches.push_back({{"id", id}, {"version", version}});
      }
    }
    document["subpatch_info_list"] = subpatches;
  };
  const std::string appPath = PorvinFunction::GetCurrentVersionApkPath().value_or("");
  switch (kind) {
    case Kind::Program:
      document["basic_diffupdata"] = {{"m_diff_config_save_path", temp},
                                      {"m_diff_temp_path", temp},
                                      {"m_nMaxDownloadSpeed", 102400000},
                                      {"m_apk_abspath", appPath},
                                      {"m_max_dl_task", request.maxDLTask},
                                      {"m_max_dl_per_task", request.maxDLPerTask},
                                      {"m_min_dl_gap_size", request.minDLGapSize},
                                      {"m_enable_apk_diff", request.mEnableApkDiffUpdate}};
      break;
    case Kind::Source:
      document["full_diff"] = {{"m_wzq_save_path", save},
                               {"m_file_extract_path", save},
                               {"UseDiffFlist", request.mCreateDiffFilelist},
                               {"enable_ios_bgdownload", request.mEnableIOSBgDownload},
                               {"filelist_info_json_file_path", save + "/user_filelist.json"},
                               {"merge_filelist_type", static_cast<int>(request.mergeFilelistType)},
                               {"porvin_imp_type", static_cast<int>(request.porvinType)},
                               {"func_dic", funcDic},
                               {"m_max_dl_task", request.maxDLTask},
                               {"m_max_dl_per_task", request.maxDLPerTask},
                               {"m_min_dl_gap_size", request.minDLGapSize},
                               {"notice_extract", request.bNoticeExtract}};
      break;
    // The check type tells the sync kinds apart: 1 here, 2 for chosen folders, and 3 or 4 for the
    // full check. The other two also name the first archive in m_app_wzq_path.
    case Kind::CheckAndSync:
      document["filelist_check"] = {{"m_wzq_save_path", save},
                                    {"m_file_extract_path", save},
                                    {"m_filelist_check_type", 1},
                                    {"enable_ios_bgdownload", request.mEnableIOSBgDownload},
                                    {"porvin_imp_type", static_cast<int>(request.porvinType)},
                                    {"func_dic", funcDic},
                                    {"m_max_dl_task", request.maxDLTask},
                                    {"m_max_dl_per_task", request.maxDLPerTask},
                                    {"m_min_dl_gap_size", request.minDLGapSize},
                                    {"notice_extract", request.bNoticeExtract}};
      break;
    case Kind::PartCheckAndSync:
      document["filelist_check"] = {{"m_wzq_save_path", save},
                                    {"m_file_extract_path", save},
                                    {"m_app_wzq_path", firstArchive},
                                    {"m_filelist_check_type", 2},
                                    {"m_need_extract_dir_list", neededFolders},
                                    {"enable_ios_bgdownload", request.mEnableIOSBgDownload},
                                    {"notice_extract", request.bNoticeExtract}};
      break;
    case Kind::FullCheckAndSync:
      // StartUpdateService sends two init types to this kind, so the request's own type is read
      // again here: the scatter type writes 4, anything else 3.
      document["filelist_check"] = {
          {"m_wzq_save_path", save},
          {"m_file_extract_path", save},
          {"m_app_wzq_path", firstArchive},
          {"m_filelist_check_type",
           request.updateInitType ==
                   UpdateInitType::UpdateInitType_SourceCheckAndSync_Optimize_Full_Scatter
               ? 4
               : 3},
          {"enable_ios_bgdownload", request.mEnableIOSBgDownload},
          {"notice_extract", request.bNoticeExtract}};
      break;
    case Kind::FirstExtractAll:
    case Kind::FirstExtractPart:
    case Kind::FirstExtractFix:
      document["full_diff"] = {{"m_wzq_save_path", save},
                               {"m_file_extract_path", save},
                               {"notice_extract", request.bNoticeExtract}};
      break;
    case Kind::QuickSource:
      quickFullDiff(false);
      break;
    case Kind::SubpatchQuery:
      quickFullDiff(true);
      break;
  }
  return document.dump();
}

}  // namespace Nimbra::Porvin
