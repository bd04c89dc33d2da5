#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/scene_object.h"
#include "game/ui/ui_base_controller.h"
#include "reflect/hotfix.h"

/// The consent panel of the sign-in: one template ("StartGame/Prefab/LoginPolicyView") whose
/// background holds four pages, one shown at a time. The privacy page and its "disagree" page
/// come before the first sign-in; the friend-list and ranking pages after the first account check.
/// Finishing either flow records the privacy consent, lets the SDKs collect device information and
/// calls the one completion callback. Made and owned by `LoginController`; main thread.
class HOTFIXABLE LoginPolicyViewController : public UIBaseController {
 public:
  LoginPolicyViewController() = default;

  void BindCallback(const Action& callBack);
  void ShowPolicyView();
  void ShowFriendAndRankLimitView();
  /// Shows exactly the page of that name.
  void ShowView(const std::string& viewName);
  /// The first page of that name, or none.
  Ref<Engine::SceneObject> GetView(const std::string& viewName);
  void InitView();
  void InitBtn();
  void OnCompleteCallBack();

  void reset() override;
  void Close() override;

  /// Opens one of the legal pages in the web view, following the device's orientation.
  static void OpenPage(const std::string& url);

  inline static const std::string TemplatePath = "StartGame/Prefab/LoginPolicyView";

  Action _callBack;
  /// The pages: the background's children, in child order.
  std::vector<Ref<Engine::SceneObject>> viewList;

 private:
  void Bind(const std::string& viewName, const std::string& buttonName, const Action& onClick);
  void BindPageLinks(const std::string& viewName, const std::string& suffix);
  void Answer(const std::string& key, const std::string& answer);
};
