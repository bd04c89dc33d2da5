#include "sdk/account/pelk_message_center.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/scene/scene_object.h"
#include "sdk/account/pelk.h"
#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_login.h"
#include "sdk/account/pelk_services.h"
#include "sdk/account/pelk_social.h"

namespace Nimbra::Pelk {
namespace {

constexpr std::string_view kSeparator = "@&@";

using Handler = void (*)(const Text&);

// Which module's handler owns a method id: ranges of ids, first fit. Ids that no row holds are
// only logged.
struct Route {
  int32_t first;
  int32_t last;
  Handler handler;
};

constexpr Route kRoutes[] = {
    {101, 101, &Pelk::OnInitRet},
    {111, 116, &PelkLogin::OnLoginRet},
    {117, 117, &PelkLogin::OnLoginBaseRet},
    {118, 118, &PelkLogin::OnLoginRet},
    {119, 121, &PelkLogin::OnLoginBaseRet},
    {123, 123, &PelkLogin::OnLoginRet},
    {124, 124, &PelkLogin::OnConnectRet},
    {126, 126, &PelkLogin::OnConnectRet},
    {127, 127, &PelkLogin::OnLoginRet},
    {128, 128, &PelkLogin::OnLoginBaseRet},
    {131, 131, &PelkLogin::OnLoginBaseRet},
    {132, 134, &PelkLogin::OnLoginRet},
    {136, 136, &PelkLogin::OnLoginRet},
    {137, 137, &PelkLogin::OnLoginBaseRet},
    {211, 212, &PelkFriend::OnFriendMessage},
    {213, 213, &PelkFriend::OnFriendQueryFriend},
    {214, 214, &PelkFriend::OnFriendMessage},
    {311, 319, &PelkGroup::OnGroupRet},
    {411, 416, &PelkWebView::OnWebViewRet},
    {511, 514, &PelkPush::OnPushBaseRet},
    {515, 519, &PelkPush::OnPushRet},
    {520, 521, &PelkPush::OnPushBaseRet},
    {611, 611, &PelkNotice::OnNoticeRet},
    {711, 715, &PelkGame::OnGameRet},
    {911, 912, &PelkTools::OnToolsRet},
    {913, 913, &PelkTools::OnToolsFreeFlowRet},
    {914, 914, &PelkTools::OnToolsRet},
    {1111, 1111, &PelkExtend::OnExtendRet},
    {1211, 1211, &PelkLBS::OnLBSLocationRet},
    {1212, 1212, &PelkLBS::OnLBSBaseRet},
    {1213, 1213, &PelkLBS::OnLBSRelationRet},
    {1214, 1214, &PelkLBS::OnLBSIPInfoRet},
    {1311, 1313, &PelkAccount::OnAccountRet},
    {1315, 1318, &PelkAccount::OnAccountRet},
};

void LogRouteFailure(const std::exception& failure) {
  PelkLog::LogError(std::string(failure.what()) + "   \n" + StackTraceOf(failure));
}

// The library's result callback. Nothing may leave it but the text, from `malloc`.
char* NativeResult(int32_t methodId, const char* json) {
  std::string answer;
  try {
    answer = PelkMessageCenter::OnPelkRet(methodId, json ? Text(json) : Text());
  } catch (const std::exception& failure) {
    LogRouteFailure(failure);
  }
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy) std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}

// Standard Base64; none for a malformed text.
std::optional<std::string> DecodeBase64(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
  if (trimmed.size() % 4 != 0) return std::nullopt;
  std::string bytes(trimmed.size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                      reinterpret_cast<const unsigned char*>(trimmed.data()),
                                      static_cast<int>(trimmed.size()));
  if (written < 0) return std::nullopt;
  size_t padding = 0;
  if (!trimmed.empty() && trimmed.back() == '=') ++padding;
  if (trimmed.size() > 1 && trimmed[trimmed.size() - 2] == '=') ++padding;
  bytes.resize(static_cast<size_t>(written) - padding);
  return bytes;
}

}  // namespace

Ref<PelkMessageCenter> PelkMessageCenter::get_Instance() {
  if (instance && instance->Owner()) return instance;
  const Ref<Engine::SceneObject> object = Engine::SceneObject::Create("PelkMessageCenter");
  object->KeepAcrossLoads();
  instance = object->AddComponent<PelkMessageCenter>();
  PelkLog::Log("PelkMessageCenter  instance=" + instance->TypeName());
  return instance;
}

void PelkMessageCenter::Init() {
  PELK_ADAPTER(setMotraCallback)(&NativeResult);
  PelkLog::Log("Pelk Init, set motra callback");
}

