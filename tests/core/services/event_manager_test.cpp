/*
 * Exercises the event manager's table of listeners by name: adding, removing, dispatching a
 * string, and changing the table while a dispatch is under way. The listeners from Recording
 * append their tag and the data to one list, so the order and number of calls can be read from it.
 */
#include "core/services/event_manager.h"

#include <gmock/gmock.h>

#include "core/services/events_consts.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

class EventManagerTest : public EngineTest {
 protected:
  EventManager::Listener Recording(const std::string& tag) {
    return [this, tag](const std::string& data) { calls.push_back(tag + ":" + data); };
  }

  Ref<EventManager> events = EventManager::One();
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, AListenerCountsOncePerName) {
  const EventManager::Listener a = Recording("a");
  events->AddEventListener("open", a);
  events->AddEventListener("open", a);
  // A listener may stand under several names. Just the repeat under "open" is ignored and logged.
  events->AddEventListener(EventsConsts::OPEN_WAREHOUSE, a);
  EXPECT_THAT(Lines(Engine::LogType::Info), ElementsAre("func have registered eventsName open"));
  EXPECT_TRUE(events->CheckFuncRegisteredByEventsName("open", a));
  EXPECT_THROW(events->CheckFuncRegisteredByEventsName("nobody", a), MissingKeyError);

  events->Dispatch("open", "1");
  events->Dispatch("OPEN_WAREHOUSE", "2");
  // Dispatching an unknown name does nothing, whereas the registration check above throws for one.
  events->Dispatch("nobody", "3");
  EXPECT_THAT(calls, ElementsAre("a:1", "a:2"));

  events->RemoveAllEventListeners("open");
  events->Dispatch("open", "4");
  // Removing the listeners keeps the name's entry in the table, and the same listener can then be
  // added again without a log line.
  EXPECT_TRUE(calls.size() == 2 && events->eventsDic.contains("open"));
  events->AddEventListener("open", a);
  events->Dispatch("open", "5");
  EXPECT_EQ(calls.back(), "a:5");
  EXPECT_EQ(Lines(Engine::LogType::Info).size(), 1u);
}

TEST_F(EventManagerTest, ADispatchSeesChangesThatItsListenersMake) {
  const EventManager::Listener b = Recording("b");
  const EventManager::Listener c = Recording("c");
  EventManager::Listener first;
  // Captured by reference, so the body removes the same listener that was registered.
  first = [&](const std::string& data) {
    calls.push_back("first:" + data);
    events->RemoveEventListener("e", first);
    events->AddEventListener("e", c);
  };
  events->AddEventListener("e", first);
  events->AddEventListener("e", b);
  // Removing the first moves "b" into the place already walked; "c", added, is still called.
  events->Dispatch("e", "x");
  EXPECT_THAT(calls, ElementsAre("first:x", "c:x"));

  // A listener's exception passes through Dispatch to its caller.
  events->AddEventListener("e", [](const std::string&) { throw FormatError("bad"); });
  EXPECT_THROW(events->Dispatch("e", "y"), FormatError);
}

}  // namespace
