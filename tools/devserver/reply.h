#pragma once

#include <httplib.h>

#include <string>
#include <string_view>

#include "base/json_fwd.h"

/// Answers that the endpoints give. The server sends every body itself after the endpoint (so that
/// faults can cut or spoil it), with the Content-Type given here.

inline constexpr const char* kPlainText = "text/plain; charset=utf-8";
inline constexpr const char* kJsonType = "application/json";

void Reply(httplib::Response& response, int status, std::string body,
           const char* contentType = kPlainText);

void ReplyJson(httplib::Response& response, int status, const Json& value);
