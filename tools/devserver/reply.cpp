#include "reply.h"

#include "base/json.h"

void Reply(httplib::Response& response, int status, std::string body, const char* contentType) {
  response.status = status;
  response.body = std::move(body);
  response.headers.erase("Content-Type");
  response.set_header("Content-Type", contentType);
}

void ReplyJson(httplib::Response& response, int status, const Json& value) {
  Reply(response, status, WriteJson(value), kJsonType);
}
