/*
 * Logs a failed listener's exception, letting Invoke go on to the next.
 */
#include "engine/ui/ui_events.h"

#include "engine/log.h"

namespace Engine {

void UiEventBase::Report(const std::exception& failure) {
  Log::Failure("a UI event listener", failure);
}

}  // namespace Engine
