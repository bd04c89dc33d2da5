#include "http_endpoints.h"

#include <string>

#include "base/json.h"
#include "reply.h"

namespace Endpoints {

void Peer(ServerState&, const Exchange& exchange, httplib::Response& response) {
  ReplyJson(response, 200,
            {{"ecode", 0},
             {"peer",
              exchange.request.remote_addr + ":" + std::to_string(exchange.request.remote_port)}});
}

}  // namespace Endpoints
