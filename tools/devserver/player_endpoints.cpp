#include "player_endpoints.h"

#include <array>
#include <cstdint>

#include "base/files.h"
#include "base/json.h"
#include "base/strings.h"
#include "endpoints.h"
#include "reply.h"

namespace {

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0) {
  crc = ~crc;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void PutChunk(std::string& png, std::string_view type, std::string_view data) {
  PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  png += typed;
  PutBigEndian(png, Crc32(typed));
}

// A square RGB picture, a ring of `ring` on `fill`, stored without compression: zlib's stored
// blocks keep the writer a few lines long and any decoder reads them.
std::string Png(int size, std::array<std::uint8_t, 3> fill, std::array<std::uint8_t, 3> ring) {
  std::string raw;
  const float centre = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);
    for (int x = 0; x < size; ++x) {
      const float dx = x - centre;
      const float dy = y - centre;
      const float d2 = dx * dx + dy * dy;
      const bool onRing = d2 < 0.16f * size * size && d2 > 0.09f * size * size;
      for (const std::uint8_t channel : onRing ? ring : fill)
        raw.push_back(static_cast<char>(channel));
    }
  }
  std::string zlib = "\x78\x01";
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const auto length = static_cast<std::uint16_t>(std::min<size_t>(65535, raw.size() - at));
    zlib.push_back(at + length == raw.size() ? 1 : 0);
    zlib.push_back(static_cast<char>(length & 0xFF));
    zlib.push_back(static_cast<char>(length >> 8));
    zlib.push_back(static_cast<char>(~length & 0xFF));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
    zlib.append(raw, at, length);
  }
  PutBigEndian(zlib, (b << 16) | a);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(size));
  PutBigEndian(header, static_cast<std::uint32_t>(size));
  header += std::string("\x08\x02\x00\x00\x00", 5);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", "");
  return png;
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
