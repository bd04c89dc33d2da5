/*
 * Builds the view from scene objects when the component is created and fills it with text from
 * `LogHistory`. Each frame compares the history's revision and the content's width with those last
 * shown; only a difference leads to `Refresh`, which sets the text, fits the content's height to
 * it and scrolls to the end. The counting and listing methods keep no lines themselves and ask the
 * history.
 */
#include "engine/log_viewer/log_viewer.h"

#include "engine/log_viewer/log_history.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

namespace {

constexpr int kViewOrder = 32000;
constexpr float kBar = 16;

Ref<SceneObject> Part(const std::string& name, const Ref<SceneObject>& parent, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  const Ref<SceneObject> object = SceneObject::Create(name, parent.Get());
  const Ref<UiRect> rect = object->AddComponent<UiRect>();
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
  rect->set_offsetMin(offsetMin);
  rect->set_offsetMax(offsetMax);
  return object;
}

// The search begins with the object itself and climbs until the parent is empty.
bool InsideCanvas(Ref<SceneObject> object) {
  for (; object; object = object->Parent()) {
    if (object->GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

void LogViewer::OnCreate() {
  // An owner that already has a child of this name gets no second view. The two part fields then
  // stay as they are, and `OnFrame` and `Refresh` cope with them being empty.
  if (Owner()->FindChild("View")) return;
  const Ref<SceneObject> view = Part("View", Owner(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  if (!InsideCanvas(Owner())) view->AddComponent<Canvas>()->sortingOrder = kViewOrder;
  const Ref<SceneObject> panel = Part("Panel", view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.85f};
  panel->AddComponent<Mask>();
  // The right offset is -16 - 8 = -24: room for the scrollbar and a margin of 8, like the one on
  // the left.
  const Ref<SceneObject> content = Part("Content", panel, {0, 1}, {1, 1}, {8, 0}, {-kBar - 8, 0});
  const Ref<UiRect> contentRect = content->GetTransform().As<UiRect>();
  // With the pivot and both anchors at the top edge, a greater height makes the content grow
  // downwards.
  contentRect->set_pivot({0.5f, 1.0f});
  linesText = content->AddComponent<Text>();
  linesText->fontSize = 18;
  linesText->alignment = TextAnchor::UpperLeft;
  // Tags inside a log message show as plain characters instead of styling the view.
  linesText->richText = false;
  linesText->raycastTarget = false;

  const Ref<SceneObject> bar = Part("Scrollbar", view, {1, 0}, {1, 1}, {-kBar, 0}, {0, 0});
  bar->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.9f};
  const Ref<Scrollbar> scrollbar = bar->AddComponent<Scrollbar>();
  scrollbar->direction = ScrollbarDirection::BottomToTop;
  const Ref<SceneObject> handle = Part("Handle", bar, {0, 0}, {1, 1}, {2, 2}, {-2, -2});
  handle->AddComponent<Image>()->color = {0.6f, 0.6f, 0.65f, 1.0f};
  scrollbar->handleRect = handle->GetTransform().As<UiRect>();

  scrollView = panel->AddComponent<ScrollView>();
  scrollView->content = contentRect;
  scrollView->horizontal = false;
  scrollView->verticalScrollbar = scrollbar;
}

void LogViewer::OnFrame() {
  // The lines wrap at the content's width, which the layout gives only after the view was built.
  const float width = scrollView && scrollView->content ? scrollView->content->get_rect().z : 0;
  // `shownWidth_` starts at -1, which no real width equals, so the first frame refreshes even at
  // revision 0. Without a content rect the width counts as 0 and `Refresh` returns before it
  // records anything.
  if (LogHistory::Revision() != shownRevision_ || width != shownWidth_) Refresh();
}

void LogViewer::Refresh() {
  if (!linesText || !scrollView || !scrollView->content) return;
  // Read before the text is gathered. A line that arrives in between costs one needless refresh at
  // most; read afterwards, the revision could cover a line that the text lacks.
  shownRevision_ = LogHistory::Revision();
  shownWidth_ = scrollView->content->get_rect().z;
  linesText->text = Summary(shownLines);
  const Ref<UiRect> content = scrollView->content;
  // The preferred height depends on the text set above, and the scroll position below on this new
  // height, so the three steps keep this order.
  content->set_sizeDelta({content->get_sizeDelta().x, linesText->get_preferredHeight()});
  scrollView->set_verticalNormalizedPosition(0.0f);
}

LogViewer::LogViewer() { LogHistory::Start(); }

void LogViewer::Show() { Owner()->SetActive(true); }
void LogViewer::Hide() { Owner()->SetActive(false); }
bool LogViewer::IsShown() const {
  const Ref<SceneObject> owner = Owner();
  return owner && owner->IsActiveInHierarchy();
}
void LogViewer::Clear() { LogHistory::Clear(); }

int LogViewer::Count() const { return LogHistory::Count(); }
std::vector<std::string> LogViewer::Lines() const { return LogHistory::Texts(); }
int LogViewer::ErrorCount() const { return LogHistory::CountOf(LogType::Error); }
int LogViewer::WarningCount() const { return LogHistory::CountOf(LogType::Warning); }

std::string LogViewer::Summary(int lines) const {
  const std::vector<LogRecord> records = LogHistory::Records();
  // With 500 records and `lines` at 200, the loop runs from index 300 to 499. Zero or a negative
  // number gives an empty text.
  const size_t shown = lines > 0 ? std::min(records.size(), static_cast<size_t>(lines)) : 0;
  std::string text;
  for (size_t i = records.size() - shown; i < records.size(); ++i) {
    // Indexed by the value of `LogType`, so the marks must follow the order of that enum.
    static const char* const kMarks[] = {"[I] ", "[W] ", "[E] "};
    if (!text.empty()) text += '\n';
    text += kMarks[static_cast<int>(records[i].type)];
    text += records[i].text;
  }
  return text;
}

}  // namespace Engine
