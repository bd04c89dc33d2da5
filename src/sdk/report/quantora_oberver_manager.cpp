/*
 * Matches finished uploads to the observers waiting for them. Add appends an entry to a list and
 * starts a polling thread if none is running; that thread fetches results one at a time, and Post
 * parses the text, takes out the matching entry and calls its observer. The list and the thread's
 * state share one lock, which is released before an observer is called. The thread ends once the
 * list is empty and its idle allowance is spent, or when Stop asks.
 */
#include "sdk/report/quantora_oberver_manager.h"

#include <pthread.h>

#include "base/json.h"
#include "engine/log.h"
#include "reflect/hotfix.h"
#include "sdk/report/quantora.h"

namespace Rqm {

QuantoraOberverManager::YbsFileData::YbsFileData(int srcID, const std::string& eventName,
                                                 const std::string& fileName,
                                                 Ref<IQuantoraObserver> callback) {
  if (srcID > 0 && !eventName.empty() && !fileName.empty()) {
    mSrcID = srcID;
    mEventName = eventName;
    mFileName = fileName;
    mCallback = std::move(callback);
  }
}

bool QuantoraOberverManager::YbsFileData::Equals(int srcID, const std::string& eventName,
                                                 const std::string& fileName) const {
  if (srcID <= 0 || eventName.empty() || fileName.empty()) return false;
  return srcID == mSrcID && eventName == mEventName && fileName == mFileName;
}

Ref<QuantoraOberverManager> QuantoraOberverManager::GetInstance() {
  // Lives to the end of the program, whose exit stops and joins the thread.
  static const Ref<QuantoraOberverManager> instance = New<QuantoraOberverManager>();
  // Static objects are destroyed in reverse order, so this one, declared after the instance, stops
  // the thread while the manager still exists.
  static const struct Stopper {
    ~Stopper() { instance->Stop(); }
  } stopper;
  return instance;
}

QuantoraOberverManager::~QuantoraOberverManager() { Stop(); }

void QuantoraOberverManager::Stop() {
  // The thread is moved out under the lock but joined after it, because Poll needs the same lock
  // to leave its loop. A second Stop finds no thread to join.
  std::thread thread;
  {
    const std::lock_guard lock(mLockObj);
    stopping_ = true;
    thread = std::move(mThread);
  }
  wake_.notify_all();
  if (thread.joinable()) thread.join();
}

void QuantoraOberverManager::SetPolling(std::chrono::milliseconds pause, int idlePolls) {
  const std::lock_guard lock(mLockObj);
  pause_ = pause;
  idlePolls_ = idlePolls;
}

void QuantoraOberverManager::Add(int srcID, const std::string& eventName,
                                 const std::string& fileName, Ref<IQuantoraObserver> observer) {
  std::thread finished;
  {
    const std::lock_guard lock(mLockObj);
    if (mObserverSet.size() > kMaxPending) return;
    mObserverSet.emplace_back(srcID, eventName, fileName, std::move(observer));
    // An observer that calls Add from the polling thread gets no further than this, so the join
    // below is never a thread joining itself.
    if (mIsRunning || stopping_) return;
    mIsRunning = true;
    // The thread that ran before has left its loop; it only needs joining.
    finished = std::move(mThread);
    mThread = std::thread([this] { Poll(); });
  }
  if (finished.joinable()) finished.join();
}

std::optional<QuantoraOberverManager::YbsFileData> QuantoraOberverManager::PopYbsFileData(
    int srcID, const std::string& eventName, const std::string& fileName) {
  const std::lock_guard lock(mLockObj);
  for (auto entry = mObserverSet.begin(); entry != mObserverSet.end(); ++entry) {
    if (entry->Equals(srcID, eventName, fileName)) {
      // Taking the entry out under the lock gives it to one caller alone, so it is not notified
      // twice. Among equal keys the oldest goes first.
      YbsFileData found = std::move(*entry);
      mObserverSet.erase(entry);
      return found;
    }
  }
  return std::nullopt;
}

int QuantoraOberverManager::NotifyUploadResult(int srcID, const std::string& eventName,
                                               const std::string& fileName, int result) {
  if (srcID <= 0 || eventName.empty() || fileName.empty()) return -1;
  const auto entry = PopYbsFileData(srcID, eventName, fileName);
  if (!entry) return -1;
  if (entry->mCallback) entry->mCallback->OnFileNotify(srcID, eventName, fileName, result);
  return 0;
}

bool QuantoraOberverManager::IsRunning() {
  const std::lock_guard lock(mLockObj);
  return mIsRunning;
}

int QuantoraOberverManager::PendingCount() {
  const std::lock_guard lock(mLockObj);
  return static_cast<int>(mObserverSet.size());
}

bool QuantoraOberverManager::Pause() {
  std::unique_lock lock(mLockObj);
  wake_.wait_for(lock, pause_, [this] { return stopping_; });
  return !stopping_;
}

void QuantoraOberverManager::Poll() {
  // The system keeps 15 characters of a thread's name.
  pthread_setname_np(pthread_self(), std::string("Rqm_File_Observer").substr(0, 15).c_str());
  int idle = 0;
  {
    const std::lock_guard lock(mLockObj);
    idle = idlePolls_;
  }
  int streak = 0;
  while (true) {
    {
      const std::lock_guard lock(mLockObj);
      // The list is tested and mIsRunning cleared under one lock; otherwise an Add in between
      // would see a running thread and start none. With an allowance of 3 and an empty list, three
      // empty polls bring idle to 0 and the next check ends the thread. While entries wait, idle
      // may go below zero and polling goes on.
      if (stopping_ || (idle <= 0 && mObserverSet.empty())) {
        mIsRunning = false;
        return;
      }
    }
    const std::optional<std::string> result = Quantora::GetUploadFileResult();
    if (!result || result->empty()) {
      streak = 0;
      --idle;
      if (!Pause()) break;
      continue;
    }
    Post(*result);
    ++streak;
    {
      const std::lock_guard lock(mLockObj);
      idle = idlePolls_;
    }
    // Waiting results are fetched without a pause, except after every 1000th in a row.
    if (streak % 1000 == 0 && !Pause()) break;
  }
  const std::lock_guard lock(mLockObj);
  mIsRunning = false;
}

void QuantoraOberverManager::Post(const std::string& text) {
  // An exception leaving a std::thread ends the program, so bad JSON, a wrongly typed field or an
  // observer's std::exception is caught here. The entry is already removed when the observer runs,
  // so a throw brings no second call.
  try {
    const Json json = ParseJson(text);
    if (!json.is_object()) throw FormatError("an upload result is not a JSON object: " + text);
    RqmObserverData data;
    if (json.contains("rqm_result")) data.rqm_result = json["rqm_result"].get<int>();
    if (json.contains("rqm_srcID")) data.rqm_srcID = json["rqm_srcID"].get<int>();
    if (json.contains("rqm_eventName"))
      data.rqm_eventName = json["rqm_eventName"].get<std::string>();
    if (json.contains("rqm_fileName")) data.rqm_fileName = json["rqm_fileName"].get<std::string>();
    if (data.rqm_srcID <= 0 || data.rqm_eventName.empty() || data.rqm_fileName.empty()) return;
    const auto entry = PopYbsFileData(data.rqm_srcID, data.rqm_eventName, data.rqm_fileName);
    if (entry && entry->mCallback) {
      entry->mCallback->OnFileNotify(data.rqm_srcID, data.rqm_eventName, data.rqm_fileName,
                                     data.rqm_result);
    }
  } catch (const std::exception& failure) {
    if (*failure.what()) Engine::Log::Error(std::string("json serila error, ") + failure.what());
  }
}

}  // namespace Rqm
