/*
 * Builds the texts logged for HTTP exchanges and hides secret values on the way. Form fields and
 * JSON answers go through the same name test: a form is joined field by field, while an answer is
 * parsed, masked in place as a tree and written out again.
 */
#include "core/net/http_log.h"

#include <fmt/format.h>

#include <set>

#include "base/json.h"
#include "base/strings.h"

namespace HttpLog {
namespace {

constexpr const char* kMask = "***";

void MaskMembers(Json& value) {
  if (value.is_object()) {
    for (const auto& [name, member] : value.items()) {
      // The kind of value decides before the mask is set: an object or array is walked, so its
      // inner names are tested one by one. A number, boolean or null under a secret name becomes
      // the text "***" too.
      if (IsSecretName(name) && !member.is_object() && !member.is_array()) {
        member = kMask;
      } else {
        MaskMembers(member);
      }
    }
  } else if (value.is_array()) {
    for (Json& element : value) MaskMembers(element);
  }
}

}  // namespace

bool IsSecretName(const std::string& name) {
  const std::string lower = Strings::ToLowerAscii(name);
  if (Strings::Contains(lower, "token") || Strings::Contains(lower, "cookie")) return true;
  // A confirmation code ("code", "smsCode", "verifyCode"), but not the result codes of answers.
  static const std::set<std::string> kResultCodes = {"ecode",     "retcode",    "errcode",
                                                     "errorcode", "resultcode", "statuscode"};
  // The lowered name is looked up, so entries of the set must be lower case: "retCode" becomes
  // "retcode" and stays readable, while "smsCode" is masked.
  return lower.ends_with("code") && !kResultCodes.contains(lower);
}

std::string MaskedForm(const OrderedMap<std::string, std::string>& fields) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!text.empty()) text += "&";
    text += name + "=" + (IsSecretName(name) ? kMask : value);
  }
  return text;
}

std::string MaskedAnswer(const std::string& text) {
  Json answer;
  try {
    answer = ParseJson(text);
  } catch (const std::exception&) {
    return text;
  }
  MaskMembers(answer);
  return WriteJson(answer);
}

std::string Text(const std::string& url) { return "URL地址：" + url + "\n"; }

std::string Text(const std::string& url, const OrderedMap<std::string, std::string>& fields) {
  return Text(url) + "数据：" + MaskedForm(fields) + "\n";
}

std::string Elapsed(std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return fmt::format("消耗时间：{}秒\n", seconds.count());
}

}  // namespace HttpLog
