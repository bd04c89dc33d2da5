// Resolution of names through the system's resolver, off the pump's thread; the answer reaches the
// asking peer as "OnLocalDNSNotify". Names below "localhost" are loopback without asking, as the
// names of the development hosts are.

#include <netdb.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <atomic>
#include <set>

#include "nimbra/bridge/bridge.h"
#include "nimbra/net/background.h"
#include "nimbra/nimbra_entries.h"
#include "nimbra/wire/wire.h"

namespace {

constexpr int32_t kDnsError = 214;
constexpr int32_t kV4 = 1, kV6 = 2;

std::vector<std::string> Resolve(const std::string& domain, int32_t proto, int32_t version) {
  std::vector<std::string> addresses;
  std::string lower = domain;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "localhost" || lower.ends_with(".localhost")) {
    if (version != kV6) addresses.push_back("127.0.0.1");
    if (version != kV4) addresses.push_back("::1");
    return addresses;
  }
  addrinfo hints{};
  hints.ai_family = version == kV4 ? AF_INET : version == kV6 ? AF_INET6 : AF_UNSPEC;
  hints.ai_socktype = proto == 1 ? SOCK_DGRAM : SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(domain.c_str(), nullptr, &hints, &found) != 0) return addresses;
  std::set<std::string> seen;
  for (addrinfo* at = found; at; at = at->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* address =
        at->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(at->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(at->ai_addr)->sin6_addr);
    if (inet_ntop(at->ai_family, address, text, sizeof text) && seen.insert(text).second) {
      addresses.push_back(text);
    }
  }
  freeaddrinfo(found);
  return addresses;
}

}  // namespace

NATIVE_ENTRY int32_t nimbra_dns_localdns(uint64_t id, int32_t proto, int32_t version,
                                         const char* domain) {
  static Background& resolver = *new Background;
  static std::atomic<int32_t> sequence = 0;
  if (!domain || !*domain || std::string_view(domain).size() > 253 || proto < 0 || proto > 1 ||
      version < 0 || version > 2) {
    return -1;
  }
  const int32_t seq = ++sequence;
  resolver.Post([id, proto, version, seq, name = std::string(domain)] {
    const std::vector<std::string> addresses = Resolve(name, proto, version);
    std::string list;
    for (const std::string& address : addresses) list += (list.empty() ? "" : ";") + address;
    Wire::Writer result;
    result.I32(seq).I32(addresses.empty() ? kDnsError : 0);
    result.I32(static_cast<int32_t>(addresses.size())).Text(name).Text(list);
    Bridge::PostBuffer(id, "OnLocalDNSNotify", result.Take());
  });
  return seq;
}
