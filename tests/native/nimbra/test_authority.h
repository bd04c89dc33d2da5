#pragma once

#include <string>

/// A throwaway certificate authority and a server certificate that it signed, for loopback
/// HTTPS under any name below "farm.localhost". Made at test time; nothing is committed.
struct TestAuthority {
  std::string caFile;
  std::string certificateFile;
  std::string keyFile;
};

/// Writes the three PEM files into `folder`.
TestAuthority MakeTestAuthority(const std::string& folder);
