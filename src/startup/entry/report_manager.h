#pragma once

#include "engine/scene/component.h"

/// The switch of the in-game log viewer: its object's child "Reporter" is the viewer, inactive
/// until shown. At its first frame it shows the viewer on a debug build or when the stored
/// "ShowReport" is "1". Main thread.
class ReportManager : public Engine::Component {
 public:
  void OnFirstFrame() override;
  /// Moves "Reporter" to the scene root and activates it.
  void ShowReport();
};
