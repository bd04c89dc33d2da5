#pragma once

#include "engine/scene/component.h"
#include "reflect/hotfix.h"

/// The hero view's own component: it marks the view so that scripts can find and extend it, and
/// has no behaviour of its own.
class HOTFIXABLE ZereZaviMainViewController : public Engine::Component {
 public:
  ZereZaviMainViewController() = default;
};
