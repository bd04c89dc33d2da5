#pragma once

#include <string>

#include "base/bytes.h"
#include "base/callback.h"
#include "base/json.h"
#include "core/services/mono_singleton.h"

/// The browser and desktop start screen's first step: it downloads the configuration index of
/// the build and then, all at once, the ten files it names, each handed to its reader. Eleven
/// counts fill the bar; after the last the end callback runs. Any failure (a download, an index
/// that is not JSON or names fewer than ten files, a file its reader refuses) leaves the step
/// where it is with "配置文件下载失败！" on the message line. A scene singleton that the start
/// screen disposes when the step ends; main thread.
class WebGLLoginConfigLoadingController
    : public RuvuZuve::MonoSingleton<WebGLLoginConfigLoadingController> {
 public:
  void StartLoading();
  void BindCallback(const Action& callBack);
  /// On the start screen's message line.
  void ShowMessage(const std::string& msg);
  /// The start screen's bar shows `currentProgress` of `allProgress`.
  void ChangeProgress();
  void RequireConfigFunc();
  void OnConfigLoaded(const Json& configData, const Bytes& bytes);
  /// Runs the end callback when one is bound; the shell does not call it.
  void EndCallBack();

  int currentProgress = 0;
  int allProgress = 0;
  Action _callBack;

 private:
  HOST_ONLY void OnIndexLoaded(const std::string& text);
  HOST_ONLY void Failed(const std::string& why);

  HOST_ONLY bool failed_ = false;
};
