#pragma once

namespace CLI {
class App;
}

/// `farm-pack bundle --from DIR --to DIR [--manifest NAME]`: the asset bundles of a build. Each
/// folder DIR/<kind>/<bundle>/ becomes the zip TO/<kind>/<bundle> holding its files at their paths
/// below it; a "bundle.json" there, {"dependencies": ["other", ...]}, is not packed but goes into
/// the manifest bundle TO/Module/NAME ("Android" by default), whose one asset
/// "AssetBundleManifest.json" lists every bundle with its dependencies. Bundle names are unique
/// across kinds, and a dependency must name one of them. Runs the work at the end of parsing.
void AddBundleCommand(CLI::App& app);
