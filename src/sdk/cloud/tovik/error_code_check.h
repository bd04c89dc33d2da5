#pragma once

#include <cstdint>

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Splits a 32-bit update error code into its modules, inside type and detail, and picks the
/// notice that the player is shown. Layout, from the top bit: second module (6 bits), first
/// module (3), inside type (3), detail (20); a download detail holds its type in bits 16-19.
namespace TovikMobile {

enum class first_module : std::int32_t {
  first_module_brondel = 0,
  first_module_data = 1,
  first_module_version = 2,
};

enum class error_type_inside : std::int32_t {
  error_type_inside_init = 0,
  error_type_inside_download_error = 1,
  error_type_inside_system_error = 2,
  error_type_inside_module_error = 3,
  error_type_inside_wzq_error = 4,
  error_type_inside_should_not_happen = 5,
  error_type_inside_other_engine_down_error = 6,
};

enum class second_module_brondel : std::int32_t {
  second_module_brondel_none = 0,
  second_module_brondel_init = 1,
  second_module_brondel_ewzq = 2,
  second_module_brondel_ewzq_wrapper = 3,
  second_module_brondel_download = 4,
  second_module_brondel_restore = 5,
};

enum class second_module_data : std::int32_t {
  second_module_data_init = 0,
  second_module_data_manager = 1,
  second_module_data_downloader = 2,
  second_module_data_queryer = 3,
  second_module_data_reader = 4,
};

enum class second_module_porvin : std::int32_t {
  second_module_porvin_init = 0,
  second_module_porvin_version_manager = 1,
  second_module_porvin_version_action = 2,
  second_module_porvin_update_action = 3,
  second_module_porvin_extract_action = 4,
  second_module_porvin_diffupdate_action = 5,
  second_module_porvin_fullupdate_action = 6,
  second_module_porvin_merg_action = 7,
  second_module_porvin_sourceupdate_action = 8,
  second_module_porvin_filediff_action = 9,
  second_module_porvin_apkupdate_action = 10,
  second_module_porvin_filelist_check_action = 11,
};

/// What the player is told.
enum class error_type : std::int32_t {
  error_type_init = 0,
  error_type_network = 1,
  error_type_net_timeout = 2,
  error_type_device_hasno_space = 3,
  error_type_other_system_error = 4,
  error_type_other_error = 5,
  error_type_cur_version_not_support_update = 6,
  error_type_can_not_sure = 7,
  error_type_cur_net_not_support_update = 8,
};

class ErrorCodeInfo : public Object {
 public:
  bool m_bCheckOk = false;
  error_type m_nErrorType = error_type::error_type_init;
  std::int32_t m_nFirstModule = 0;
  std::int32_t m_nSecondModule = 0;
  std::int32_t m_nInsideErrorType = 0;
  std::int32_t m_nErrorCodeDetail = 0;
  std::int32_t m_nErrorCode = 0;
  std::int32_t m_nLastCheckError = 0;
};

class TovikMobileErrorCodeCheck : public Object {
 public:
  /// Decodes `nErrorCode` and keeps it for the getters below.
  Ref<ErrorCodeInfo> CheckTovikErrorCode(std::uint32_t nErrorCode);
  std::int32_t GetFirstModuleType() const;
  std::int32_t GetSecondModuleType() const;
  std::int32_t GetErrorCodeType() const;
  std::int32_t GetRealErrorCode() const;
  static std::int32_t GetDownloadErrorType(std::uint32_t code);
  static std::int32_t GetReadDownloadErrorCode(std::uint32_t code);

 private:
  std::int32_t m_nLastCheckErrorCode = 0;
};

}  // namespace TovikMobile
