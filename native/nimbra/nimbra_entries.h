#pragma once

// The C entries of the game-cloud library "nimbra": the facade, the object bridge, the network
// state and the update system's version manager. The client binds each by name with NATIVE_CALL
// from these declarations, so both sides share one signature. Texts are NUL-terminated UTF-8 that
// live for the call; byte arrays are a pointer and an int32 count; handles are 64-bit values.
// Every callback of the library runs on the thread that calls the pump
// (`nimbra_target_motra_update`) or, for a version manager, its poll (`PoolVersionManager`), and
// never at any other time.

#include <cstdint>

#include "base/native_host.h"

// ---- Facade, object bridge and network state ----

/// Sends a text to the named method of the peer with that id.
using NimbraSendMessageCallback = void (*)(uint64_t id, const char* function, const char* text);
using NimbraSendStructCallback = void (*)(uint64_t id, const char* function, void* pointer);
using NimbraSendResultCallback = void (*)(uint64_t id, const char* function, int32_t result);
using NimbraSendResultStructCallback = void (*)(uint64_t id, const char* function,
                                                const uint8_t* result, int32_t length);
using NimbraSendBufferCallback = void (*)(uint64_t id, const char* function, const uint8_t* bytes,
                                          int32_t length);
using NimbraSendResultBufferCallback = void (*)(uint64_t id, const char* function, int32_t result,
                                                const uint8_t* bytes, int32_t length);
using NimbraSendResultStructBufferCallback = void (*)(uint64_t id, const char* function,
                                                      const uint8_t* result, int32_t resultLength,
                                                      const uint8_t* bytes, int32_t length);
using NimbraSendVoidMethodCallback = void (*)(uint64_t id, int32_t methodId);
using NimbraSendVoidMethodParamCallback = void (*)(uint64_t id, int32_t methodId, const char* text);
using NimbraSendVoidMethodBufferCallback = void (*)(uint64_t id, int32_t methodId,
                                                    const uint8_t* bytes, int32_t length);
using NimbraLogCallback = void (*)(int32_t priority, const char* message);
using NimbraNetworkChangedCallback = void (*)(int32_t state);

NATIVE_ENTRY void nimbra_set_SendMessageCallback(NimbraSendMessageCallback callback);
NATIVE_ENTRY void nimbra_set_SendStructCallback(NimbraSendStructCallback callback);
NATIVE_ENTRY void nimbra_set_SendResultCallback(NimbraSendResultCallback callback);
NATIVE_ENTRY void nimbra_set_SendResultStructCallback(NimbraSendResultStructCallback callback);
NATIVE_ENTRY void nimbra_set_SendBufferCallback(NimbraSendBufferCallback callback);
NATIVE_ENTRY void nimbra_set_SendResultBufferCallback(NimbraSendResultBufferCallback callback);
NATIVE_ENTRY void nimbra_set_SendResultStructBufferCallback(
    NimbraSendResultStructBufferCallback callback);
NATIVE_ENTRY void nimbra_set_SendVoidMethodCallback(NimbraSendVoidMethodCallback callback);
NATIVE_ENTRY void nimbra_set_SendVoidMethodParamCallback(
    NimbraSendVoidMethodParamCallback callback);
NATIVE_ENTRY void nimbra_set_SendVoidMethodBufferCallback(
    NimbraSendVoidMethodBufferCallback callback);

/// Sets the lowest priority passed on (0 debug .. 5 none) and the receiver of log lines.
NATIVE_ENTRY void nimbra_setHelvarLogger(int32_t priority, NimbraLogCallback callback);
NATIVE_ENTRY void nimbra_setLogLevel(int32_t priority);

/// Announces and withdraws the client's peer objects; `typeName` is the peer's full type name.
/// Withdrawing a peer closes and forgets its connections, the gateway's among them, which has no
/// release of its own. Each is noted in the host's log.
NATIVE_ENTRY void nimbra_add_PlatformObject(uint64_t id, const char* typeName);
NATIVE_ENTRY void nimbra_remove_PlatformObject(uint64_t id);
/// Forgets every peer and callback, noting in the host's log how many peers were still
/// announced; later entries start afresh.
NATIVE_ENTRY void nimbra_quit();

/// `bytes` is the encoded initialise record (plug-in name, game id, game key). Gives an error code
/// of the SDK's table: 0 success, 4 when the record is malformed or the key is not 32 lowercase
/// hexadecimal digits, 14 for a game id below 1.
NATIVE_ENTRY int32_t nimbra_init(const uint8_t* bytes, int32_t length);
/// True only for the library's own plug-in name "nimbra".
NATIVE_ENTRY bool nimbra_switchplugin(const char* name);
/// `bytes` is the encoded user record (channel id, open id).
NATIVE_ENTRY void nimbra_setUserInfo(const uint8_t* bytes, int32_t length);
/// Fills `buffer` with this run's instance id, 32 hexadecimal digits NUL-padded; false when it
/// does not fit or before a successful `nimbra_init`.
NATIVE_ENTRY bool nimbra_getInstanceId(uint8_t* buffer, int32_t size);

/// Switches to delivery inside `nimbra_target_motra_update`, the per-frame pump.
NATIVE_ENTRY void nimbra_target_motra_enable_ui_update();
NATIVE_ENTRY void nimbra_target_motra_update();

