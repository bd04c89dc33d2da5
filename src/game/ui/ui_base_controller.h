#pragma once

#include "core/facade/farm_application.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "reflect/hotfix.h"

/// The base of every panel controller: a component on the panel's root object. Its creation step
/// takes the background (the root's first child), binds the background's "CloseBtn" to `Close`
/// and puts the panel in its initial state; subclasses override the steps and call the base.
/// Main thread.
class HOTFIXABLE UIBaseController : public Engine::Component {
 public:
  UIBaseController() = default;

  void OnCreate() override;
  virtual void AddOnClickEvents();
  virtual void reset();
  virtual void refresh();
  void OnDestroy() override;
  virtual void Show();
  /// Destroys the panel with everything below it.
  virtual void Close();

  Ref<FarmApplication> _app;
  // Kept for scripts and subclasses; the shell neither sets nor reads them.
  bool _isRequest = false;
  bool isANPanel = false;
  /// The root's first child, or none for a root without children.
  Ref<Engine::Transform> PopBG;
};
