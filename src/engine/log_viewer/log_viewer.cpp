#include "engine/log_viewer/log_viewer.h"

#include "engine/log_viewer/log_history.h"
#include "engine/scene/scene_object.h"

namespace Engine {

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
  const size_t shown = lines > 0 ? std::min(records.size(), static_cast<size_t>(lines)) : 0;
  std::string text;
  for (size_t i = records.size() - shown; i < records.size(); ++i) {
    static const char* const kMarks[] = {"[I] ", "[W] ", "[E] "};
    if (!text.empty()) text += '\n';
    text += kMarks[static_cast<int>(records[i].type)];
    text += records[i].text;
  }
  return text;
}

}  // namespace Engine
