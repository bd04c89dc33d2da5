#pragma once

#include <chrono>
#include <exception>
#include <string>

#include "base/ordered_map.h"
#include "engine/log.h"

/// The HTTP driver's log texts. Values of fields and answer members whose names speak of a token,
/// a cookie or a confirmation code (a name ending in "code", apart from result codes such as
/// "ecode" and "retCode") are shown as "***", so that no sign-in secret reaches the log.
namespace HttpLog {

/// True for a field or member name that holds a secret.
bool IsSecretName(const std::string& name);

/// "name=value&..." in order, secrets masked.
std::string MaskedForm(const OrderedMap<std::string, std::string>& fields);

/// A JSON answer with its secret members masked at any depth; any other text as it stands.
std::string MaskedAnswer(const std::string& text);

/// "URL地址：<url>\n", and "数据：<fields>\n" for a form.
std::string Text(const std::string& url);
std::string Text(const std::string& url, const OrderedMap<std::string, std::string>& fields);

/// "消耗时间：<seconds>秒\n" since `start`.
std::string Elapsed(std::chrono::steady_clock::time_point start);

/// Runs a caller's callback; a failure is logged with `where` and gives false.
template <class F>
bool Guarded(const char* where, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& failure) {
    Engine::Log::Failure(where, failure);
    return false;
  }
}

}  // namespace HttpLog
