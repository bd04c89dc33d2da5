/*
 * Carries download reports from the plug-in layer to scripts in two steps. BrondelResMgrCore
 * implements the TovikMobile receiver, turns its plain stage, type and status numbers into
 * enumerations, and calls the matching method of IBrondelCallBack. The default methods there raise
 * an event with the same arguments in the same order, so a script can subscribe while a C++
 * subclass can override. A new report needs an entry in both classes and the forwarding between
 * them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/ondemand/brondel_config.h"

/// What hears the on-demand downloads: the plug-in layer's receiver, whose numbers are the
/// native side's, and the game-facing one, whose events scripts subscribe to. Calls come inside
/// the manager's `Update`, on that thread.
namespace TovikMobile {

// Pure virtual throughout, so an implementer must define even the reports that it ignores. Stages,
// batch types and file states stay std::uint32_t in these signatures, and the implementer does the
// conversion.
class TovikMobileBrondelCallbackInterface : public Object {
 public:
  virtual void OnBrondelInitReturn(bool isSuccess, std::uint32_t errorCode) = 0;
  virtual void OnBrondelInitProgress(std::uint32_t stage, std::uint64_t nowSize,
                                     std::uint64_t totalSize) = 0;
  virtual void OnBrondelDownloadReturn(std::uint64_t taskId, std::uint64_t fileid, bool isSuccess,
                                       std::uint32_t errorCode) = 0;
  virtual void OnBrondelDownloadProgress(std::uint64_t taskId, std::uint64_t nowSize,
                                         std::uint64_t totalSize) = 0;
  virtual void OnBrondelRestoreReturn(bool isSuccess, std::uint32_t errorCode) = 0;
  // The stage follows BrondelRestoreStage, not BrondelInitStage: 1 becomes PIS_LoadLocalFilelist
  // here but PIS_DownResSnapshot in OnBrondelInitProgress.
  virtual void OnBrondelRestoreProgress(std::uint32_t stage, std::uint64_t nowSize,
                                        std::uint64_t totalSize) = 0;
  virtual void OnBrondelDownloadBatchReturn(std::uint64_t batchTaskId, std::uint64_t fileid,
                                            bool isSuccess, std::uint32_t errorCode,
                                            std::uint32_t batchType, const std::string& strRet) = 0;
  virtual void OnBrondelDownloadBatchProgress(std::uint64_t batchTaskId, std::uint64_t nowSize,
                                              std::uint64_t totalSize) = 0;
  // IBrondelCallBack has no counterpart, so this report goes no further than the receiver.
  virtual void OnBrondelDownloadIOSBackgroundDone() = 0;
  virtual void OnBrondelFileListItem(const std::string& strFileName, std::uint32_t fileStatus) = 0;
};

}  // namespace TovikMobile

namespace Nimbra::Brondel {

// Works as it stands through its events, or as a base class. An override replaces the body that
// raises the event, so a subclass whose subscribers must still hear has to call the base method.
class IBrondelCallBack : public Object {
 public:
  // A report that finds no subscriber is dropped, not kept, so handlers belong on the events
  // before InitResManager is called.
  virtual void OnInitReturn(bool isSuccess, std::uint32_t errorCode) {
    if (InitReturn) InitReturn(isSuccess, errorCode);
  }
  // A stage number without a name in the enumeration arrives unchanged, so a handler that switches
  // on it needs a default branch.
  virtual void OnInitProgress(BrondelInitStage stage, std::uint64_t nowSize,
                              std::uint64_t totalSize) {
    if (InitProgress) InitProgress(stage, nowSize, totalSize);
  }
  virtual void OnDownloadReturn(std::uint64_t taskId, std::uint64_t fileid, bool isSuccess,
                                std::uint32_t errorCode) {
    if (DownloadReturn) DownloadReturn(taskId, fileid, isSuccess, errorCode);
  }
  virtual void OnDownloadProgress(std::uint64_t taskId, std::uint64_t nowSize,
                                  std::uint64_t totalSize) {
    if (DownloadProgress) DownloadProgress(taskId, nowSize, totalSize);
  }
  virtual void OnRestoreReturn(bool isSuccess, std::uint32_t errorCode) {
    if (RestoreReturn) RestoreReturn(isSuccess, errorCode);
  }
  virtual void OnRestoreProgress(BrondelRestoreStage stage, std::uint64_t nowSize,
                                 std::uint64_t totalSize) {
    if (RestoreProgress) RestoreProgress(stage, nowSize, totalSize);
  }
  // Both ids are std::uint64_t, so swapping them would still compile: the batch task comes first
  // and the file second, here and in the event.
  virtual void OnDownloadBatchReturn(std::uint64_t batchTaskId, std::uint64_t fileid,
                                     bool isSuccess, std::uint32_t errorCode,
                                     BrondelBatchDownloadType batchType,
                                     const std::string& strRet) {
    if (DownloadBatchReturn) {
      DownloadBatchReturn(batchTaskId, fileid, isSuccess, errorCode, batchType, strRet);
    }
  }
  virtual void OnDownloadBatchProgress(std::uint64_t batchTaskId, std::uint64_t nowSize,
                                       std::uint64_t totalSize) {
    if (DownloadBatchProgress) DownloadBatchProgress(batchTaskId, nowSize, totalSize);
  }
  virtual void OnBrondelFileListItem(const std::string& fileName, BrondelFileListStatus st) {
    if (FileListItem) FileListItem(fileName, st);
  }

  Event<void(bool, std::uint32_t)> InitReturn;
  Event<void(BrondelInitStage, std::uint64_t, std::uint64_t)> InitProgress;
  Event<void(std::uint64_t, std::uint64_t, bool, std::uint32_t)> DownloadReturn;
  // Has the same signature as DownloadBatchProgress, so one handler fits both, but the first
  // number is a batch's task id there.
  Event<void(std::uint64_t, std::uint64_t, std::uint64_t)> DownloadProgress;
  Event<void(bool, std::uint32_t)> RestoreReturn;
  Event<void(BrondelRestoreStage, std::uint64_t, std::uint64_t)> RestoreProgress;
  Event<void(std::uint64_t, std::uint64_t, bool, std::uint32_t, BrondelBatchDownloadType,
             const std::string&)>
      DownloadBatchReturn;
  Event<void(std::uint64_t, std::uint64_t, std::uint64_t)> DownloadBatchProgress;
  Event<void(const std::string&, BrondelFileListStatus)> FileListItem;
};

}  // namespace Nimbra::Brondel