/// 0 not reachable, 2 reachable over a wired or wireless local network (this machine's case).
NATIVE_ENTRY int32_t nimbra_network_GetNetworkState();
NATIVE_ENTRY void nimbra_network_SetNetworkChangedCallback(NimbraNetworkChangedCallback callback);
/// Fills `buffer` with the encoded network detail record; false when it does not fit.
NATIVE_ENTRY bool nimbra_network_GetDetailNetworkInfo(uint8_t* buffer, int32_t size);

NATIVE_ENTRY void nimbra_set_engine_plugin_path(const uint8_t* bytes, int32_t length);
NATIVE_ENTRY int32_t nimbra_get_talvex_netshareeq_apiversion();
NATIVE_ENTRY void nimbra_set_talvex_netshareeq_instance(void* instance);
/// Android resource ids do not exist here: always 0.
NATIVE_ENTRY int32_t nimbra_utils_get_res_id(const char* resName, const char* typeName);
/// No connector factory exists here: always null.
NATIVE_ENTRY void* xkd_connector_get_factory_instance();

// ---- Update system: the version manager ----

/// What a version check found, as the client reads it through the pointer (32 bytes).
struct NimbraVersionInfo {
  uint8_t isAppUpdating;
  uint8_t isNeedUpdating;
  uint8_t isForcedUpdating;
  uint8_t canGrayUpdate;
  uint16_t majorVersion;
  uint16_t minorVersion;
  uint16_t revisionVersion;
  uint16_t dataVersion;
  uint8_t padding1[4];
  uint64_t needDownloadSize;
  uint8_t isAuditVersion;
  uint8_t isGrayVersion;
  uint8_t isNormalVersion;
  uint8_t padding2[5];
};
static_assert(sizeof(NimbraVersionInfo) == 32);

/// The receiver's callbacks. `token` is the value given to `CreateVersionInfoCallBack`.
using NimbraOnGetNewVersionInfo = bool (*)(void* token, const NimbraVersionInfo* info,
                                           const char* fileInfo);
using NimbraOnProgress = void (*)(void* token, int32_t stage, uint64_t totalSize, uint64_t nowSize);
using NimbraOnProgressDetail = void (*)(void* token, int32_t stage, uint32_t fileInfo,
                                        uint64_t totalSize, uint64_t nowSize);
using NimbraOnError = void (*)(void* token, int32_t stage, uint32_t errorCode);
using NimbraOnSuccess = void (*)(void* token);
using NimbraSaveConfig = void (*)(void* token, uint32_t size, const uint8_t* config);
using NimbraOnNoticeInstallApk = bool (*)(void* token, const char* path);
using NimbraOnActionMsg = bool (*)(void* token, const char* message);
using NimbraOnNoticeSourceExtract = bool (*)(void* token);
using NimbraOnPorvinIOSBGDownloadDone = void (*)(void* token);

/// A callback object: the ten receivers and the token handed back to each. Owned by the caller
/// until `DestroyVersionInfoCallBack`; a manager copies what it needs at `InitVersionMgr`.
NATIVE_ENTRY void* CreateVersionInfoCallBack(
    NimbraOnGetNewVersionInfo onGetNewVersionInfo, NimbraOnProgress onProgress,
    NimbraOnProgressDetail onProgressDetail, NimbraOnError onError, NimbraOnSuccess onSuccess,
    NimbraSaveConfig saveConfig, NimbraOnNoticeInstallApk onNoticeInstallApk,
    NimbraOnActionMsg onActionMsg, NimbraOnNoticeSourceExtract onNoticeSourceExtract,
    NimbraOnPorvinIOSBGDownloadDone onPorvinIOSBGDownloadDone, void* token);
NATIVE_ENTRY void DestroyVersionInfoCallBack(void* callback);
/// The token of a callback object; null for null.
NATIVE_ENTRY void* GetCallBackGCHandle(void* callback);

/// A new manager's handle, never 0. Every entry below takes it first; an unknown handle does
/// nothing and gives false, 0, or 1 for the last error.
NATIVE_ENTRY uint64_t CreateVersionManager();
/// Ends the manager's work and forgets the handle. Safe inside that manager's own poll.
NATIVE_ENTRY void ReleaseVersionManager(uint64_t handle);
/// Reads the run's JSON configuration. False, with the reason in the last error, for a malformed
/// document or a kind of run this library does not carry out.
NATIVE_ENTRY bool InitVersionMgr(uint64_t handle, void* callback, int32_t size,
                                 const uint8_t* config);
/// Cancels the run and delivers no further callback.
NATIVE_ENTRY bool UnitVersionMgr(uint64_t handle);
/// Starts the run on a thread of its own; false when not initialised or already started.
NATIVE_ENTRY bool CheckAppUpdate(uint64_t handle);
/// Answers a version notice: go on with the update, or end the run without a callback.
NATIVE_ENTRY bool SetNextStage(uint64_t handle, bool goOn);
/// Delivers, on the calling thread, the callbacks that are due. A nested call delivers nothing.
NATIVE_ENTRY bool PoolVersionManager(uint64_t handle);
NATIVE_ENTRY void CancelUpdate(uint64_t handle);
/// The fourth number of the installed resource version, 0 when none is installed.
NATIVE_ENTRY int16_t GetCurDataVersion(uint64_t handle);
/// The code of the last failure in the update error layout, 0 when none.
NATIVE_ENTRY uint32_t GetVersionMgrLastError(uint64_t handle);
/// Bytes of downloaded data held in memory; downloads go to files, so 0.
NATIVE_ENTRY uint64_t GetMemorySize(uint64_t handle);
/// Bytes received over the last second.
NATIVE_ENTRY uint32_t GetActionDownloadSpeed(uint64_t handle);
/// `key` 1: time in seconds without data after which a download times out; 2: receive buffer
/// size in bytes; 3: the most bytes per second. `value` is the decimal text.
NATIVE_ENTRY void DynamicAdjustPorvinSystemParameter(uint64_t handle, int32_t key, int32_t size,
                                                     const uint8_t* value);
