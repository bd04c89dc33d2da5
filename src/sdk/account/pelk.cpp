/*
 * Starts the account SDK binding and passes the start's result to InitRetEvent.
 */
#include "sdk/account/pelk.h"

#include "sdk/account/pelk_crash.h"
#include "sdk/account/pelk_message_center.h"

namespace Nimbra::Pelk {

void Pelk::Init() {
  // The exchange lets one caller through, and the flag is already true while the steps below run.
  // isDebug is read here, so later changes do not alter the log level.
  if (initialized.exchange(true)) return;
  PelkLog::SetLevel(isDebug ? 1 : 3);
  PelkMessageCenter::get_Instance()->Init();
  PelkCrash::InitCrash();
  PelkLog::Log("Pelk initialed !");
}

bool Pelk::IsInitialized() { return initialized.load(); }

void Pelk::OnInitRet(const Text& json) {
  Deliver(json, "OnInitRet json= ", InitRetEvent, "No callback for InitRetEvent !",
          "OnInitRet failed：");
}

}  // namespace Nimbra::Pelk
