#pragma once

#include "reflect/annotations.h"

/// What every back end does with the input of a frame once it has handed it to `Input`: make it
/// this frame's, send the pointer events, and report the contacts of 2D boxes that began.
namespace Engine {

HOST_ONLY void DeliverFrameInput();

/// Forgets every touch, pointer and contact; a back end calls it when the engine lets it go, so
/// that the next start begins with no input.
HOST_ONLY void ForgetFrameInput();

}  // namespace Engine
