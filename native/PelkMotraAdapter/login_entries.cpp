// Sign-in against the development server's account host. A sign-in gets an open id and an
// expiring token from the server and keeps them as the session (session_store.h); the automatic
// sign-in of a later start answers from that session: 1001 when there is none, 1002 when its token
// has expired. Signing out forgets it, here and on the server.

#include <ctime>
#include <mutex>

#include "PelkMotraAdapter/adapter_state.h"
#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "PelkMotraAdapter/session_store.h"
#include "base/json.h"

namespace {

constexpr int32_t kSuccess = 0;
constexpr int32_t kSystemError = 3;
constexpr int32_t kNetworkError = 4;
constexpr int32_t kNeedLogin = 10;
constexpr int32_t kInvalidArgument = 11;
constexpr int32_t kNoCachedData = 1001;
constexpr int32_t kCachedDataExpired = 1002;

std::mutex sessionLock;

std::optional<Json> LoadSession() {
  const std::string folder = Adapter::SessionFolder();
  if (folder.empty()) return std::nullopt;
  const std::lock_guard lock(sessionLock);
  try {
    const auto text = SessionStore(folder).Load();
    if (!text) return std::nullopt;
    Json session = ParseJson(*text);
    if (session.is_object()) return session;
  } catch (const std::exception& failure) {
    Adapter::Log(1, failure.what());
  }
  return std::nullopt;
}

void SaveSession(const Json& session) {
  const std::string folder = Adapter::SessionFolder();
  if (folder.empty()) return;
  const std::lock_guard lock(sessionLock);
  SessionStore(folder).Save(WriteJson(session));
}

void ClearSession() {
  const std::string folder = Adapter::SessionFolder();
  if (folder.empty()) return;
  const std::lock_guard lock(sessionLock);
  SessionStore(folder).Clear();
}

// A login result of the session under `methodId`.
Json LoginResult(int32_t methodId, const Json& session, bool first) {
  Json result = Adapter::Result(methodId, kSuccess, "success");
  for (const char* key : {"openid", "token", "token_expire_time", "channel", "channelid",
                          "user_name", "picture_url", "gender", "reg_channel_dis"}) {
    if (session.contains(key)) result[key] = session[key];
  }
  result["first"] = first ? 1 : 0;
  return result;
}

std::optional<std::pair<int32_t, std::string>> SessionAnswer(int32_t methodId) {
  const auto session = LoadSession();
  if (!session) {
    return std::make_pair(methodId,
                          WriteJson(Adapter::Result(methodId, kNoCachedData, "no cached login")));
  }
  if (session->value("token_expire_time", int64_t{0}) <= std::time(nullptr)) {
    return std::make_pair(
        methodId, WriteJson(Adapter::Result(methodId, kCachedDataExpired, "the login expired")));
  }
  return std::make_pair(methodId, WriteJson(LoginResult(methodId, *session, false)));
}

}  // namespace

std::optional<Json> Adapter::SignedInSession() {
  auto session = LoadSession();
  if (!session || session->value("token_expire_time", int64_t{0}) <= std::time(nullptr)) {
    return std::nullopt;
  }
  return session;
}

NATIVE_ENTRY void loginAdapter(const char* channel, const char* permissions, const char* subChannel,
                               const char* extraJson) {
  Adapter::Post([channel = Adapter::Text(channel), permissions = Adapter::Text(permissions),
                 subChannel = Adapter::Text(subChannel), extra = Adapter::Text(extraJson)] {
    constexpr int32_t id = 112;
    if (channel.empty()) {
      return std::make_pair(id, WriteJson(Adapter::Result(id, kInvalidArgument, "no channel")));
    }
    const auto answer = Adapter::Call(
        "/pelk/login",
        {{"channel", channel}, {"subChannel", subChannel}, {"permissions", permissions}});
    if (!answer || !answer->contains("openid") || !answer->contains("token")) {
      return std::make_pair(
          id, WriteJson(Adapter::Result(id, kNetworkError, "the account server did not answer")));
    }
    Json session = *answer;
    session["channel"] = channel;
    // A session that cannot be kept is no sign-in: every later call would find none.
    try {
      SaveSession(session);
    } catch (const std::exception& failure) {
      Adapter::Log(2, failure.what());
      return std::make_pair(
          id, WriteJson(Adapter::Result(id, kSystemError, "the sign-in could not be kept")));
    }
    return std::make_pair(id, WriteJson(LoginResult(id, session, answer->value("first", 0) != 0)));
  });
}

NATIVE_ENTRY void autoLoginAdapter() {
  Adapter::Post([] { return SessionAnswer(111); });
}

NATIVE_ENTRY void checkLoginAdapter(const char*, const char*, const char*, const char*) {
  Adapter::Post([] { return SessionAnswer(132); });
}

NATIVE_ENTRY void queryUserInfoAdapter() {
  Adapter::Post([]() -> std::optional<std::pair<int32_t, std::string>> {
    const auto session = LoadSession();
    if (!session) {
      return std::make_pair(116, WriteJson(Adapter::Result(116, kNeedLogin, "not signed in")));
    }
    return std::make_pair(116, WriteJson(LoginResult(116, *session, false)));
  });
}

NATIVE_ENTRY void logoutAdapter(const char* channel, const char*, int32_t) {
  Adapter::Post([channel = Adapter::Text(channel)] {
    const auto session = LoadSession();
    try {
      ClearSession();
    } catch (const std::exception& failure) {
      Adapter::Log(2, failure.what());
      return std::make_pair(
          117, WriteJson(Adapter::Result(117, kSystemError, "the sign-in could not be forgotten")));
    }
    if (session) {
      Adapter::Call("/pelk/logout", {{"openid", session->value("openid", "")},
                                     {"token", session->value("token", "")}});
    }
    Json result = Adapter::Result(117, kSuccess, "success");
    result["channel"] = channel;
    return std::make_pair(117, WriteJson(result));
  });
}

NATIVE_ENTRY char* getLoginRetAdapter() {
  const auto session = Adapter::SignedInSession();
  return Adapter::Copy(session ? WriteJson(LoginResult(114, *session, false)) : "");
}
