#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reflect/hotfix.h"
#include "reflect/object.h"
#include "sdk/cloud/codec/helvar_buffer_reader.h"
#include "sdk/cloud/codec/helvar_buffer_writer.h"

/// The server directory's records: the trees of server categories and servers (leaves), the
/// player's roles and the account answers, fields in wire order.
namespace Nimbra {

class ZandorType {
 public:
  static constexpr std::int32_t None = 0;
  static constexpr std::int32_t Graniq = 1;
  static constexpr std::int32_t UA = 2;
};

class ZandorInitInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string OpenID;
  std::string Url;
  bool EnableManualUpdate = false;
  std::int32_t MaxIdleTime = 3;
  std::string IPs;
  std::int32_t ZandorType = 0;
};

enum class TreeNodeType : std::int32_t { Category = 0, Leaf = 1 };

/// Bits.
enum class TreeNodeTag : std::int32_t {
  Hot = 1,
  Recommend = 2,
  New = 4,
  Limited = 8,
  Experience = 16
};

/// Bits.
enum class TreeNodeFlag : std::int32_t { Heavy = 16, Crown = 32, Fine = 64, Unavailable = 128 };

class ZandorCustomData : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t Attr1 = 0;
  std::int32_t Attr2 = 0;
  std::string UserData;
};

class ZandorRoleInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string OpenId;
  std::int32_t TreeId = 0;
  std::int32_t LeafId = 0;
  std::uint64_t LastLoginTime = 0;
  std::uint64_t RoleId = 0;
  std::int32_t RoleLevel = 0;
  std::string RoleName;
  std::string UserData;
};

class ZandorRoleCollection : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<Ref<ZandorRoleInfo>> RoleInfos;
};

/// What categories and leaves share; it is written ahead of a node's own fields.
class TreeNodeBase : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  bool IsCategory() const { return NodeType == TreeNodeType::Category; }
  bool IsLeaf() const { return NodeType == TreeNodeType::Leaf; }
  bool IsRoot() const { return IsCategory() && ParentId == -1; }

  std::int32_t Id = 0;
  std::int32_t ParentId = 0;
  std::string Name;
  std::int32_t Tag = 0;
  Ref<ZandorCustomData> CustomData = New<ZandorCustomData>();
  TreeNodeType NodeType = TreeNodeType::Category;
};

class CategoryNode : public TreeNodeBase {
 public:
  CategoryNode() { NodeType = TreeNodeType::Category; }
};

class LeafNode : public TreeNodeBase {
 public:
  LeafNode() { NodeType = TreeNodeType::Leaf; }

  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::int32_t Flag = 0;
  std::string Url;
  Ref<ZandorRoleCollection> RoleCollection = New<ZandorRoleCollection>();
};

/// A node with its kind ahead of it.
class NodeWrapper : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  /// The node of the wrapper's kind, or none.
  Ref<TreeNodeBase> GetNode() const;
  bool IsLeaf() const { return Type == TreeNodeType::Leaf && Leaf; }

  TreeNodeType Type = TreeNodeType::Category;
  Ref<CategoryNode> Category;
  Ref<LeafNode> Leaf;
};

class TreeInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  /// The id of the first root category, or -1.
  std::int32_t get_TreeId() const;

  std::vector<Ref<NodeWrapper>> nodeList;
};

class TreeCollection : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<Ref<TreeInfo>> treeList;
};

/// The same order of fields as `ZandorRoleInfo`, with signed times and ids.
class DirAccountInfo : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::string openid;
  std::int32_t tree_id = 0;
  std::int32_t leaf_id = 0;
  std::int64_t login_time = 0;
  std::int64_t role_id = 0;
  std::int32_t role_level = 0;
  std::string role_name;
  std::string user_data;
};

class DirAccountInfoList : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<Ref<DirAccountInfo>> AccountInfos;
};

class OpenIdList : public HelvarBufferBase {
 public:
  void WriteTo(HelvarBufferWriter& writer) const override;
  void ReadFrom(HelvarBufferReader& reader) override;

  std::vector<std::string> openIds;
};

}  // namespace Nimbra
