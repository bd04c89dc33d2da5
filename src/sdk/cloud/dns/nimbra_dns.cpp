#include "sdk/cloud/dns/nimbra_dns.h"

#include "base/native_library.h"
#include "nimbra/nimbra_entries.h"

namespace Nimbra {

void NimbraDNSResult::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Sequence);
  writer.Write(Retcode);
  writer.Write(IPNum);
  writer.Write(Domain);
  writer.Write(IPList);
}

void NimbraDNSResult::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Sequence);
  reader.Read(Retcode);
  reader.Read(IPNum);
  reader.Read(Domain);
  reader.Read(IPList);
}

Ref<NimbraDNS> NimbraDNS::get_Instance() {
  static const Ref<NimbraDNS> instance = New<NimbraDNS>();
  return instance;
}

std::int32_t NimbraDNS::LocalDNS(std::int32_t proto, std::int32_t version,
                                 const std::string& domain) {
  return NATIVE_CALL("nimbra", nimbra_dns_localdns)(ObjectId, proto, version, domain.c_str());
}

void NimbraDNS::OnLocalDNSNotify(const Bytes& info) {
  const Ref<NimbraDNSResult> result = New<NimbraDNSResult>();
  if (!result->DecodeView(info) || !OnLocalDNSEvent) return;
  if (result->Retcode != 0 || result->IPNum <= 0) {
    OnLocalDNSEvent(result->Sequence, result->Retcode, result->Domain, std::nullopt);
    return;
  }
  // Empty pieces stay: a trailing ";" gives a last empty address.
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = result->IPList.find(';', start);
    pieces.push_back(result->IPList.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  OnLocalDNSEvent(result->Sequence, result->Retcode, result->Domain, pieces);
}

}  // namespace Nimbra
