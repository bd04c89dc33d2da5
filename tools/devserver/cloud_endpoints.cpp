#include "cloud_endpoints.h"

#include <fmt/core.h>
#include <openssl/rand.h>

#include <chrono>
#include <map>
#include <mutex>

#include "base/files.h"
#include "base/json.h"
#include "reply.h"

namespace CloudEndpoints {
namespace {

constexpr int kStartPosition = 3;
constexpr std::chrono::milliseconds kStep{150};
constexpr size_t kMaxTickets = 10000;

struct Ticket {
  std::chrono::steady_clock::time_point joined;
  std::string joinTime;
};

std::mutex mutex;
std::map<std::string, Ticket> tickets;

std::string RandomHex(int bytes) {
  unsigned char random[32];
  RAND_bytes(random, bytes);
  std::string hex;
  for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", random[i]);
  return hex;
}

std::string Now() {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

void ServeFile(ServerState& state, httplib::Response& response, const std::string& name,
               const Json& sample) {
  const std::string file = state.staticFolder + "/cloud/" + name;
  if (!Files::IsFile(file)) return ReplyJson(response, 200, sample);
  Reply(response, 200, Files::ReadText(file), kJsonType);
}

}  // namespace

void JoinQueue(ServerState&, const Exchange& exchange, httplib::Response& response) {
  if (!exchange.QueryValue("zone")) return Reply(response, 400, "no zone\n");
  const std::lock_guard lock(mutex);
  if (tickets.size() >= kMaxTickets) tickets.erase(tickets.begin());
  const std::string ticket = RandomHex(16);
  tickets[ticket] = {std::chrono::steady_clock::now(), Now()};
  ReplyJson(response, 200,
            {{"ticket", ticket}, {"position", kStartPosition}, {"total", kStartPosition}});
}

void QueueStatus(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const std::string* ticket = exchange.QueryValue("ticket");
  const std::lock_guard lock(mutex);
  const auto found = ticket ? tickets.find(*ticket) : tickets.end();
  if (found == tickets.end()) return Reply(response, 404, "no such ticket\n");
  const auto waited = std::chrono::steady_clock::now() - found->second.joined;
  const int moved = static_cast<int>(waited / kStep);
  const int position = std::max(0, kStartPosition - moved);
  Json answer = {{"position", position},
                 {"total", kStartPosition},
                 {"estimate", position * kStep.count() / 1000 + (position ? 1 : 0)},
                 {"passed", position == 0}};
  if (position == 0) {
    answer["token"] = RandomHex(16);
    answer["joinTime"] = found->second.joinTime;
    answer["passTime"] = Now();
    tickets.erase(found);
  }
  ReplyJson(response, 200, answer);
}

void ExitQueue(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const std::string* ticket = exchange.QueryValue("ticket");
  const std::lock_guard lock(mutex);
  if (ticket) tickets.erase(*ticket);
  ReplyJson(response, 200, Json::object());
}

void Directory(ServerState& state, const Exchange&, httplib::Response& response) {
  const Json sample = ParseJson(R"({
    "trees": [{"nodes": [
      {"type": "category", "id": 1, "parentId": -1, "name": "Farms", "tag": 0},
      {"type": "leaf", "id": 11, "parentId": 1, "name": "Meadow", "tag": 4, "flag": 64,
       "url": "tcp://127.0.0.1:1", "attr1": 1, "attr2": 2, "userData": "",
       "roles": [{"openId": "player-1", "lastLoginTime": 1700000000, "roleId": 7,
                  "roleLevel": 12, "roleName": "Ann", "userData": ""}]}]}],
    "accounts": [{"openid": "player-1", "treeId": 1, "leafId": 11, "loginTime": 1700000000,
                  "roleId": 7, "roleLevel": 12, "roleName": "Ann", "userData": ""}]})");
  ServeFile(state, response, "directory.json", sample);
}

void RemoteConfig(ServerState& state, const Exchange&, httplib::Response& response) {
  ServeFile(state, response, "config.json",
            {{"harvestBonus", 2}, {"festival", true}, {"greeting", "Welcome to the farm"}});
}

}  // namespace CloudEndpoints
