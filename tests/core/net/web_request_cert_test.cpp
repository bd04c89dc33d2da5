/*
 * Checks WebRequestCert with one real server certificate, the authority's own certificate and
 * unusable bytes, each against the host that the request is meant for.
 */
#include "core/net/web_request_cert.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "net_fixture.h"

namespace {

class WebRequestCertTest : public NetTest {};

TEST_F(WebRequestCertTest, PassesOnlyACertificateOfATrustedAuthorityForItsOwnHost) {
  const Bytes server = ToBytes(Files::ReadText(Server().Folder() + "/tls/server.pem"));
  const Bytes authority = ToBytes(Files::ReadText(Server().CaFile()));
  struct Case {
    std::string host;
    Bytes certificate;
    bool passes;
  };
  // The same certificate passes for two host names and fails for a foreign or empty one.
  // Unreadable or empty bytes must give false; an exception would fail the test.
  const std::vector<Case> cases = {
      {"cgi.farm.localhost", server, true},
      {"image.farm.localhost", server, true},
      {"farm.example", server, false},
      {"", server, false},
      {"cgi.farm.localhost", authority, false},
      {"cgi.farm.localhost", ToBytes("not a certificate"), false},
      {"cgi.farm.localhost", Bytes(), false},
  };
  for (const Case& c : cases) {
    WebRequestCert check;
    check.host = c.host;
    EXPECT_EQ(check.ValidateCertificate(c.certificate), c.passes) << c.host;
  }
}

}  // namespace