/// Sub-patches are not carried out: false, and a size of 0.
NATIVE_ENTRY bool GetSubpatchNewVesion(uint64_t handle, uint32_t subId, const char* version,
                                       uint64_t* fileSize);
/// Background downloads are a feature of another platform: does nothing.
NATIVE_ENTRY void VersionManagerSetIOSBGDownloadAttribute(uint64_t handle, bool cellularAccess,
                                                          bool resumeData, uint32_t sessionTimeout,
                                                          uint32_t retry);
/// The last progress report: its stage, the files finished in it, and the bytes (or, while
/// switching, the files) in all and done so far. False before the first.
NATIVE_ENTRY bool GetProgressDetail(uint64_t handle, uint32_t* stage, uint32_t* fileInfo,
                                    uint64_t* totalSize, uint64_t* nowSize);

// ---- Stand-ins of the platform's update class ----

/// The package installer: records the request in the data folder's "FarmUpdateTemp/install.log"
/// and the log, and gives 10 (not supported), since nothing can be installed here.
NATIVE_ENTRY int32_t nimbra_porvin_InstallApk(const char* path);

// ---- Test hooks: fault injection into the updater's file-system steps ----

/// Counts the file-system steps taken since the last `nimbra_test_SetFault`.
NATIVE_ENTRY int64_t nimbra_test_Steps();
/// From step `step` on (counting from 1), `error` > 0 fails that one step with that errno; -1
/// "kills" the process there: that step and every later one fail with no effect, as if the
/// process had died. 0 clears it; a call also restarts the count.
NATIVE_ENTRY void nimbra_test_SetFault(int64_t step, int32_t error);
/// Fails every write past `bytes` more bytes with ENOSPC; -1 lifts the limit.
NATIVE_ENTRY void nimbra_test_SetWriteLimit(int64_t bytes);
/// Acts as a new start of the process: clears a kill and recovers an interrupted switch.
NATIVE_ENTRY void nimbra_test_Restart();

// =================================================================================================
// ---- Game-cloud services: connectors, DNS, login queue, server directory, lock-step, on-demand
// ---- download and archive data. Records are in the big-endian encoding; notifications reach the
// ---- peer named by id (or, for the services that take none, the newest peer of the named type)
// ---- through the send callbacks, inside `nimbra_target_motra_update`, and only while that peer
// ---- is announced.
// =================================================================================================

// ---- Classic connector. Codes are the connector error table: 0 success, 4 invalid argument,
// ---- 6 unknown connector, 10 not supported, 201 connect failed, 202 already connecting, 3
// time-out. Notifications: Buffer "OnConnected", "OnRelayConnectedProc", "OnDisconnectProc" (a
// result record); ResultBuffer "OnStateChangedProc" (state 1 reconnecting, 2 reconnected, 4 error,
// and a result record); Message "OnRouteChangedProc" (server id in decimal); VoidMethod 1001 (a
// block waits), 1002 (a datagram waits); VoidMethodBuffer 1003 (ping answer: uint32 sequence,
// uint64 round trip in milliseconds).

/// Makes the connection object of peer `id`; 0, or 0 again for an existing one.
NATIVE_ENTRY int32_t nimbra_connector_create(uint64_t id, int32_t connectorType, bool manualUpdate,
                                             bool autoReconnect, int32_t modeMask);
/// `bytes` is the encoded connection options record. Any encryption or key making: 10.
NATIVE_ENTRY int32_t nimbra_connector_initialize(uint64_t id, int32_t connectorType,
                                                 const uint8_t* bytes, int32_t length);
/// `url` is "tcp://host:port" (or "host:port"); the answer comes as "OnConnected".
NATIVE_ENTRY int32_t nimbra_connector_connect(uint64_t id, int32_t channel, const char* url,
                                              bool clearBuffer);
/// `bytes` is an encoded list of addresses, tried in order.
NATIVE_ENTRY int32_t nimbra_connector_connectIPs(uint64_t id, int32_t channel, const uint8_t* bytes,
                                                 int32_t length, bool clearBuffer);
NATIVE_ENTRY int32_t nimbra_connector_relayconnect(uint64_t id);
NATIVE_ENTRY int32_t nimbra_connector_disconnect(uint64_t id);
/// Sends `size` bytes of `data` as one block, or as one datagram with `rawUdp`. False when not
/// connected, for a negative size, or when the send queue is full.
NATIVE_ENTRY bool nimbra_connector_writeData(uint64_t id, const uint8_t* data, int32_t size,
                                             bool rawUdp, uint32_t flags);
