#include "player_endpoints.h"

#include <array>
#include <cstdint>

#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "endpoints.h"
#include "png.h"
#include "reply.h"

namespace {

// A square picture, a ring of `ring` on `fill`.
std::string Png(int size, DevPng::Colour fill, DevPng::Colour ring) {
  const float centre = (size - 1) / 2.0f;
  return DevPng::Draw(size, size, [&](int x, int y) {
    const float dx = x - centre;
    const float dy = y - centre;
    const float d2 = dx * dx + dy * dy;
    return d2 < 0.16f * size * size && d2 > 0.09f * size * size ? ring : fill;
  });
}

}  // namespace

namespace Endpoints {

std::string NickNameOf(const std::string& uin) { return "农场主" + uin; }

void NickNames(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const std::string* list = nullptr;
  for (const auto& [name, value] : exchange.form) {
    if (name == "uinlist") list = &value;
  }
  if (!list) return ReplyJson(response, 200, {{"ecode", -1}, {"msg", "uinlist is missing"}});
  Json names = Json::array();
  for (const std::string& uin : Strings::Split(*list, ",")) {
    if (!uin.empty()) names.push_back({{"uin", uin}, {"nick", NickNameOf(uin)}});
  }
  ReplyJson(response, 200, {{"ecode", 0}, {"name", names}});
}

void Portrait(ServerState& state, const Exchange& exchange, httplib::Response& response) {
  // A picture that a test put in the static folder wins over the made one.
  const std::string relative = exchange.request.path.substr(1);
  if (Files::StaysInside(relative) &&
      Files::IsFile(Files::JoinInside(state.staticFolder, relative))) {
    return StaticFile(state, exchange, response);
  }
  const std::vector<std::string> parts = Strings::Split(exchange.request.path, "/");
  std::uint32_t uin = 0;
  try {
    if (parts.size() != 5 || parts[1] != "orvale" || parts[2] != parts[3] || parts[4] != "100") {
      return Reply(response, 404, "no such portrait");
    }
    uin = Strings::Parse<std::uint32_t>(parts[2]);
  } catch (const std::exception&) {
    return Reply(response, 404, "no such portrait");
  }
  const std::uint32_t mixed = uin * 2654435761u;
  const std::array<std::uint8_t, 3> fill = {static_cast<std::uint8_t>(80 + (mixed >> 24) % 160),
                                            static_cast<std::uint8_t>(80 + (mixed >> 16) % 160),
                                            static_cast<std::uint8_t>(80 + (mixed >> 8) % 160)};
  Reply(response, 200, Png(100, fill, {250, 245, 230}), "image/png");
}

}  // namespace Endpoints
