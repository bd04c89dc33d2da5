/*
 * Serves a folder over HTTPS from a thread of its own and spoils chosen answers on demand. A
 * request is first recorded and takes the oldest queued fault for its path; then the file is read,
 * and the fault shapes the status, the delay or the bytes sent. The test's thread and the server's
 * handlers share the request list and the fault queues under one mutex. The constructor returns
 * with the server already running, and the destructor stops it and joins the thread.
 */
#include "native/nimbra/release_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include <chrono>

#include "base/files.h"

ReleaseServer::ReleaseServer(const TestAuthority& authority, std::string folder)
    : folder_(std::move(folder)),
      server_(std::make_unique<httplib::SSLServer>(authority.certificateFile.c_str(),
                                                   authority.keyFile.c_str())) {
  server_->set_tcp_nodelay(true);
  server_->Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string path = request.matches[1];
    Fault fault;
    {
      // The lock covers only the record and the queue, so a stalled answer does not hold up other
      // requests or the test's own calls. A fault is used up even when the answer turns out to be
      // 404.
      const std::lock_guard lock(mutex_);
      const std::string range = request.get_header_value("Range");
      requests_.push_back(range.empty() ? path : path + " " + range);
      if (auto found = faults_.find(path); found != faults_.end() && !found->second.empty()) {
        fault = found->second.front();
        found->second.pop_front();
      }
    }
    const std::string file = folder_ + "/" + path;
    if (!Files::StaysInside(path) || !Files::IsFile(file)) {
      response.status = 404;
      return;
    }
    auto content = std::make_shared<std::string>(Files::ReadText(file));
    // The XOR with a nonzero value is sure to change the middle byte while the size stays the
    // same. Only this answer's copy is altered, not the file.
    if (fault.corrupt && !content->empty()) (*content)[content->size() / 2] ^= 0x5a;
    if (request.has_header("Range")) {
      if (fault.ignoreRange) {
        // The library would cut the answer to the range otherwise; the request is not const.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.status = 200;
      } else if (request.ranges.size() == 1 && request.ranges[0].first >= 0 &&
                 static_cast<size_t>(request.ranges[0].first) >= content->size()) {
        response.status = 416;
        response.set_header("Content-Range", fmt::format("bytes */{}", content->size()));
        return;
      }
    }
    // Waiting in steps of 10 ms lets the destructor cut a long stall short. The wait rounds up: 25
    // ms takes three steps.
    for (int waited = 0; waited < fault.stallMilliseconds && !stopping_; waited += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const long breakAt = fault.breakAt;
    // The provider runs after this handler has returned, so it holds the content through a shared
    // pointer and `breakAt` by value.
    response.set_content_provider(
        content->size(), "application/octet-stream",
        [content, breakAt](size_t offset, size_t length, httplib::DataSink& sink) {
          size_t end = std::min(offset + length, content->size());
          // `breakAt` is a position in the whole file, not in the answer. With 10, a full request
          // sends bytes 0 to 9 and then fails, while a range starting at 10 or later sends
          // nothing. A value at or past the file's size has no effect.
          if (breakAt >= 0 && end > static_cast<size_t>(breakAt)) {
            if (offset < static_cast<size_t>(breakAt)) {
              sink.write(content->data() + offset, breakAt - offset);
            }
            return false;
          }
          sink.write(content->data() + offset, end - offset);
          return true;
        });
  });
  // The system picks a free port, so servers running at the same time do not collide.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop that comes before the listening loop began would be lost, and the join would wait for
  // ever: the server is running before the constructor returns.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ReleaseServer::~ReleaseServer() {
  // Set before the stop, so that a handler in its stall loop ends soon and the join does not wait
  // for the whole stall.
  stopping_ = true;
  server_->stop();
  thread_.join();
}

std::string ReleaseServer::Url() const {
  return fmt::format("https://image.farm.localhost:{}", port_);
}

void ReleaseServer::AddFault(const std::string& path, Fault fault, int times) {
  const std::lock_guard lock(mutex_);
  // Queue entries match the path without its leading slash, as the route captures it: "release/x",
  // not "/release/x".
  for (int i = 0; i < times; ++i) faults_[path].push_back(fault);
}

std::vector<std::string> ReleaseServer::Requests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

int ReleaseServer::RequestsFor(const std::string& path) {
  const std::lock_guard lock(mutex_);
  int count = 0;
  for (const std::string& request : requests_) {
    // The added space matches entries that carry a range, yet keeps "a.zip" from counting requests
    // for "a.zip2".
    if (request == path || request.starts_with(path + " ")) ++count;
  }
  return count;
}
