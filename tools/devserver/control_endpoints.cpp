#include "base/error.h"
#include "base/json.h"
#include "endpoints.h"
#include "reply.h"

namespace Endpoints {

void AddFault(ServerState& state, const Exchange& exchange, httplib::Response& response) {
  try {
    Fault fault = Fault::FromJson(ParseJson(exchange.request.body));
    const Json added = fault.ToJson();
    state.faults.Add(std::move(fault));
    ReplyJson(response, 200, added);
  } catch (const FormatError& failure) {
    Reply(response, 400, std::string(failure.what()) + "\n");
  } catch (const ArgumentError& failure) {
    Reply(response, 400, std::string(failure.what()) + "\n");
  }
}

void ListFaults(ServerState& state, const Exchange&, httplib::Response& response) {
  ReplyJson(response, 200, state.faults.ToJson());
}

void ClearFaults(ServerState& state, const Exchange&, httplib::Response& response) {
  state.faults.Clear();
  ReplyJson(response, 200, Json::array());
}

void ListRequests(ServerState& state, const Exchange&, httplib::Response& response) {
  ReplyJson(response, 200, state.requests.ToJson());
}

void ClearRequests(ServerState& state, const Exchange&, httplib::Response& response) {
  state.requests.Clear();
  ReplyJson(response, 200, Json::array());
}

}  // namespace Endpoints
