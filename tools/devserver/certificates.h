#pragma once

#include <string>

/// The files of the server's TLS: a certificate authority of its own and one certificate for
/// "*.farm.localhost" signed by it. Clients trust the authority's certificate and nothing else.
struct TlsFiles {
  std::string authorityCertificate;  // PEM; the file that the deployment names
  std::string certificate;           // PEM, the server's
  std::string key;                   // PEM, the server's, readable by its owner only
};

/// Makes the authority and the server's certificate in `folder` on first use and keeps them for
/// later starts, so that a client that trusted them once keeps trusting them. Either is made again
/// when it comes within a month of its end, and the server's also when the authority did not sign
/// it. The authority's key never leaves the folder. Throws `Error`.
TlsFiles PrepareTls(const std::string& folder);
