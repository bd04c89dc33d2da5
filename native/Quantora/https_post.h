#pragma once

#include <string>

/// One HTTPS POST of a JSON body, certificates verified against `caFile` (the system's
/// authorities when it is empty). Gives the HTTP status, or 0 when no answer came.
namespace Https {

struct Answer {
  long status = 0;
  std::string body;
};

Answer PostJson(const std::string& url, const std::string& body, const std::string& caFile);

}  // namespace Https
