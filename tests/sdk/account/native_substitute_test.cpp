// A substitute library takes the place of the adapter whenever it is named, and gives it back.

#include <gtest/gtest.h>

#include "PelkMotraAdapter/pelk_motra_adapter_entries.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/native_library.h"
#include "sdk/account/recording/recording_entries.h"

namespace {

// One call site each: the site keeps its entry until the library behind the name changes.
void SetCallback() { NATIVE_CALL("PelkMotraAdapter", setMotraCallback)(nullptr); }

Json RecordedCalls() {
  return ParseJson(
      NativeLibraries::TakeText(NATIVE_CALL("PelkMotraAdapter", recording_take_calls)()));
}

TEST(NativeSubstitutes, TakeEffectAfterTheLibraryWasUsedAndAreTakenBack) {
  const std::string recording = Files::InstallFolder() + "/lib/librecording-pelk.so";
  SetCallback();
  EXPECT_THROW(RecordedCalls(), InvalidProgramError) << "the adapter records nothing";

  NativeLibraries::Substitute("PelkMotraAdapter", recording);
  RecordedCalls();
  SetCallback();
  const Json calls = RecordedCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["entry"], "setMotraCallback");

  NativeLibraries::RemoveSubstitutes();
  SetCallback();
  EXPECT_THROW(RecordedCalls(), InvalidProgramError);
  NativeLibraries::Substitute("PelkMotraAdapter", recording);
  EXPECT_EQ(RecordedCalls().size(), 0u) << "the adapter took the call";
}

}  // namespace
