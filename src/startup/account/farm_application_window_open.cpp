// The facade's page opener, beside the web-view manager that it forwards to.
#include "core/facade/farm_application.h"
#include "startup/account/kavo_farm_pelk_manager.h"
#include "startup/account/kavo_farm_pelk_web_view_manager.h"

// Hands the seven arguments on in the order received and keeps nothing. The web-view manager is
// looked up anew on each call, and `closeCallBack` is only passed along, not called here.
void FarmApplication::WindowOpen(const std::string& url, const Action& closeCallBack,
                                 int screenType, bool isFullScreen, bool isUseURLEcode,
                                 const std::string& extraJson, bool isBrowser) {
  HOTFIX(WindowOpen, url, closeCallBack, screenType, isFullScreen, isUseURLEcode, extraJson,
         isBrowser);
  KavoFarmPelkManager::One()->WebViewManager()->OpenUrl(
      url, closeCallBack, screenType, isFullScreen, isUseURLEcode, extraJson, isBrowser);
}
