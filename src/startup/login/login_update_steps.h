/*
 * Gives the shared step template its four concrete forms. The template reaches the texts and the
 * request through its type argument, without virtual calls, and each class is a singleton of its
 * own with its own end callback.
 */
#pragma once

#include "startup/login/login_update_step.h"
#include "startup/update/kavo_farm_porvin_manager.h"

/// The four update steps of the start screen: each names its request on the update manager and
/// the two texts it shows (see `LoginUpdateStep`).

class LoginUpdateAppLoadingController : public LoginUpdateStep<LoginUpdateAppLoadingController> {
 public:
  HOST_ONLY static constexpr const char* kStartText = "应用检查更新...";
  HOST_ONLY static constexpr const char* kEndText = "应用检查更新结束...";
  HOST_ONLY static void Request(KavoFarmPorvinManager& manager) { manager.UpdateApp(); }
};

class LoginFirstExtractAppLoadingController
    : public LoginUpdateStep<LoginFirstExtractAppLoadingController> {
 public:
  HOST_ONLY static constexpr const char* kStartText = "应用首包解压...";
  HOST_ONLY static constexpr const char* kEndText = "应用首包解压结束...";
  // The packaged files are copied before the service starts, so a retry alert can come from the
  // copy as well as from the service.
  HOST_ONLY static void Request(KavoFarmPorvinManager& manager) { manager.FirstExtractApp(); }
};

class LoginUpdateAssetsLoadingController
    : public LoginUpdateStep<LoginUpdateAssetsLoadingController> {
 public:
  HOST_ONLY static constexpr const char* kStartText = "资源检查更新...";
  HOST_ONLY static constexpr const char* kEndText = "资源检查更新结束...";
  // Of the four requests, this one alone asks the service to create a diff file list.
  HOST_ONLY static void Request(KavoFarmPorvinManager& manager) { manager.UpdateSource(); }
};

class LoginAssetsResumeLoadingController
    : public LoginUpdateStep<LoginAssetsResumeLoadingController> {
 public:
  HOST_ONLY static constexpr const char* kStartText = "资源检查修复...";
  HOST_ONLY static constexpr const char* kEndText = "资源检查修复结束...";
  HOST_ONLY static void Request(KavoFarmPorvinManager& manager) { manager.SourceResume(); }
};
