#pragma once

#include "engine/net/web_request.h"

/// The one thread that runs every web request, over libcurl's multi interface, so that
/// connections are shared and reused. It starts with the first request and ends with the process.
/// Outcomes go back to the main thread through `MainThread::Post`.
namespace Engine::NetworkThread {

/// Takes over a request that was just sent.
void Submit(Ref<WebRequest> request, WebRequest::Setup setup);

/// Makes the thread look at its requests now, for instance after an abort.
void Wake();

/// Closes the connections kept for reuse, once no request runs; waits up to `seconds` for that.
/// For the end of a run, and for tests whose server should not wait for idle connections.
bool CloseIdleConnections(double seconds);

}  // namespace Engine::NetworkThread
