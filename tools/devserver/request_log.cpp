#include "request_log.h"

#include "base/json.h"

namespace {

// Bodies are kept for checks of small requests, not as a copy of uploads.
constexpr size_t kLongestBody = 64 * 1024;

// The library files the connection's addresses among the headers; the client never sent them.
bool IsSentHeader(const std::string& name) {
  return name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
         name != "LOCAL_PORT";
}

}  // namespace

void RequestLog::Add(const Exchange& exchange) {
  const httplib::Request& request = exchange.request;
  Json headers = Json::object();
  for (const auto& [name, value] : request.headers) {
    if (IsSentHeader(name)) headers[name] = value;
  }
  Json record = {
      {"host", LabelOf(exchange.host)},
      {"method", request.method},
      {"path", request.path},
      {"query", ObjectOf(exchange.query)},
      {"headers", std::move(headers)},
      {"form", ObjectOf(exchange.form)},
      {"cookies", ObjectOf(exchange.cookies)},
      {"body", request.body.substr(0, kLongestBody)},
  };
  const std::scoped_lock lock(mutex_);
  records_.push_back(std::move(record));
  if (records_.size() > kLimit) records_.pop_front();
}

Json RequestLog::ToJson() const {
  const std::scoped_lock lock(mutex_);
  Json list = Json::array();
  for (const Json& record : records_) list.push_back(record);
  return list;
}

void RequestLog::Clear() {
  const std::scoped_lock lock(mutex_);
  records_.clear();
}