/// Sends a block with its encoded route record.
NATIVE_ENTRY bool nimbra_connector_writeRoute(uint64_t id, const uint8_t* data, int32_t size,
                                              int32_t routeType, const uint8_t* route,
                                              int32_t routeLength);
/// Moves the oldest block (or datagram) into `buffer`, whose length `*size` gives, and sets
/// `*size` to its length. False when none waits or it does not fit; it then stays.
NATIVE_ENTRY bool nimbra_connector_readData(uint64_t id, uint8_t* buffer, int32_t* size,
                                            bool rawUdp);
/// The ping's sequence number (from 1), -1 when not connected.
NATIVE_ENTRY int32_t nimbra_connector_sendPing(uint64_t id);
NATIVE_ENTRY void nimbra_connector_set_authInfo(uint64_t id, int32_t authType, const char* appId,
                                                int32_t channel, const char* openId,
                                                const char* token, const char* extInfo);
NATIVE_ENTRY void nimbra_connector_set_protocol_version(uint64_t id, int32_t headVersion,
                                                        int32_t bodyVersion);
NATIVE_ENTRY void nimbra_connector_set_clientType(uint64_t id, int32_t clientType);
NATIVE_ENTRY void nimbra_connector_set_sockLinger(uint64_t id, int32_t linger);
/// Keeps the encoded route record and sends it to the server, now and after each reconnection;
/// the server's answer is "OnRouteChangedProc". 0, or 4 for no record.
NATIVE_ENTRY int32_t nimbra_connector_setRouteInfo(uint64_t id, int32_t routeType,
                                                   const uint8_t* route, int32_t length);
/// Keeps `length` bytes (0 to 65536) of `data`; 0, or 4 for a length outside.
NATIVE_ENTRY int32_t nimbra_connector_set_syncInfo(uint64_t id, uint32_t reserve,
                                                   const uint8_t* data, int32_t length);
/// Fills `buffer` with the encoded connected-info record (address text "ip:port", server id).
NATIVE_ENTRY bool nimbra_connector_get_connectedInfo(uint64_t id, uint8_t* buffer, int32_t size);
/// Closes the connection and forgets it: nothing more is sent to the peer.
NATIVE_ENTRY void nimbra_connector_clear_observer(uint64_t id);

// ---- Gateway connector: the same notifications but the route, datagram and ping ones. Messages
// ---- are a payload and an encoded metadata record whose first field, the length, says how many
// ---- payload bytes go. Encryption other than default or none, or compression other than default
// ---- or plain: 10.

NATIVE_ENTRY int32_t nimbra_k9xconnector_create(uint64_t id, bool manualUpdate);
NATIVE_ENTRY int32_t nimbra_k9xconnector_initialize(uint64_t id, const uint8_t* bytes,
                                                    int32_t length);
NATIVE_ENTRY int32_t nimbra_k9xconnector_connect(uint64_t id, const char* url, bool clearBuffer);
/// Without `force` a live link is kept and 0 given at once.
NATIVE_ENTRY int32_t nimbra_k9xconnector_relayconnect(uint64_t id, bool force, bool clearBuffer);
NATIVE_ENTRY int32_t nimbra_k9xconnector_disconnect(uint64_t id);
NATIVE_ENTRY bool nimbra_k9xconnector_canRelayconnect(uint64_t id);
/// False when the metadata's length is negative or above `payloadLength`, or when not connected.
NATIVE_ENTRY bool nimbra_k9xconnector_writeData(uint64_t id, const uint8_t* payload,
                                                int32_t payloadLength, const uint8_t* meta,
                                                int32_t metaLength);
/// The oldest message into the two buffers, bounded and reported as `readData` does.
NATIVE_ENTRY bool nimbra_k9xconnector_readData(uint64_t id, uint8_t* payload,
                                               int32_t* payloadLength, uint8_t* meta,
                                               int32_t* metaLength);

// ---- Lock-step. One session per process; no entry takes an object id. Notifications go to the
// ---- newest peer of type "Nimbra.LockStep.LockStepImpl": Buffer "OnLoginProc", "OnReadyProc",
// ---- "OnLogoutProc" (a lock-step result record), "OnBroadcastProc" (a frame collection record);
// ---- ResultBuffer "OnStateChangedProc" (1 reconnecting, 2 reconnected, 4 error; a result
// ---- record); Result "OnRecvedFrameProc" (frames waiting). A lost link is reconnected and logged
// ---- in again by itself; frames held already are not given twice.

/// `bytes` is the encoded initialise record; false when malformed.
NATIVE_ENTRY bool nimbra_lockstep_init(const uint8_t* bytes, int32_t length);
/// `accessInfo` is one access text of the room maker ({"url", "room", "user"} as JSON). A refusal
/// also comes as "OnLoginProc": 12 not initialised, 13 a login under way, 14 logged in already,
/// 4 a malformed text, 1 no connection; the relay answers 8 (no room) or 9 (no such player).
NATIVE_ENTRY bool nimbra_lockstep_login(const uint8_t* accessInfo, int32_t length);
NATIVE_ENTRY bool nimbra_lockstep_logout();
NATIVE_ENTRY bool nimbra_lockstep_ready();
NATIVE_ENTRY bool nimbra_lockstep_reconnect_manually();
/// Sends one input of 0 to 1023 bytes to the relay, which puts it in the next frame; false for a
/// length outside or before a login.
NATIVE_ENTRY bool nimbra_lockstep_input(const uint8_t* data, int32_t length, bool rawUdp,
                                        int32_t flag);
