/*
 * Gives the game's item kinds fixed numbers as static integers, so readers share one copy of each
 * without creating an object. The members are not const: a write to one is seen by whoever reads
 * it afterwards, and none of them can serve as a `case` label or a template argument.
 */
#pragma once

#include "reflect/hotfix.h"
#include "reflect/object.h"

/// Item-type codes that the Lua game and the picture lookups read. The last two are item ids, not
/// codes; the names stand as the game's scripts spell them (`YPE_PASTURE_PERFORME`,
/// `TYPE_FARM_IOS_`). An instance holds nothing; a hotfix may give its constructor work.
class HOTFIXABLE FarmItemType : public Object {
 public:
  FarmItemType() = default;

  // The numbers have gaps, for instance 11 is followed by 23 and 43 by 73, so they suit comparison
  // and keyed lookup but not a dense array index or a loop from the first to the last.
  static inline int TYPE_FARM_SEED = 1;
  static inline int TYPE_FARM_ITEM = 2;
  static inline int TYPE_FARM_TOOL = 3;
  static inline int TYPE_FARM_DOGFOOD = 4;
  static inline int TYPE_FARM_PRODUCT = 5;
  static inline int TYPE_FARM_MONEY = 6;
  static inline int TYPE_FARM_DOG = 7;
  static inline int TYPE_FARM_FLOWER = 8;
  static inline int TYPE_FARM_CRYSTAL = 9;
  static inline int TYPE_FARM_WEAPON = 10;
  static inline int TYPE_FARM_CARD = 11;
  static inline int TYPE_FISH_SEED = 23;
  static inline int TYPE_FISH_TOOL = 24;
  static inline int TYPE_FISH_PRODUCT = 25;
  static inline int TYPE_FARM_EXP = 30;
  static inline int TYPE_FARM_SX = 31;
  static inline int TYPE_FARM_SCORE = 37;
  static inline int TYPE_GODSTREE_GOLDSHIT = 38;
  static inline int TYPE_FARM_COUPON = 39;
  static inline int TYPE_FARM_WORK_TIMES = 40;
  static inline int TYPE_FARM_BAIBAOXIANG_KEY = 41;
  static inline int TYPE_FARM_IOS_ZHUAN = 42;
  static inline int TYPE_FARM_IOS_ = 43;
  static inline int TYPE_FARM_GIFTPACK = 73;
  static inline int TYPE_FARM_WORK_PRODUCT = 81;
  static inline int TYPE_FARM_RECIPE = 82;
  static inline int TYPE_FARM_HIVE_HONEY = 83;
  static inline int TYPE_FARM_ORDER_REFRESHCARD = 84;
  static inline int TYPE_FARM_WORK_COOLER = 85;
  static inline int TYPE_FARM_HIVE_POLLEN = 86;
  static inline int TYPE_FARM_GOLD_COIN = 87;
  static inline int TYPE_FISH_PEARL = 88;
  static inline int TYPE_FISH_PIECE = 89;
  static inline int TYPE_CATCH_FISH = 90;
  static inline int TYPE_XING_ZUAN = 91;
  static inline int TYPE_BIRD_POWER = 92;
  static inline int TYPE_BIRD_FEATHER = 93;
  static inline int TYPE_BIRD_PIECE = 94;
  static inline int TYPE_PASTURE_SPRITE = 95;
  static inline int TYPE_FARM_YUANBAO = 96;
  static inline int TYPE_FARM_MAGIC_CROP = 97;
  static inline int TYPE_FARM_MAGIC_HERO = 98;
  static inline int TYPE_FARM_ACTIVITY_ITEM = 100;
  static inline int TYPE_MINE_INFO = 110;
  static inline int TYPE_MINE_REP = 111;
  static inline int TYPE_FARM_MARINE_ITEM = 112;
  static inline int TYPE_FARM_MARINE_COIN = 113;
  static inline int TYPE_FARM_VIPLAND = 114;
  static inline int TYPE_FARM_MAGIC_EQUIP = 115;
  static inline int YPE_PASTURE_PERFORME = 116;
  static inline int TYPE_FARM_CHOOSE_PACKAGE = 117;
  static inline int TYPE_PASTURE_KINGDOMS_ITEM = 118;
  static inline int TYPE_PASTURE_KINGDOMS_HERO = 119;
  static inline int TYPE_PASTURE_KINGDOMS_SOLDIER = 120;
  static inline int TYPE_PASTURE_KINGDOMS_SKILL = 121;
  static inline int TYPE_FARM_ICON_FRAME = 122;
  // Item ids are numbered apart from the type codes, and the ranges overlap: 85 here is also the
  // value of `TYPE_FARM_WORK_COOLER`. Comparing an item's type with this constant would therefore
  // match the wrong things; compare it with an item's id.
  static inline int ITEM_ID_GOLDEN_GLOVE = 85;
  static inline int ITEM_ID_BRASS_GLOVE = 148;
};
