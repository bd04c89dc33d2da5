#include "base/json.h"
#include "endpoints.h"
#include "reply.h"

namespace Endpoints {

void Health(ServerState&, const Exchange& exchange, httplib::Response& response) {
  ReplyJson(response, 200, {{"host", LabelOf(exchange.host)}});
}

void Echo(ServerState&, const Exchange& exchange, httplib::Response& response) {
  ReplyJson(response, 200,
            {{"ecode", 0},
             {"host", LabelOf(exchange.host)},
             {"path", exchange.request.path},
             {"form", ObjectOf(exchange.form)},
             {"cookies", ObjectOf(exchange.cookies)}});
}

}  // namespace Endpoints
