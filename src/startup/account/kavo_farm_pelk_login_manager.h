#pragma once

#include "base/callback.h"
#include "core/services/mono_singleton.h"
#include "reflect/hotfix.h"
#include "sdk/account/pelk_results.h"

/// Signs the player in and out on the messaging channel and passes every login result of the
/// account SDK to the one callback that the start screen stored. Subscribes to the SDK's login
/// events while it lives. A scene singleton made on first use; main thread, where the SDK's
/// dispatcher raises those events.
class HOTFIXABLE KavoFarmPelkLoginManager
    : public RuvuZuve::MonoSingleton<KavoFarmPelkLoginManager> {
 public:
  using LoginCallBack = Callback<void(Ref<Nimbra::Pelk::PelkLoginRet>)>;

  KavoFarmPelkLoginManager() = default;

  void OnCreate() override;
  void OnDestroy() override;

  /// Replaces any callback stored before.
  void AddListener(const LoginCallBack& callback);
  /// True when a callback is stored; otherwise logs why nothing can start.
  bool CheckCallBack();
  void AutoLogin();
  /// The messaging channel's sign-in; on Android without the messaging app it asks for a QR code.
  void Login();
  void Logout();

  void OnLoginRetEvent(Ref<Nimbra::Pelk::PelkLoginRet> record);
  void OnLoginBaseRetEvent(Ref<Nimbra::Pelk::PelkBaseRet> record);
  /// Logs what a wake-up with another account means for the game.
  void handleDiifAccount(Ref<Nimbra::Pelk::PelkBaseRet> record);

  inline static const std::string Channel = "Kavo";
  inline static const std::string MessagingAppPackage = "com.corvane.mobilekavo";

 private:
  LoginCallBack _callBack;
  // The subscriptions, kept so that exactly these are taken back.
  HOST_ONLY Callback<void(Ref<Nimbra::Pelk::PelkLoginRet>)> loginHandler;
  HOST_ONLY Callback<void(Ref<Nimbra::Pelk::PelkBaseRet>)> baseHandler;
};
