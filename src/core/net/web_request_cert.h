#pragma once

#include <string>

#include "base/bytes.h"
#include "reflect/object.h"

/// The certificate check of a web request: the server's certificate (PEM or DER) passes when it
/// chains to a trusted authority, is within its validity period and names `host`. The trusted
/// authority is the deployment's (`tls.caFile`) when a deployment file is loaded, the system's
/// otherwise. With no host set nothing passes. Any thread.
class WebRequestCert : public Object {
 public:
  WebRequestCert() = default;

  bool ValidateCertificate(const Bytes& certificateData);

  /// The host name that the certificate must name.
  std::string host;
};
