#pragma once

#include "reflect/annotations.h"

/// What every back end does with the input of a frame once it has handed it to `Input`: make it
/// this frame's, send the pointer events, and report the contacts of 2D boxes that began.
namespace Engine {

HOST_ONLY void DeliverFrameInput();

}  // namespace Engine
