#pragma once

#include "engine/scene/component.h"

/// The desktop build's switch of the in-game log viewer, run by the core component rather than
/// by the engine: `Init` shows the child "Reporter" on a debug build or when the stored
/// "ShowReport" is "1". Main thread.
class StandAloneReportManager : public Engine::Component {
 public:
  void Init();
  /// Moves "Reporter" to the scene root and activates it.
  void ShowReport();
};