/// Moves the oldest frame's encoded record into `buffer`, whose length `*size` gives, and sets
/// `*size`; false when none waits or it does not fit (it then stays).
NATIVE_ENTRY bool nimbra_lockstep_popframe(uint8_t* buffer, int32_t* size);
/// 0 to 1023 bytes that the relay sends every player at once as a collection of one frame.
NATIVE_ENTRY bool nimbra_lockstep_send_broadcast(const uint8_t* data, int32_t length, bool rawUdp,
                                                 int32_t flag);
NATIVE_ENTRY bool nimbra_lockstep_send_to_server(const uint8_t* data, int32_t length, bool rawUdp);
NATIVE_ENTRY void nimbra_lockstep_seek(int32_t start, int32_t count, int32_t frameIntervalMs);
/// The frame time in units of 0.1 ms; the pump drives the sockets, so it changes nothing.
NATIVE_ENTRY void nimbra_lockstep_update(int32_t elapsed);
NATIVE_ENTRY uint32_t nimbra_lockstep_get_playerID();
NATIVE_ENTRY bool nimbra_lockstep_has_logined();
NATIVE_ENTRY bool nimbra_lockstep_has_started();
/// 0 uninitialised, 1 idle, 2 logging in, 3 logged in, 4 logging out.
NATIVE_ENTRY int32_t nimbra_lockstep_get_status();
NATIVE_ENTRY int32_t nimbra_lockstep_get_current_max_frameId();
NATIVE_ENTRY uint32_t nimbra_lockstep_get_last_input_seq_id();
/// Frames below this id are not held for popping.
NATIVE_ENTRY void nimbra_lockstep_set_start_point(int32_t frameId);
NATIVE_ENTRY void nimbra_lockstep_get_speed(int32_t* udp, int32_t* tcp);
NATIVE_ENTRY bool nimbra_set_user_data(const char* key, const char* value);
NATIVE_ENTRY void nimbra_notify_loading_begin();
NATIVE_ENTRY void nimbra_notify_loading_end();
/// Bytes received and sent by the session.
NATIVE_ENTRY void nimbra_lockstep_get_flow_stat(uint32_t* incoming, uint32_t* outgoing);
/// Mesh mode means nothing here: accepted and ignored.
NATIVE_ENTRY void nimbra_lockstep_enable_mesh(bool enabled);
/// `bytes` is a JSON object text; false for anything else.
NATIVE_ENTRY bool nimbra_lockstep_setcommonconfig(const uint8_t* bytes, int32_t length);
/// 0 for any key, -1 for none.
NATIVE_ENTRY int32_t nimbra_lockstep_get_network_stat(const uint8_t* key, int32_t length);
/// Results are sent as they come and not kept: false, and `*size` 0.
NATIVE_ENTRY bool nimbra_lockstep_getresult(uint8_t* buffer, int32_t* size);

/// The room maker: asks the relay at `url` for a room from the encoded room record.
NATIVE_ENTRY void nimbra_lockstep_test_init_create_room(const char* url, const uint8_t* bytes,
                                                        int32_t length);
NATIVE_ENTRY bool nimbra_lockstep_test_is_creating_room();
NATIVE_ENTRY bool nimbra_lockstep_test_finished_created_room();
/// The encoded list of the room's access texts, one per player, bounded as `popframe`.
NATIVE_ENTRY bool nimbra_lockstep_test_get_room_detail_info(uint8_t* buffer, int32_t* size);
NATIVE_ENTRY void nimbra_loackstep_test_update();

// ---- Update system: archive data. A data manager opens one zip archive named by its JSON
// ---- configuration ({"wzq": {"filelist": [{"filepath", "filename", ...}], "password":
// ---- {"haspassword", "value"}}}). Handles are never 0; an unknown handle gives false, 0 or null.
// ---- File ids count the archive's files and folders from 0; 0xFFFFFFFF is "none" and, for the
// ---- walk, the archive's top.

/// One entry of the walk (12 bytes).
struct NimbraFindFileInfo {
  uint32_t fileId;
  uint32_t fileSize;
  uint8_t isDirectory;
};
/// One package (536 bytes): names NUL-terminated within their arrays.
struct NimbraPackageInfo {
  char szPackageName[260];
  char szPackageFilePath[260];
  uint64_t currentSize;
  uint64_t totalSize;
};
static_assert(sizeof(NimbraPackageInfo) == 536);
/// A download's progress (24 bytes).
struct NimbraDownloadInfo {
  uint64_t needDownloadSize;
  uint64_t downloadSize;
  uint64_t fileSize;
};
static_assert(sizeof(NimbraDownloadInfo) == 24);

using NimbraOnDownloadError = void (*)(void* context, uint32_t taskId, uint32_t errorCode);
using NimbraOnDownloadSuccess = void (*)(void* context, uint32_t taskId);
using NimbraOnDownloadProgress = void (*)(void* context, uint32_t taskId,
                                          const NimbraDownloadInfo* info);

