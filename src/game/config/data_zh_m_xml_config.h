#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "core/facade/farm_application.h"
#include "core/services/mono_singleton.h"
#include "game/config/crop_config.h"
#include "game/config/xml_document.h"
#include "reflect/hotfix.h"

/// "data_zh_CN_m.xml" and the crop table built from it: the JSON rows of "data/crops" joined with
/// the "crop" elements of "data/cropsParames" by id. A row without params is left out with a
/// warning; a repeated id or a malformed part fails the build, keeping the rows added before it.
/// The table keeps the order of the rows. Main thread only.
class HOTFIXABLE DataZhMXmlConfig : public RuvuZuve::MonoSingleton<DataZhMXmlConfig> {
 public:
  /// Takes the facade.
  void OnCreate() override;
  /// Loads the document and builds the crop table; the parser's `FormatError` for a malformed one.
  void Initialize(const Bytes& bytes);
  Ref<XmlDocument> Read();
  /// The first text right below the element at `path`; `MissingKeyError` when there is none.
  std::string ReadCDATA(const std::string& path);
  /// Builds the crop table afresh from the document.
  void FormatData();

  /// None for 0, and, with a warning, for an id that is not in the table.
  Ref<CropConfig> GetCropConfigById(int cid);
  std::unordered_map<std::string, Ref<CropConfig>> GetCropConfigDic();
  /// The records in table order.
  std::vector<Ref<CropConfig>> GetCropConfigArr();
  /// {"score":S,"id":I} of the best-scoring crop that the level and land allow.
  std::string GetHighestScoreCropByLevelAndLandType(int level, int landType);

  Ref<XmlDocument> DataZhMXml = New<XmlDocument>();
  std::unordered_map<std::string, Ref<CropConfig>> _cropConfigs;
  Ref<FarmApplication> _app;
  HOST_ONLY std::vector<Ref<CropConfig>> cropOrder;
};
