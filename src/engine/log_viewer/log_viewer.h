#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

/// The in-game log viewer: a component on the viewer's scene object, over the lines that
/// `LogHistory` keeps. Showing and hiding it activates and deactivates that object, so the
/// switches of the start-up and of the debug overlay work on the object alone. What it draws is a
/// plain summary text for whatever UI shows it; the lines are its model. Main thread.
namespace Engine {

class LogViewer : public Component {
 public:
  /// Starts `LogHistory`, so that a viewer made late still sees what it kept.
  LogViewer();

  void Show();
  void Hide();
  /// Its object is active in the hierarchy.
  bool IsShown() const;
  /// Forgets every kept line.
  void Clear();

  int Count() const;
  std::vector<std::string> Lines() const;
  /// The newest `lines` lines, oldest first, one a line, each marked by its kind ("[E] ...").
  std::string Summary(int lines) const;
  int ErrorCount() const;
  int WarningCount() const;
};

}  // namespace Engine
