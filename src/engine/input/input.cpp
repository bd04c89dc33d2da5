/*
 * Turns queued presses, moves and releases into the touch list and the mouse state that scripts
 * read during a frame. `Press`, `Move` and `Release` only append to a queue; `Apply` works through
 * it once a frame, after it has retired the touches that ended the frame before. A change that
 * comes too soon for its finger goes back into the queue for the next `Apply`. All of this sits in
 * one shared state without a lock, so calls must stay on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/error.h"

namespace Engine {
namespace {

enum class Change { Press, Move, Release };

struct Queued {
  Change change;
  int fingerId;
  glm::vec2 position;
};

// `spare` holds retired touch objects for reuse, `later` the changes put off to the next frame,
// and `changed` the fingers that already began or ended during this `Apply`.
struct State {
  std::vector<Ref<Touch>> touches;
  std::vector<Ref<Touch>> spare;
  std::vector<Queued> queue;
  std::vector<Queued> later;
  std::vector<int> changed;
  glm::vec2 mouse{0.0f};
  bool button = false;
  bool buttonDown = false;
  bool buttonUp = false;
  glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
  bool gyro = false;
};

State& TheInput() {
  static State& state = *new State;
  return state;
}

// The list keeps ownership of the result, which is null when the finger has no touch.
Touch* Find(int fingerId) {
  for (const Ref<Touch>& touch : TheInput().touches) {
    if (touch->fingerId == fingerId) return touch.Get();
  }
  return nullptr;
}

}  // namespace

int Input::get_touchCount() { return static_cast<int>(TheInput().touches.size()); }

Ref<Touch> Input::GetTouch(int index) {
  const auto& touches = TheInput().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    throw ArgumentError(fmt::format("there is no touch {}", index));
  }
  return touches[index];
}

glm::vec3 Input::get_mousePosition() { return glm::vec3(TheInput().mouse, 0.0f); }
bool Input::GetMouseButton(int button) { return button == 0 && TheInput().button; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && TheInput().buttonDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && TheInput().buttonUp; }
glm::vec3 Input::get_acceleration() { return TheInput().acceleration; }
bool Input::get_gyroEnabled() { return TheInput().gyro; }
void Input::set_gyroEnabled(bool enabled) { TheInput().gyro = enabled; }
void Input::SetAcceleration(glm::vec3 acceleration) { TheInput().acceleration = acceleration; }
void Input::SetMousePosition(glm::vec2 position) { TheInput().mouse = position; }

void Input::Press(int fingerId, glm::vec2 position) {
  TheInput().queue.push_back({Change::Press, fingerId, position});
}
void Input::Move(int fingerId, glm::vec2 position) {
  TheInput().queue.push_back({Change::Move, fingerId, position});
}
void Input::Release(int fingerId, glm::vec2 position) {
  TheInput().queue.push_back({Change::Release, fingerId, position});
}

void Input::Apply() {
  State& state = TheInput();
  // Touches that ended last frame leave now; their objects are kept for the next presses.
  for (size_t i = 0; i < state.touches.size();) {
    Touch& touch = *state.touches[i];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      state.spare.push_back(std::move(state.touches[i]));
      // Erasing moves the next touch into slot i, so i stays as it is here; the other touches keep
      // their order.
      state.touches.erase(state.touches.begin() + static_cast<long>(i));
    } else {
      touch.phase = TouchPhase::Stationary;
      touch.deltaPosition = glm::vec2(0.0f);
      ++i;
    }
  }
  state.buttonDown = false;
  state.buttonUp = false;
  state.changed.clear();
  // Since the swap at the end of the last call this holds changes already dealt with, so it must
  // be emptied before use.
  state.later.clear();
  for (const Queued& queued : state.queue) {
    // A finger changes phase once a frame; a second press or release waits for the next.
    const bool again = std::find(state.changed.begin(), state.changed.end(), queued.fingerId) !=
                       state.changed.end();
    Touch* touch = Find(queued.fingerId);
    if (queued.change == Change::Move) {
      if (touch && touch->phase != TouchPhase::Ended) {
        // Several moves in one frame add up: from x = 10 to 14 and then to 19 gives a delta of 4 +
        // 5 = 9.
        touch->deltaPosition += queued.position - touch->position;
        touch->position = queued.position;
        // A touch that began this frame stays `Began` even if it also moves, so readers do not
        // miss its start.
        if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
      }
    } else if (again || (queued.change == Change::Press && touch)) {
      // Press, release and press of one finger within a frame spread over three: the first press
      // now, the release in the next frame, the second press in the one after. A press for a
      // finger that is already down and has not changed this frame is dropped.
      if (again) state.later.push_back(queued);
    } else if (queued.change == Change::Press) {
      Ref<Touch> fresh;
      if (state.spare.empty()) {
        fresh = New<Touch>();
      } else {
        fresh = std::move(state.spare.back());
        state.spare.pop_back();
      }
      fresh->fingerId = queued.fingerId;
      fresh->position = fresh->pressPosition = queued.position;
      fresh->deltaPosition = glm::vec2(0.0f);
      fresh->phase = TouchPhase::Began;
      state.touches.push_back(std::move(fresh));
      state.changed.push_back(queued.fingerId);
    } else if (touch) {
      touch->deltaPosition += queued.position - touch->position;
      touch->position = queued.position;
      touch->phase = TouchPhase::Ended;
      state.changed.push_back(queued.fingerId);
    }
    // Finger 0 doubles as the mouse. A press or release that was put off must not change the
    // button yet; it counts when its turn comes.
    if (queued.fingerId == 0 && !again) {
      state.mouse = queued.position;
      if (queued.change == Change::Press && !state.button) state.button = state.buttonDown = true;
      if (queued.change == Change::Release && state.button) {
        state.button = false;
        state.buttonUp = true;
      }
    }
  }
  // The changes put off become the start of the next frame's queue, ahead of whatever is queued
  // from now on.
  std::swap(state.queue, state.later);
}

// The mouse position, the acceleration and the gyro flag keep their values.
void Input::Reset() {
  State& state = TheInput();
  state.touches.clear();
  state.spare.clear();
  state.queue.clear();
  state.later.clear();
  state.button = state.buttonDown = state.buttonUp = false;
}

}  // namespace Engine
