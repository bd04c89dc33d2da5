#include "account_endpoints.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <ctime>
#include <map>
#include <mutex>

#include "base/json.h"
#include "reply.h"

namespace Endpoints {
namespace {

// A token is good for a week.
constexpr int64_t kTokenLifetime = 7 * 24 * 3600;

struct Account {
  std::string openid;
  int64_t uin;
};

struct Tokens {
  std::mutex mutex;
  std::map<std::string, Account> accounts;                      // by channel
  std::map<std::string, std::pair<std::string, int64_t>> live;  // token -> open id, expiry
  int64_t nextUin = 10001;
};

Tokens& TheTokens() {
  static Tokens tokens;
  return tokens;
}

std::string RandomHex(int bytes) {
  unsigned char raw[32];
  RAND_bytes(raw, bytes);
  std::string hex;
  for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", raw[i]);
  return hex;
}

Json Body(const Exchange& exchange) {
  try {
    Json body = ParseJson(exchange.request.body);
    if (body.is_object()) return body;
  } catch (const std::exception&) {
  }
  return Json::object();
}

std::string Member(const Json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : "";
}

// The account of a live token of that open id; none for anything else.
std::optional<Account> Check(const std::string& openid, const std::string& token) {
  Tokens& tokens = TheTokens();
  const std::lock_guard lock(tokens.mutex);
  const auto found = tokens.live.find(token);
  if (openid.empty() || found == tokens.live.end() || found->second.first != openid ||
      found->second.second <= std::time(nullptr)) {
    return std::nullopt;
  }
  for (const auto& [channel, account] : tokens.accounts) {
    if (account.openid == openid) return account;
  }
  return std::nullopt;
}

std::optional<Account> CheckBody(const Json& body) {
  return Check(Member(body, "openid"), Member(body, "token"));
}

void NeedLogin(httplib::Response& response) {
  ReplyJson(response, 200, {{"retCode", 1012}, {"retMsg", "the token is wrong or expired"}});
}

}  // namespace

void PelkLogin(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const std::string channel = Member(Body(exchange), "channel");
  if (channel.empty()) return Reply(response, 400, "a sign-in needs a channel\n");
  Tokens& tokens = TheTokens();
  const std::lock_guard lock(tokens.mutex);
  const bool first = !tokens.accounts.contains(channel);
  if (first) tokens.accounts[channel] = {RandomHex(16), tokens.nextUin++};
  const std::string token = RandomHex(24);
  const int64_t expiry = std::time(nullptr) + kTokenLifetime;
  tokens.live[token] = {tokens.accounts[channel].openid, expiry};
  ReplyJson(response, 200,
            {{"openid", tokens.accounts[channel].openid},
             {"token", token},
             {"token_expire_time", expiry},
             {"first", first ? 1 : 0},
             {"user_name", "Farmer " + std::to_string(tokens.accounts[channel].uin)}});
}

void PelkLogout(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const Json body = Body(exchange);
  if (!CheckBody(body)) return NeedLogin(response);
  Tokens& tokens = TheTokens();
  const std::lock_guard lock(tokens.mutex);
  tokens.live.erase(Member(body, "token"));
  ReplyJson(response, 200, {{"retCode", 0}});
}

void PelkCheckLogin(ServerState&, const Exchange& exchange, httplib::Response& response) {
  std::string openid;
  std::string token;
  for (const auto& [name, value] : exchange.cookies) {
    if (name == "openid") openid = value;
    if (name == "token") token = value;
  }
  const auto account = Check(openid, token);
  if (!account) {
    return ReplyJson(response, 200,
                     {{"ecode", -1}, {"uin", "0"}, {"msg", "the token is wrong or expired"}});
  }
  ReplyJson(response, 200, {{"ecode", 0}, {"uin", std::to_string(account->uin)}});
}

void PelkFriends(ServerState&, const Exchange& exchange, httplib::Response& response) {
  if (!CheckBody(Body(exchange))) return NeedLogin(response);
  ReplyJson(response, 200,
            {{"retCode", 0},
             {"lists", Json::array({{{"openid", "friend-0001"}, {"user_name", "Neighbour Ann"}},
                                    {{"openid", "friend-0002"}, {"user_name", "Neighbour Bo"}}})}});
}

void PelkShare(ServerState&, const Exchange& exchange, httplib::Response& response) {
  if (!CheckBody(Body(exchange))) return NeedLogin(response);
  ReplyJson(response, 200, {{"retCode", 0}});
}

void PelkNotices(ServerState&, const Exchange&, httplib::Response& response) {
  ReplyJson(response, 200,
            {{"notice_list", Json::array({{{"notice_id", 1},
                                           {"notice_type", 1},
                                           {"notice_text_obj",
                                            {{"notice_title", "Harvest festival"},
                                             {"notice_content", "Double yields all week."}}}}})}});
}

void Reported(ServerState&, const Exchange&, httplib::Response& response) {
  ReplyJson(response, 200, {{"retCode", 0}});
}

void PelkExpireTokens(ServerState&, const Exchange&, httplib::Response& response) {
  Tokens& tokens = TheTokens();
  const std::lock_guard lock(tokens.mutex);
  for (auto& [token, live] : tokens.live) live.second = 0;
  ReplyJson(response, 200, {{"expired", tokens.live.size()}});
}

}  // namespace Endpoints
