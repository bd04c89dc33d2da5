#pragma once

#include <httplib.h>

#include "exchange.h"
#include "server_state.h"

/// The browser and desktop builds' configuration downloads on the image host: for each build
/// folder ("WebGL", "StandaloneWindows") and kind ("Release", "Test", "Test2"),
/// ".../Config/FOLDER/KIND/MotraAssetUrlCfg.json" lists the ten sample configuration files under
/// names that carry a digest of their content, and ".../Config/FOLDER/KIND/files/NAME" serves
/// each. The files are the sample ones of the installation's content.
namespace EntryEndpoints {

inline constexpr const char* kConfigPrefix = "/brightacre/motra/Assets/Config/";

/// {"RootUrl", "Configs": [{"ConfigName", "ConfigHashName"}, ...]}, or 404 for another folder,
/// kind or file.
void ConfigIndexOrFile(ServerState& state, const Exchange& exchange, httplib::Response& response);

}  // namespace EntryEndpoints
