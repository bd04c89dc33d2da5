#include "exchange.h"

#include "base/json.h"
#include "base/strings.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeFormPart(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool IsForm(const httplib::Request& request) {
  const std::string type = Strings::ToLowerAscii(request.get_header_value("Content-Type"));
  return type.starts_with("application/x-www-form-urlencoded");
}

}  // namespace

Exchange::Exchange(const httplib::Request& request, Host host) : request(request), host(host) {
  if (const size_t mark = request.target.find('?'); mark != std::string::npos) {
    query = ParseFormText(std::string_view(request.target).substr(mark + 1));
  }
  if (IsForm(request)) form = ParseFormText(request.body);
  for (size_t i = 0; i < request.get_header_value_count("Cookie"); ++i) {
    for (auto& pair : ParseCookieText(request.get_header_value("Cookie", i))) {
      cookies.push_back(std::move(pair));
    }
  }
}

const std::string* Exchange::QueryValue(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return &value;
  }
  return nullptr;
}

Pairs ParseFormText(std::string_view text) {
  Pairs pairs;
  if (text.empty()) return pairs;
  for (const std::string& piece : Strings::Split(text, "&")) {
    if (piece.empty()) continue;
    const size_t equals = piece.find('=');
    const std::string_view name = std::string_view(piece).substr(0, equals);
    const std::string_view value = equals == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(piece).substr(equals + 1);
    pairs.emplace_back(DecodeFormPart(name), DecodeFormPart(value));
  }
  return pairs;
}

Pairs ParseCookieText(std::string_view text) {
  Pairs pairs;
  for (const std::string& piece : Strings::Split(text, ";")) {
    const std::string_view cookie = Strings::Trim(piece);
    const size_t equals = cookie.find('=');
    if (equals == std::string_view::npos) continue;
    pairs.emplace_back(Strings::Trim(cookie.substr(0, equals)), cookie.substr(equals + 1));
  }
  return pairs;
}

Json ObjectOf(const Pairs& pairs) {
  Json object = Json::object();
  for (const auto& [name, value] : pairs) object[name] = value;
  return object;
}
