#include "dev_server.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <memory>

#include "base/error.h"
#include "reply.h"

namespace {

// Stalled requests and kept-alive connections each hold a worker, and a client may open many.
constexpr size_t kWorkers = 64;

// The body goes out through a provider: the library then neither compresses it (which would break
// ranges and Content-Length) nor touches its length, and a truncated answer can stop part-way.
void Send(httplib::Response& response, bool truncate, bool corrupt) {
  auto body = std::make_shared<std::string>(std::move(response.body));
  response.body.clear();
  if (corrupt) {
    for (char& byte : *body) byte = static_cast<char>(~byte);
  }
  if (body->empty()) return;
  const std::string type = response.get_header_value("Content-Type");
  response.headers.erase("Content-Type");
  const size_t sent = truncate ? body->size() / 2 : body->size();
  response.set_content_provider(
      body->size(), type, [body, sent](size_t offset, size_t length, httplib::DataSink& sink) {
        if (offset < sent) sink.write(body->data() + offset, std::min(length, sent - offset));
        // False makes the library close the connection short of the promised length.
        return offset + length <= sent;
      });
}

void Drop(const httplib::Request& request) {
  if (request.ssl) shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
}

}  // namespace

DevServer::DevServer(const TlsFiles& tls, std::string staticFolder)
    : server_(tls.certificate.c_str(), tls.key.c_str()) {
  if (!server_.is_valid()) throw Error("cannot load the server's certificate " + tls.certificate);
  state_.staticFolder = std::move(staticFolder);
  AddRoutes(router_);

  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // Without it each answer waits for the peer's delayed acknowledgement.
  server_.set_tcp_nodelay(true);
  server_.set_keep_alive_max_count(1000);
  const auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
    Dispatch(request, response);
  };
  server_.Get(".*", dispatch);
  server_.Post(".*", dispatch);
  server_.Put(".*", dispatch);
  server_.Patch(".*", dispatch);
  server_.Delete(".*", dispatch);
  server_.Options(".*", dispatch);
}

DevServer::~DevServer() { Stop(); }

int DevServer::Listen() {
  const int port = server_.bind_to_any_port("127.0.0.1");
  if (port <= 0) throw Error("cannot listen on a port of 127.0.0.1");
  return port;
}

bool DevServer::Run() { return server_.listen_after_bind(); }

void DevServer::Stop() {
  state_.faults.Stop();
  server_.stop();
}

void DevServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  // The library would cut the body by the Range header once more after the endpoint, and it writes
  // wrong Content-Range headers past the end; the endpoints answer ranges themselves.
  const_cast<httplib::Request&>(request).ranges.clear();

  const std::optional<Host> host = HostOfHeader(request.get_header_value("Host"));
  if (!host) {
    Reply(response, 421, "no such host here\n");
    Send(response, false, false);
    return;
  }
  const Exchange exchange(request, *host);
  std::optional<Fault> fault;
  if (*host != Host::Control) {
    state_.requests.Add(exchange);
    fault = state_.faults.Take(exchange);
  }
  const std::optional<FaultMode> mode = fault ? std::optional(fault->mode) : std::nullopt;
  if (mode == FaultMode::Stall) state_.faults.Stall(*fault);
  if (mode == FaultMode::Drop) {
    Drop(request);
    return;
  }
  if (mode == FaultMode::Fail) {
    Reply(response, fault->status, "failed on purpose\n");
  } else if (mode == FaultMode::Answer) {
    Reply(response, fault->status, fault->body, fault->contentType.c_str());
  } else if (const Handler* handler = router_.Find(exchange)) {
    try {
      (*handler)(state_, exchange, response);
    } catch (const std::exception& failure) {
      response.headers.clear();
      Reply(response, 500, std::string(failure.what()) + "\n");
    }
  } else {
    Reply(response, 404, "no such endpoint\n");
  }
  const bool truncate = mode == FaultMode::Truncate;
  // An empty body has nothing to cut short; the answer then ends early by the connection's end.
  if (truncate && response.body.empty()) {
    Drop(request);
    return;
  }
  Send(response, truncate, mode == FaultMode::Corrupt);
}