NATIVE_ENTRY uint64_t CreateDataManager();
/// Ends the manager with its reader, query and downloader handles.
NATIVE_ENTRY void ReleaseDataManager(uint64_t handle);
/// `config` is `size` bytes of the JSON configuration. False, with the last error set, for a
/// malformed one or an archive that cannot be opened. The password is never logged.
NATIVE_ENTRY bool InitDataManager(uint64_t handle, uint32_t size, const uint8_t* config);
/// Delivers the downloader's callbacks that are due, on the calling thread.
NATIVE_ENTRY bool DataMgrPollCallback(uint64_t handle);
NATIVE_ENTRY bool UnitDataManager(uint64_t handle);
NATIVE_ENTRY uint64_t GetDataReader(uint64_t handle);
NATIVE_ENTRY uint64_t GetDataDownloader(uint64_t handle, uint8_t openProgressCallBack);
NATIVE_ENTRY uint64_t GetDataQuery(uint64_t handle);
NATIVE_ENTRY uint32_t GetLastDataMgrError(uint64_t handle);
NATIVE_ENTRY uint64_t GetDataMgrMemorySize(uint64_t handle);
/// Reads at most `*readLength` bytes of the file from `offset` into `buffer` and sets
/// `*readLength` to the bytes read. Never writes more than `*readLength` bytes.
NATIVE_ENTRY bool Read(uint64_t reader, uint32_t fileId, uint64_t offset, uint8_t* buffer,
                       uint32_t* readLength);
NATIVE_ENTRY uint32_t GetLastReaderError(uint64_t reader);
/// The file's path in the archive, to be released with `free`; null for an unknown id.
NATIVE_ENTRY char* GetIFileName(uint64_t query, uint32_t fileId);
NATIVE_ENTRY uint32_t GetIFileId(uint64_t query, const char* fileName);
NATIVE_ENTRY uint32_t GetIFileSize(uint64_t query, uint32_t fileId);
NATIVE_ENTRY bool IsIFileReady(uint64_t query, uint32_t fileId);
NATIVE_ENTRY bool IsIFileDir(uint64_t query, uint32_t fileId);
/// Walks the folder `fileId` (0xFFFFFFFF: the top): fills `info` with its first entry and gives
/// a find handle, or 0 when it is empty or not a folder.
NATIVE_ENTRY uint32_t TovikFindFirstFile(uint64_t query, uint32_t fileId, NimbraFindFileInfo* info);
NATIVE_ENTRY bool TovikFindNextFile(uint64_t query, uint32_t findHandle, NimbraFindFileInfo* info);
NATIVE_ENTRY bool TovikFindClose(uint64_t query, uint32_t findHandle);
/// Gives the number of packages (1) and fills at most `count` records, that is one or none.
NATIVE_ENTRY uint32_t GetWzqPackagesInfo(uint64_t query, NimbraPackageInfo* info, uint32_t count);
NATIVE_ENTRY uint32_t GetLastDataQueryError(uint64_t query);

/// A callback object: the three receivers and the context handed back to each. Destroying it
/// stops every call to it at once.
NATIVE_ENTRY void* CreateDownlaodMgrCallBack(NimbraOnDownloadError onError,
                                             NimbraOnDownloadSuccess onSuccess,
                                             NimbraOnDownloadProgress onProgress, void* context);
NATIVE_ENTRY void DestroyDownlaodMgrCallBack(void* callback);
NATIVE_ENTRY void* GetDownloadCallbackGCHandle(void* callback);
/// Starts the downloader's thread; tasks wait until `StartDownload`.
NATIVE_ENTRY bool InitDataDownloader(uint64_t downloader, void* callback);
NATIVE_ENTRY bool StartDownload(uint64_t downloader);
/// Tasks not yet begun wait; the one under way finishes.
NATIVE_ENTRY bool PauseDownload(uint64_t downloader);
NATIVE_ENTRY bool ResumeDonload(uint64_t downloader);
/// Removes a task not yet begun.
NATIVE_ENTRY bool CancelDownload(uint64_t downloader, uint32_t taskId);
NATIVE_ENTRY uint32_t GetDownloadSpeed(uint64_t downloader);
/// Bytes per second, 0 for no limit, from the next task on.
NATIVE_ENTRY bool SetDownloadSpeed(uint64_t downloader, uint32_t downloadSpeed);
/// A file of the opened archive is there already: a task that succeeds at the next poll.
NATIVE_ENTRY bool DownloadWzqData(uint64_t downloader, uint32_t fileId, uint8_t priority,
                                  uint32_t* taskId);
/// Fetches an HTTPS address (64 MiB at most) into `savePath`, a path below the data folder
/// (relative, or absolute inside it); anything else is refused. Higher priorities go first.
NATIVE_ENTRY bool DownloadLocalData(uint64_t downloader, const char* downloadUrl,
                                    const char* savePath, uint8_t priority, uint32_t* taskId,
                                    uint8_t doBrokenResume);
NATIVE_ENTRY bool GetDownloadTaskInfo(uint64_t downloader, uint32_t taskId,
                                      NimbraDownloadInfo* info);
NATIVE_ENTRY uint32_t GetLastDownloaderError(uint64_t downloader);

// ---- DNS: the system's resolver on a thread of its own; names below "localhost" are loopback.

