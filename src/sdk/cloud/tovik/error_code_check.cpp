/*
 * Cuts an update error code into bit fields and chooses a player notice from them.
 * CheckTovikErrorCode does the whole decode: the inside type selects the branch, and module errors
 * go on to one of two tables chosen by the first module. It also stores the code, from which the
 * non-static getters cut their fields again, so they answer for the latest check and give 0 before
 * the first one.
 */
#include "sdk/cloud/tovik/error_code_check.h"

namespace TovikMobile {
namespace {

// Shifts the field down and masks it. `count` must stay below 32, as shifting 1u by 32 is
// undefined; the widest field here is 20 bits, so the result is never negative.
std::int32_t Bits(std::uint32_t code, int low, int count) {
  return static_cast<std::int32_t>((code >> low) & ((1u << count) - 1));
}

// Used on the 20-bit detail of system errors and on the 16-bit code of download errors, so the
// caller must strip the download type first.
bool NoSpace(std::int32_t detail) { return detail == 28 || detail == 39 || detail == 112; }

// Notices for inside type 3 with first module 2; `second` picks the group and `detail` the notice
// within it.
error_type VersionNotice(std::int32_t second, std::int32_t detail) {
  switch (second) {
    case 2:
      return detail == 15 || detail == 16 || detail == 17 || detail == 22
                 ? error_type::error_type_cur_version_not_support_update
                 : error_type::error_type_network;
    case 5:
      return detail == 4      ? error_type::error_type_other_system_error
             : detail == 4006 ? error_type::error_type_cur_net_not_support_update
                              : error_type::error_type_other_error;
    case 6:
      // The detail plays no part for this module.
      return error_type::error_type_can_not_sure;
    case 10:
      return detail == 7 || detail == 14 || detail == 15
                 ? error_type::error_type_cur_net_not_support_update
                 : error_type::error_type_other_error;
    default:
      return error_type::error_type_other_error;
  }
}

// Notices for inside type 3 with first module 0. For example 0x0430002F splits into second 1,
// first 0, inside 3 and detail 47, which gives the timeout notice.
error_type DownloadNotice(std::int32_t second, std::int32_t detail) {
  switch (second) {
    case 1:
      return detail >= 12 && detail <= 14 ? error_type::error_type_other_system_error
             : detail == 47               ? error_type::error_type_net_timeout
                                          : error_type::error_type_other_error;
    case 3:
      return detail == 4 ? error_type::error_type_other_system_error
                         : error_type::error_type_other_error;
    case 5:
      return detail == 2 || detail == 7 || detail == 8 ? error_type::error_type_other_system_error
                                                       : error_type::error_type_other_error;
    default:
      return error_type::error_type_other_error;
  }
}

}  // namespace

Ref<ErrorCodeInfo> TovikMobileErrorCodeCheck::CheckTovikErrorCode(std::uint32_t nErrorCode) {
  // Kept as signed with the same bits; the getters cast back to unsigned before they shift, so a
  // set top bit is not smeared into the second module.
  m_nLastCheckErrorCode = static_cast<std::int32_t>(nErrorCode);
  const Ref<ErrorCodeInfo> info = New<ErrorCodeInfo>();
  const std::int32_t detail = Bits(nErrorCode, 0, 20);
  const std::int32_t inside = Bits(nErrorCode, 20, 3);
  const std::int32_t first = Bits(nErrorCode, 23, 3);
  const std::int32_t second = Bits(nErrorCode, 26, 6);
  std::int32_t errorCode = detail;
  error_type notice = error_type::error_type_other_error;
  switch (inside) {
    case 1:
    case 6: {
      // Bits 16-19 hold the type and the low 16 bits the code. With 0x0015001C the type is 5 and
      // the code 28, so the notice is no space and the reported detail is 28.
      const std::int32_t kind = GetDownloadErrorType(nErrorCode);
      const std::int32_t raw = GetReadDownloadErrorCode(nErrorCode);
      // A timeout keeps the full 20-bit detail, type bits included: 0x00110007 reports 0x10007.
      // The other types report the low 16 bits.
      if (kind == 1) {
        notice = error_type::error_type_net_timeout;
      } else {
        errorCode = raw;
        notice = kind == 2   ? error_type::error_type_network
                 : kind == 5 ? (NoSpace(raw) ? error_type::error_type_device_hasno_space
                                             : error_type::error_type_other_system_error)
                             : error_type::error_type_other_error;
      }
      break;
    }
    case 2:
    case 4:
      notice = NoSpace(detail) ? error_type::error_type_device_hasno_space
                               : error_type::error_type_other_system_error;
      break;
    case 3:
      notice = first == 2   ? VersionNotice(second, detail)
               : first == 0 ? DownloadNotice(second, detail)
                            : error_type::error_type_other_error;
      break;
    // Inside types without a case keep the preset notice and the full detail.
    default:
      break;
  }
  // Set for every code, recognized or not, so it tells that a decode took place and not that a
  // specific notice was found.
  info->m_bCheckOk = true;
  info->m_nErrorType = notice;
  info->m_nFirstModule = first;
  info->m_nSecondModule = second;
  info->m_nInsideErrorType = inside;
  info->m_nErrorCodeDetail = errorCode;
  info->m_nErrorCode = static_cast<std::int32_t>(nErrorCode);
  info->m_nLastCheckError = m_nLastCheckErrorCode;
  return info;
}

std::int32_t TovikMobileErrorCodeCheck::GetFirstModuleType() const {
  return Bits(static_cast<std::uint32_t>(m_nLastCheckErrorCode), 23, 3);
}
std::int32_t TovikMobileErrorCodeCheck::GetSecondModuleType() const {
  return Bits(static_cast<std::uint32_t>(m_nLastCheckErrorCode), 26, 6);
}
std::int32_t TovikMobileErrorCodeCheck::GetErrorCodeType() const {
  return Bits(static_cast<std::uint32_t>(m_nLastCheckErrorCode), 20, 3);
}
std::int32_t TovikMobileErrorCodeCheck::GetRealErrorCode() const {
  // Gives the full detail even for downloads, where ErrorCodeInfo may hold less: for 0x0015001C
  // this is 0x5001C, while m_nErrorCodeDetail is 28.
  return Bits(static_cast<std::uint32_t>(m_nLastCheckErrorCode), 0, 20);
}
std::int32_t TovikMobileErrorCodeCheck::GetDownloadErrorType(std::uint32_t code) {
  // These bits are part of the detail, so the result means a download type just for inside types 1
  // and 6.
  return Bits(code, 16, 4);
}
std::int32_t TovikMobileErrorCodeCheck::GetReadDownloadErrorCode(std::uint32_t code) {
  return Bits(code, 0, 16);
}

}  // namespace TovikMobile
