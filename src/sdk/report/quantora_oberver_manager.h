#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "reflect/object.h"
#include "sdk/report/i_quantora.h"

/// Keeps the observers of running uploads and runs the thread "Rqm_File_Observer", which polls the
/// reporting library for finished uploads and tells each result to the observer registered for it.
/// The thread starts with the first registration, ends after a run of empty polls once nothing is
/// pending, and is stopped and joined when the program ends, without waiting out its pause.
/// Observers are called on that thread, or on the caller's when an upload fails to start, and never
/// with the manager's lock held.
namespace Rqm {

class QuantoraOberverManager : public Object {
 public:
  /// One registration.
  struct HOST_ONLY YbsFileData {
    YbsFileData(int srcID, const std::string& eventName, const std::string& fileName,
                Ref<IQuantoraObserver> callback);
    bool Equals(int srcID, const std::string& eventName, const std::string& fileName) const;

    int mSrcID = -1;
    std::string mEventName;
    std::string mFileName;
    Ref<IQuantoraObserver> mCallback;
  };

  /// One upload result as the library words it.
  struct HOST_ONLY RqmObserverData {
    int rqm_result = -1;
    int rqm_srcID = -1;
    std::string rqm_eventName;
    std::string rqm_fileName;
  };

  static constexpr size_t kMaxPending = 1000;

  static Ref<QuantoraOberverManager> GetInstance();

  /// Dropped without notice while more than `kMaxPending` are pending.
  void Add(int srcID, const std::string& eventName, const std::string& fileName,
           Ref<IQuantoraObserver> observer);

  /// Pops the matching registration and tells its observer: 0, or -1 when there is none.
  int NotifyUploadResult(int srcID, const std::string& eventName, const std::string& fileName,
                         int result);

  bool IsRunning();
  int PendingCount();

  /// The pause between empty polls and how many in a row end the thread; tests shorten them.
  HOST_ONLY static void SetPolling(std::chrono::milliseconds pause, int idlePolls);

  ~QuantoraOberverManager() override;

 private:
  HOST_ONLY std::optional<YbsFileData> PopYbsFileData(int srcID, const std::string& eventName,
                                                      const std::string& fileName);
  void Stop();
  void Poll();
  void Post(const std::string& text);
  /// Waits for `pause` or the end of the program; false at the end.
  bool Pause();

  HOST_ONLY std::list<YbsFileData> mObserverSet;
  HOST_ONLY std::thread mThread;
  bool mIsRunning = false;
  bool stopping_ = false;
  HOST_ONLY std::condition_variable wake_;
  HOST_ONLY inline static std::mutex mLockObj;
  HOST_ONLY inline static std::chrono::milliseconds pause_{1000};
  inline static int idlePolls_ = 60;
};

}  // namespace Rqm