/// Gives the request's sequence number (from 1), or -1 for a bad argument. The answer is Buffer
/// "OnLocalDNSNotify" to peer `id`: the encoded result record (sequence, 0 or 214, the number of
/// addresses, the domain, the addresses joined by ";").
NATIVE_ENTRY int32_t nimbra_dns_localdns(uint64_t id, int32_t proto, int32_t version,
                                         const char* domain);

// ---- Login queue, to the newest peer of type "Nimbra.QueueService": ResultBuffer
// ---- "OnQueueStatusProc" (code, encoded status record: 1 joined, 2 left, 3 status) and
// ---- "OnQueueFinishedProc" (code, encoded finished record with the token). Code 2: the queue
// ---- server cannot be reached.

/// `bytes` is the encoded queue initialise record; its address must be HTTPS.
NATIVE_ENTRY bool nimbra_queue_initialize(const uint8_t* bytes, int32_t length);
NATIVE_ENTRY bool nimbra_queue_join(const char* zoneId, const char* queueFlag);
NATIVE_ENTRY bool nimbra_queue_exit();
/// With manual updates, each call lets one status query through.
NATIVE_ENTRY void nimbra_queue_update();
NATIVE_ENTRY bool nimbra_queue_is_service_enabled();

// ---- Server directory, to the newest peer of type "Nimbra.Zandor": ResultBuffer
// ---- "OnQueryAllProc" (tree collection), "OnQueryTreeProc" (tree), "OnQueryLeafProc" (node
// ---- wrapper), "OnGetAccountBatch" (account list); a code other than 0 comes with no bytes
// ---- (2 unreachable, 500 no such tree or leaf). The queries give 0, or 9 before initialising.

/// `bytes` is the encoded directory initialise record; its address must be HTTPS.
NATIVE_ENTRY bool nimbra_zandor_initialize(const uint8_t* bytes, int32_t length);
NATIVE_ENTRY void nimbra_zandor_update();
/// True once a query has been answered, until `nimbra_zandor_close`.
NATIVE_ENTRY bool nimbra_zandor_isconnected();
NATIVE_ENTRY int32_t nimbra_zandor_queryall();
NATIVE_ENTRY int32_t nimbra_zandor_querytree(int32_t treeId);
NATIVE_ENTRY int32_t nimbra_zandor_queryleaf(int32_t treeId, int32_t leafId);
/// `bytes` is the encoded open id list; 4 when it is malformed.
NATIVE_ENTRY int32_t nimbra_zandor_get_account_batch(int32_t treeId, const uint8_t* bytes,
                                                     int32_t length);
NATIVE_ENTRY void nimbra_zandor_close();

// ---- On-demand download from a release tree ("brondel_server" in the JSON configuration, with
// ---- its "filelist.json"), into "res_dir" (absolute, or relative to the data folder). File ids
// ---- are the list's indices; ids and task ids of all bits set mean none. Tasks run one at a
// ---- time, the highest priority first; a paused or broken one resumes from its part files. The
// ---- callbacks run inside `BrondelManagerUpdate`.

using NimbraBrondelInitReturn = void (*)(void* context, bool isSuccess, uint32_t errorCode);
using NimbraBrondelInitProgress = void (*)(void* context, uint32_t stage, uint64_t nowSize,
                                           uint64_t totalSize);
using NimbraBrondelDownloadReturn = void (*)(void* context, uint64_t taskId, uint64_t fileId,
                                             bool isSuccess, uint32_t errorCode);
using NimbraBrondelDownloadProgress = void (*)(void* context, uint64_t taskId, uint64_t nowSize,
                                               uint64_t totalSize);
using NimbraBrondelRestoreReturn = void (*)(void* context, bool isSuccess, uint32_t errorCode);
using NimbraBrondelRestoreProgress = void (*)(void* context, uint32_t stage, uint64_t nowSize,
                                              uint64_t totalSize);
/// `batchType` 1 for each file as it lands (with its id), 0 once for the whole task (id none).
using NimbraBrondelBatchReturn = void (*)(void* context, uint64_t batchTaskId, uint64_t fileId,
                                          bool isSuccess, uint32_t errorCode, uint32_t batchType,
                                          const char* text);
using NimbraBrondelBatchProgress = void (*)(void* context, uint64_t batchTaskId, uint64_t nowSize,
                                            uint64_t totalSize);
/// Never called: background downloads belong to another platform.
using NimbraBrondelBackgroundDone = void (*)(void* context);
/// Never called: the file list is not reported item by item.
using NimbraBrondelFileListItem = void (*)(void* context, const char* fileName, uint32_t status);

NATIVE_ENTRY uint64_t CreateBrondelManager();
NATIVE_ENTRY void DestoryBrondelManager(uint64_t handle);
/// A callback object: the ten receivers in this order and the context handed back to each.
/// Destroying it stops every call to it at once.
NATIVE_ENTRY void* CreateBrondelCallBack(
    NimbraBrondelInitReturn initReturn, NimbraBrondelInitProgress initProgress,
    NimbraBrondelDownloadReturn downloadReturn, NimbraBrondelDownloadProgress downloadProgress,
    NimbraBrondelRestoreReturn restoreReturn, NimbraBrondelRestoreProgress restoreProgress,
    NimbraBrondelBatchReturn batchReturn, NimbraBrondelBatchProgress batchProgress,
    NimbraBrondelBackgroundDone backgroundDone, NimbraBrondelFileListItem fileListItem,
    void* context);
