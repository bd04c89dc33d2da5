#include "sdk/cloud/directory/zandor_records.h"

namespace Nimbra {

void ZandorInitInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(OpenID);
  writer.Write(Url);
  writer.Write(EnableManualUpdate);
  writer.Write(MaxIdleTime);
  writer.Write(IPs);
  writer.Write(ZandorType);
}

void ZandorInitInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(OpenID);
  reader.Read(Url);
  reader.Read(EnableManualUpdate);
  reader.Read(MaxIdleTime);
  reader.Read(IPs);
  reader.Read(ZandorType);
}

void ZandorCustomData::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(Attr1);
  writer.Write(Attr2);
  writer.Write(UserData);
}

void ZandorCustomData::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(Attr1);
  reader.Read(Attr2);
  reader.Read(UserData);
}

void ZandorRoleInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(OpenId);
  writer.Write(TreeId);
  writer.Write(LeafId);
  writer.Write(LastLoginTime);
  writer.Write(RoleId);
  writer.Write(RoleLevel);
  writer.Write(RoleName);
  writer.Write(UserData);
}

void ZandorRoleInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(OpenId);
  reader.Read(TreeId);
  reader.Read(LeafId);
  reader.Read(LastLoginTime);
  reader.Read(RoleId);
  reader.Read(RoleLevel);
  reader.Read(RoleName);
  reader.Read(UserData);
}

void ZandorRoleCollection::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteList(RoleInfos);
}
void ZandorRoleCollection::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(RoleInfos); }

void TreeNodeBase::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(NodeType);
  writer.Write(Id);
  writer.Write(ParentId);
  writer.Write(Name);
  writer.Write(Tag);
  writer.Write(CustomData.Get());
}

void TreeNodeBase::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(NodeType);
  reader.Read(Id);
  reader.Read(ParentId);
  reader.Read(Name);
  reader.Read(Tag);
  reader.ReadValue(CustomData);
}

void LeafNode::WriteTo(HelvarBufferWriter& writer) const {
  TreeNodeBase::WriteTo(writer);
  writer.Write(Flag);
  writer.Write(Url);
  writer.Write(RoleCollection.Get());
}

void LeafNode::ReadFrom(HelvarBufferReader& reader) {
  TreeNodeBase::ReadFrom(reader);
  reader.Read(Flag);
  reader.Read(Url);
  reader.ReadValue(RoleCollection);
}

void NodeWrapper::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteValue(Type);
  if (Type == TreeNodeType::Category) writer.Write(Category.Get());
  if (Type == TreeNodeType::Leaf) writer.Write(Leaf.Get());
}

void NodeWrapper::ReadFrom(HelvarBufferReader& reader) {
  reader.ReadValue(Type);
  if (Type == TreeNodeType::Category) {
    Category = New<CategoryNode>();
    reader.ReadRecord(*Category);
  } else if (Type == TreeNodeType::Leaf) {
    Leaf = New<LeafNode>();
    reader.ReadRecord(*Leaf);
  }
}

Ref<TreeNodeBase> NodeWrapper::GetNode() const {
  if (Type == TreeNodeType::Category) return Category;
  if (Type == TreeNodeType::Leaf) return Leaf;
  return nullptr;
}

void TreeInfo::WriteTo(HelvarBufferWriter& writer) const { writer.WriteList(nodeList); }
void TreeInfo::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(nodeList); }

std::int32_t TreeInfo::get_TreeId() const {
  for (const Ref<NodeWrapper>& wrapper : nodeList) {
    if (wrapper && wrapper->Type == TreeNodeType::Category && wrapper->Category &&
        wrapper->Category->IsRoot()) {
      return wrapper->Category->Id;
    }
  }
  return -1;
}

void TreeCollection::WriteTo(HelvarBufferWriter& writer) const { writer.WriteList(treeList); }
void TreeCollection::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(treeList); }

void DirAccountInfo::WriteTo(HelvarBufferWriter& writer) const {
  writer.Write(openid);
  writer.Write(tree_id);
  writer.Write(leaf_id);
  writer.Write(login_time);
  writer.Write(role_id);
  writer.Write(role_level);
  writer.Write(role_name);
  writer.Write(user_data);
}

void DirAccountInfo::ReadFrom(HelvarBufferReader& reader) {
  reader.Read(openid);
  reader.Read(tree_id);
  reader.Read(leaf_id);
  reader.Read(login_time);
  reader.Read(role_id);
  reader.Read(role_level);
  reader.Read(role_name);
  reader.Read(user_data);
}

void DirAccountInfoList::WriteTo(HelvarBufferWriter& writer) const {
  writer.WriteList(AccountInfos);
}
void DirAccountInfoList::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(AccountInfos); }

void OpenIdList::WriteTo(HelvarBufferWriter& writer) const { writer.WriteList(openIds); }
void OpenIdList::ReadFrom(HelvarBufferReader& reader) { reader.ReadValue(openIds); }

}  // namespace Nimbra
