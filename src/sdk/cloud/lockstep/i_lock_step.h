#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "sdk/cloud/bridge/helvar_object.h"
#include "sdk/cloud/lockstep/lockstep_records.h"

/// What a frame-popping strategy needs of the session that owns it: sending an input and reading
/// the oldest waiting frame. A session is a peer of the object bridge. Main thread only.
namespace Nimbra::LockStep {

class ILockStep : public HelvarObject {
 public:
  /// Sends `len` bytes of `data`, or the whole array when `len` is -1 or beyond it; false for
  /// no array and for any other negative length.
  virtual bool Write(const std::optional<Bytes>& data, std::int32_t len, bool rawUdp,
                     LockStepInputFlag flag) = 0;
  /// Fills `frame` with the oldest waiting frame; false when none waits.
  virtual bool ReadFrame(const Ref<FrameInfo>& frame) = 0;
};

}  // namespace Nimbra::LockStep
