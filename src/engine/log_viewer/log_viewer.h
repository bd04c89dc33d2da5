#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

/// The in-game log viewer: a component on the viewer's scene object, over the lines that
/// `LogHistory` keeps. Showing and hiding it activates and deactivates that object, so the
/// switches of the start-up and of the debug overlay work on the object alone. Once its object is
/// active it builds its view as a child "View": a dark panel over its parent's area (or over the
/// screen, on a canvas of its own above every other, when no canvas holds it) with the newest
/// lines in a scrolling text and a scrollbar. The text is set again only when lines came, and
/// then the view shows the newest line. Main thread.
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

  /// How many of the newest lines the view shows.
  int shownLines = 200;

  void OnCreate() override;
  void OnFrame() override;

  /// The view's parts, once built.
  Ref<ScrollView> scrollView;
  Ref<Text> linesText;

 private:
  void Refresh();

  std::uint64_t shownRevision_ = 0;
  float shownWidth_ = -1;
};

}  // namespace Engine
