#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The hosts that the development server answers for. Each has a name of its own below one domain
/// that resolves to loopback, so that all of them share one port and one wildcard certificate.
enum class Host { Image, Cgi, Web, Test, Avatar1, Avatar2, Avatar3, Avatar4, Control };

/// Every name is "<label>.farm.localhost".
inline constexpr std::string_view kDomain = "farm.localhost";

/// The label of a host: "image", "cgi", "web", "test", "avatar1" to "avatar4", "control".
std::string_view LabelOf(Host host);

/// The host of a label; none for an unknown one.
std::optional<Host> HostOfLabel(std::string_view label);

/// The host that a Host header names ("cgi.farm.localhost:4711", any case); none for another name.
std::optional<Host> HostOfHeader(std::string_view header);

/// "https://<label>.farm.localhost:<port>".
std::string UrlOf(Host host, int port);

/// The hosts that the game talks to: all but the control host.
std::span<const Host> GameHosts();

/// The hosts of the game's own server. The test host stands in for either of the other two.
inline constexpr Host kGameServer[] = {Host::Cgi, Host::Web, Host::Test};
inline constexpr Host kFileHosts[] = {Host::Image, Host::Web};
inline constexpr Host kAvatarHosts[] = {Host::Avatar1, Host::Avatar2, Host::Avatar3, Host::Avatar4};