NATIVE_ENTRY void DestroyBrondelCallBack(void* callback);
NATIVE_ENTRY void* GetBrondelCallBackGCHandle(void* callback);
/// `config` is `size` bytes of JSON. False for a malformed one; the list's outcome comes as the
/// init return (stages 0 and 4). A list that names a path outside the resource folder fails.
NATIVE_ENTRY bool InitBrondelManager(uint64_t handle, void* callback, uint32_t size,
                                     const uint8_t* config);
NATIVE_ENTRY bool UninitBrondelManager(uint64_t handle);
NATIVE_ENTRY void BrondelManagerUpdate(uint64_t handle);
NATIVE_ENTRY uint64_t BrondelManagerGetFileId(uint64_t handle, const char* filePath);
NATIVE_ENTRY bool BrondelManagerIsFileReady(uint64_t handle, uint64_t fileId);
NATIVE_ENTRY uint64_t BrondelManagerGetFileSizeCompressed(uint64_t handle, uint64_t fileId);
NATIVE_ENTRY uint64_t BrondelManagerGetFileSizeDownloaded(uint64_t handle, uint64_t fileId);
NATIVE_ENTRY uint64_t BrondelManagerDownloadFile(uint64_t handle, uint64_t fileId,
                                                 bool forceDownload, uint32_t priority);
/// Checks every file of the list on the disk by digest; those that match count as there.
NATIVE_ENTRY uint64_t BrondelManagerStartRestoreFiles(uint64_t handle, uint32_t priority);
NATIVE_ENTRY bool BrondelManagerRemoveTask(uint64_t handle, uint64_t taskId);
/// Bytes per second, 0 for no limit, from the next task on.
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxSpeed(uint64_t handle, uint64_t maxSpeed);
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxTask(uint64_t handle, uint32_t maxTask);
/// Files fetched at once within a task, 1 to 16.
NATIVE_ENTRY bool BrondelManagerSetImmDLMaxDownloadsPerTask(uint64_t handle,
                                                            uint32_t maxDownloadsPerTask);
NATIVE_ENTRY bool BrondelManagerSetImmDLPollingTime(uint64_t handle, uint32_t pollingTime);
NATIVE_ENTRY bool BrondelManagerSetImmDLGapSize(uint64_t handle, uint32_t gapSize);
NATIVE_ENTRY bool BrondelManagerSetTaskPriority(uint64_t handle, uint64_t taskId,
                                                uint32_t priority);
/// Bytes per second over the last second of the running task.
NATIVE_ENTRY double BrondelManagerGetCurrentSpeed(uint64_t handle);
NATIVE_ENTRY bool BrondelManagerGetBatchDirFileCount(uint64_t handle, const char* dir, bool subDir,
                                                     uint32_t* total);
NATIVE_ENTRY uint64_t BrondelManagerDownloadBatchDir(uint64_t handle, const char* dir, bool subDir,
                                                     bool forceSync, uint32_t priority);
NATIVE_ENTRY bool BrondelManagerPrepare4DownloadBatchList(uint64_t handle);
/// False for an id the list lacks.
NATIVE_ENTRY bool BrondelManagerAddBatchListItem(uint64_t handle, uint64_t fileId);
/// The task of the prepared list, none when it is empty.
NATIVE_ENTRY uint64_t BrondelManagerDownloadBatchList(uint64_t handle, bool forceSync,
                                                      uint32_t priority);
NATIVE_ENTRY bool BrondelManagerPauseTask(uint64_t handle, uint64_t taskId);
NATIVE_ENTRY bool BrondelManagerResumeTask(uint64_t handle, uint64_t taskId);
/// Accepted and ignored: background downloads belong to another platform.
NATIVE_ENTRY void BrondelManagerSetIOSBGDownloadBrondelSettings(
    uint64_t handle, bool enableCellularAccess, bool enableResumeData, uint32_t sessionTimeout,
    uint32_t retry, uint32_t minFileSize, uint32_t maxTasks);
NATIVE_ENTRY uint64_t BrondelManagerGetBatchDirSizeCompressed(uint64_t handle, const char* dir,
                                                              bool subDir);
NATIVE_ENTRY uint64_t BrondelManagerGetBatchDirSizeDownloaded(uint64_t handle, const char* dir,
                                                              bool subDir);
/// True when the folder has files and all are there; fills the three counts.
NATIVE_ENTRY bool BrondelManagerIsBatchDirReady(uint64_t handle, const char* dir, bool subDir,
                                                uint32_t* total, uint32_t* ready,
                                                uint32_t* notReady);
/// The MD5 of a file that is there, as 32 hexadecimal digits and a NUL in `buffer` of `size`.
NATIVE_ENTRY bool BrondelManagerGetFileMd5(uint64_t handle, uint64_t fileId, uint32_t size,
                                           char* buffer);
NATIVE_ENTRY bool BrondelManagerRemoveFile(uint64_t handle, uint64_t fileId);
/// Status 0 marks the file there when its MD5 is `md5`; 1 and 3 mark it for download; 2 removes
/// it.
NATIVE_ENTRY bool BrondelManagerSetFileStatus(uint64_t handle, uint64_t fileId, uint32_t status,
                                              const char* md5);
