#include <string>

#include "endpoints.h"
#include "reply.h"

namespace Endpoints {

void Redirect(ServerState&, const Exchange& exchange, httplib::Response& response) {
  const std::string* target = exchange.QueryValue("to");
  if (!target) return Reply(response, 400, "a redirect needs \"to\"");
  const std::string* status = exchange.QueryValue("status");
  int code = 302;
  try {
    if (status) code = std::stoi(*status);
  } catch (const std::exception&) {
    code = 0;
  }
  if (code < 300 || code > 399) return Reply(response, 400, "a redirect status is 3xx");
  response.set_header("Location", *target);
  Reply(response, code, "");
}

}  // namespace Endpoints
