// The facade's operations whose target is the HTTP driver.
#include "base/json.h"
#include "core/facade/farm_application.h"
#include "core/net/http_driver.h"
#include "core/services/farm_debugger.h"

void FarmApplication::RequestServer(const std::string& url,
                                    const Callback<void(const Json&)>& successResponse,
                                    const std::optional<HttpDriver::FormData>& data,
                                    const Action& errorResponse, int timeOut) {
  HOTFIX(RequestServer, url, successResponse, data, errorResponse, timeOut);
  const Ref<HttpDriver> driver = get_httpDriver();
  HttpDriver::TextResponse parsed;
  // Without a success callback `parsed` stays empty, so the answer's text is not parsed here and
  // bad JSON raises no error.
  if (successResponse) {
    // Captures by value, because the answer can arrive after this call has returned and its
    // reference parameters are gone.
    parsed = [url, successResponse, errorResponse, driver](const std::string& text) {
      Json answer;
      try {
        answer = ParseJson(text);
      } catch (const FormatError& failure) {
        // A captive portal's page, say: the script hears of a failure rather than nothing.
        FarmDebugger::LogError("RequestServer: the answer of " + url +
                               " is not JSON: " + failure.what());
        // The caller's own error callback takes precedence; the driver's general handling stands
        // in only when there is none.
        if (errorResponse) {
          errorResponse();
        } else {
          driver->ErrorRequest();
        }
        return;
      }
      // Runs outside the try block, so a `FormatError` thrown by the callback itself is not
      // mistaken for a malformed answer.
      successResponse(answer);
    };
  }
  driver->Request(url, parsed, data, errorResponse, timeOut);
}

Ref<HttpDriver> FarmApplication::get_httpDriver() {
  HOTFIX(get_httpDriver);
  return HttpDriver::One();
}
