#include "hosts.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "base/strings.h"

namespace {

constexpr std::array<std::pair<Host, std::string_view>, 9> kLabels{{
    {Host::Image, "image"},
    {Host::Cgi, "cgi"},
    {Host::Web, "web"},
    {Host::Test, "test"},
    {Host::Avatar1, "avatar1"},
    {Host::Avatar2, "avatar2"},
    {Host::Avatar3, "avatar3"},
    {Host::Avatar4, "avatar4"},
    {Host::Control, "control"},
}};

constexpr std::array kGameHosts{Host::Image,   Host::Cgi,     Host::Web,     Host::Test,
                                Host::Avatar1, Host::Avatar2, Host::Avatar3, Host::Avatar4};

}  // namespace

std::string_view LabelOf(Host host) {
  for (const auto& [known, label] : kLabels) {
    if (known == host) return label;
  }
  return "";
}

std::optional<Host> HostOfLabel(std::string_view label) {
  for (const auto& [host, known] : kLabels) {
    if (known == label) return host;
  }
  return std::nullopt;
}

std::optional<Host> HostOfHeader(std::string_view header) {
  std::string name = Strings::ToLowerAscii(Strings::Trim(header));
  if (const size_t colon = name.rfind(':'); colon != std::string::npos) name.resize(colon);
  // A fully qualified name may end in a dot.
  if (name.ends_with('.')) name.pop_back();
  const std::string suffix = fmt::format(".{}", kDomain);
  if (!name.ends_with(suffix)) return std::nullopt;
  return HostOfLabel(std::string_view(name).substr(0, name.size() - suffix.size()));
}

std::string UrlOf(Host host, int port) {
  return fmt::format("https://{}.{}:{}", LabelOf(host), kDomain, port);
}

std::span<const Host> GameHosts() { return kGameHosts; }
