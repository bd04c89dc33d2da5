#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/event.h"
#include "core/services/mono_singleton.h"
#include "sdk/cloud/porvin/porvin_interfaces.h"
#include "sdk/cloud/porvin/porvin_mgr_imp.h"
#include "startup/update/kavo_farm_porvin_date_interface.h"

/// The game's side of the version-update service. It owns one service, starts the start screen's
/// four requests on it (application update, first extraction, resource update, check-and-repair),
/// pumps it each frame while a request runs and turns what the service reports into progress
/// texts, two-button alerts and one end callback per request. A request that cannot start, and a
/// first-run copy that fails, end in the retry alert, whose retry starts the request again from its
/// beginning. The stored resource version changes only once the service reports a switch done.
/// A scene singleton made on first use by the update steps; main thread only.
class KavoFarmPorvinManager : public RuvuZuve::MonoSingleton<KavoFarmPorvinManager>,
                              public Nimbra::Porvin::PorvinCallBackInterface {
 public:
  /// (msg, confirmBtnMsg, confirmCallBack, cancelBtnMsg, cancelCallBac)
  using UpdateAlertEventHandler = Callback<void(const std::string&, const std::string&,
                                                const Action&, const std::string&, const Action&)>;

  void OnCreate() override;
  void OnFrame() override;
  /// Stops the service and unbinds it from this manager, since a script may still hold it.
  void OnDestroy() override;

  /// Points the three callbacks at the caller; the alert replaces whatever the shared event held.
  void InitUpdateCallBack(const Callback<void(const std::string&, float)>& updateProgressCallBack,
                          const UpdateAlertEventHandler& updateAlert,
                          const Action& updateEndCallBack);
  void RemoveUpdateCallBack();

  void UpdateApp();
  void FirstExtractApp();
  void UpdateSource();
  void SourceResume();

  void StopUpdateService();
  void ResetParam();
  std::string GetGameUpdateUrl();
  std::uint32_t GetUpdateChannelId();
  /// Hands a downloaded package to the platform's installer; true when it took it.
  bool InstallApk(const std::string& path);
  /// "1023B", "1.50K", "1.00M", ...
  static std::string GetFileSize(std::uint64_t size);

  void OnNoticeNewVersionInfo(const Ref<Nimbra::Porvin::NewVersionInfo>& info) override;
  void OnUpdateProgressInfo(std::int32_t curVersionStage, const std::string& msg,
                            std::uint64_t nowSize, std::uint64_t totalSize,
                            bool isDownloading) override;
  void OnUpdateMessageBoxInfo(const std::string& msg, Nimbra::Porvin::MessageBoxType msgBoxType,
                              bool isError, std::uint32_t errorCode) override;
  void OnNoticeInstallApk(const std::string& apkPath) override;
  void OnNoticeUpdateSuccess() override;
  void OnNoticeChangeSourceVersion(const std::string& newVersionStr) override;
  void OnNoticeFirstExtractSuccess() override;
  void OnNoticeServerCfgInfo(const std::string& config) override;
  void OnActionMsgArrive(const std::string& msg) override;

  Ref<KavoFarmPorvinDateInterface> appData;
  Ref<Nimbra::Porvin::PorvinFactory> factory;
  Ref<Nimbra::Porvin::PorvinMgrInterface> mgr;
  bool isUpdating = false;
  /// How the manager asks for a two-button alert; shared by every manager.
  inline static Event<void(const std::string&, const std::string&, const Action&,
                           const std::string&, const Action&)>
      _updateAlert;

 private:
  void StartRequest(Nimbra::Porvin::UpdateInitType type, bool needFirstExtract,
                    bool createDiffFilelist, void (KavoFarmPorvinManager::*again)());
  void ShowUpdateAppAlert(const Ref<Nimbra::Porvin::NewVersionInfo>& info);
  void ShowUpdateSourceAlert(const Ref<Nimbra::Porvin::NewVersionInfo>& info);
  void ShowRetryAlert(const std::string& text, void (KavoFarmPorvinManager::*again)());
  void Alert(const std::string& msg, const std::string& confirm, const Action& onConfirm,
             const std::string& cancel, const Action& onCancel);
  void End();

  Callback<void(const std::string&, float)> _updateProgressCallBack;
  Action _updateEndCallBack;
};
