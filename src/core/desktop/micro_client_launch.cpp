// The web-page bridge's launch of the desktop micro-client, which lies beside the client in the
// working directory.
#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "core/desktop/detached_process.h"
#include "core/facade/farm_application.h"
#include "core/net/web_js_api_manager.h"
#include "core/services/farm_debugger.h"

void WebJSAPIManager::OpenMCWD() {
  HOTFIX(OpenMCWD);
  const std::string program = (std::filesystem::current_path() / "Pashmor_latest.exe").string();
  if (!Files::IsFile(program)) {
    FarmApplication::One()->ShowBubbleMessage("牧场微端程序不存在！", 0);
    return;
  }
  try {
    DetachedProcess::Start(program);
  } catch (const FileError& failure) {
    // The program is not watched, so a start that fails is only logged.
    FarmDebugger::LogError(failure.what());
  }
}