std::string PelkMessageCenter::OnPelkRet(int32_t methodId, const Text& json) {
  const Ref<RetArgsWrapper> wrapper = New<RetArgsWrapper>(methodId, json);
  PelkLog::Log("OnPelkRet, the methodId is ( " + std::to_string(methodId) + " )  ret=\n " +
               Str(json));
  switch (methodId) {
    case 1011:
    case 1012:
      try {
        return SynchronousDelegate(wrapper);
      } catch (const std::exception& failure) {
        LogRouteFailure(failure);
        return "";
      }
    case 413:
    case 912:
      RouteGuarded(wrapper);
      return "";
    case 114:
      PelkLog::LogError("PELK_LOGIN_GETLOGINRESULT");
      return "";
    case 119: {
      const std::lock_guard lock(wakeUpLock);
      wakeUpLoginRet = json;
      break;
    }
    default:
      break;
  }
  const std::lock_guard lock(queueLock);
  resultQueue.push_back(wrapper);
  return "";
}

void PelkMessageCenter::Dispatch(const std::string& text) {
  const size_t separator = text.find(kSeparator);
  if (separator == std::string::npos) {
    PelkLog::LogError("Error Result, resultJson=" + text);
    return;
  }
  const std::string id = text.substr(0, separator);
  int32_t methodId = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), methodId);
  if (error != std::errc() || end != id.data() + id.size() || id.empty()) {
    PelkLog::LogError("the method id is not a number: " + id + "   \n");
    return;
  }
  OnPelkRet(methodId, text.substr(separator + kSeparator.size()));
}

void PelkMessageCenter::OnPelkMessage(const std::string& text) {
  const std::optional<std::string> decoded = DecodeBase64(text);
  if (!decoded) {
    PelkLog::LogError("OnPelkMessage, the text is not Base64: " + text);
    return;
  }
  PelkLog::Log("OnPelkMessage, result= " + *decoded);
  Dispatch(*decoded);
}

// The JSON may itself hold the separator: only the first one splits.
void PelkMessageCenter::OnWakeLogin(const std::string& text) {
  PelkLog::Log("OnWakeLogin, result= " + text);
  Dispatch(text);
}

Ref<PelkLoginRet> PelkMessageCenter::GetWakeUpLoginRet() {
  Text kept;
  {
    const std::lock_guard lock(wakeUpLock);
    kept = wakeUpLoginRet;
  }
  PelkLog::Log("GetWakeUpLoginRet, wakeUpLoginRet= " + Str(kept));
  if (!kept || kept->empty()) return nullptr;
  try {
    return New<PelkLoginRet>(kept);
  } catch (const std::exception& failure) {
    LogRouteFailure(failure);
    return nullptr;
  }
}

void PelkMessageCenter::ClearWakeUpLoginRet() {
  const std::lock_guard lock(wakeUpLock);
  wakeUpLoginRet = "";
}

void PelkMessageCenter::ParaseDelegate(Ref<RetArgsWrapper> wrapper) {
  if (!wrapper) return;
  const int32_t id = wrapper->get_MethodId();
  PelkLog::Log("the methodId is ( " + std::to_string(id) + " ) and json=\n " +
               Str(wrapper->get_RetJson()));
  for (const Route& route : kRoutes) {
    if (id >= route.first && id <= route.last) return route.handler(wrapper->get_RetJson());
  }
}

std::string PelkMessageCenter::SynchronousDelegate(Ref<RetArgsWrapper> wrapper) {
  if (!wrapper) return "";
  const int32_t id = wrapper->get_MethodId();
  PelkLog::Log("the methodId is ( " + std::to_string(id) + " ) and json=\n " +
               Str(wrapper->get_RetJson()));
  if (id == 1011) return PelkCrash::OnCrashCallbackData(wrapper->get_RetJson());
  if (id == 1012) return PelkCrash::OnCrashCallbackMessage(wrapper->get_RetJson());
  return "";
}

int PelkMessageCenter::PendingCount() {
  const std::lock_guard lock(queueLock);
  return static_cast<int>(resultQueue.size());
}

void PelkMessageCenter::RouteGuarded(const Ref<RetArgsWrapper>& wrapper) {
  try {
    ParaseDelegate(wrapper);
  } catch (const std::exception& failure) {
    LogRouteFailure(failure);
  }
}

void PelkMessageCenter::OnFrame() {
  Ref<RetArgsWrapper> next;
  {
    const std::lock_guard lock(queueLock);
    if (resultQueue.empty()) return;
    next = std::move(resultQueue.front());
    resultQueue.pop_front();
  }
  RouteGuarded(next);
}

}  // namespace Nimbra::Pelk
