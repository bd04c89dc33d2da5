-- The hero view of the battle scene: two heroes wander on its canvas while a third lies dead,
-- the one lower on the screen drawn in front, and a hero and a monster exchange blows with blood
-- bars, health changes and a skill effect. The screenshots show the wandering and the fight.
local SO = CS.Engine.SceneObject
CS.Engine.Resources.Load("UI/MainCamera"):Instantiate(nil)
CS.Engine.Resources.Load("UI/UIRoot"):Instantiate(nil)
local game = SO.Find("/UI/Canvas/GameCanvas")

-- The bundles as an update leaves them: here, the ones this build packed, which the resource
-- folder's bundle path is pointed at.
local packed = CS.Engine.Resources.Root():gsub("/builtin/?$", "") .. "/sample/AssetBundles/"
embla.hotfix(CS.PersistentAssetsManager, "get_AssetBundlesPath", function() return packed end)
local ready, loaded = false, 0
CS.AssetBundleManager.One():Initialize(function() ready = true end, nil)
assert(ready, "the manifest is read")
local assets = CS.FarmApplication.One().assetManager
for _, name in ipairs({"manapoolmainscene", "manapoolfight"}) do
  assets:LoadAssetBundleAsync(name, function() loaded = loaded + 1 end, nil)
end
drive.wait(function() return loaded == 2 end, 5)

local function shot(name)
  local folder = os.getenv("FARM_SHOTS")
  local file = folder and (folder .. "/" .. name .. ".png") or (os.tmpname() .. ".png")
  drive.screenshot(file)
  local picture = CS.Engine.Texture.Load(file)
  if not folder then os.remove(file) end
  return picture
end

local view = CS.PrefabsManager.One():NewPanel(assets:LoadAssetTemplate("manapoolmainscene#ZereZaviMainView"),
                                              game:GetTransform(), 1)
local canvas = view:GetComponent("ZereZaviMainViewHeroCanvasController")
local heroes = {}
local function keep(hero) heroes[#heroes + 1] = hero end
canvas:AddHero(1, false, keep)
canvas:AddHero(2, false, keep)
canvas:AddHero(2, true, keep)
drive.wait(function() return #heroes == 3 end, 5)

-- Ten seconds of wandering: the living heroes move, the dead one lies still. Loads of one
-- bundle are joined, so the heroes need not arrive in the order they were asked for.
local starts, dead, living = {}, nil, {}
for i, hero in ipairs(heroes) do
  starts[i] = hero:GetTransform():LocalPosition()
  if hero.currentAnimatorState == "dead" then dead = i else living[#living + 1] = i end
end
assert(dead and #living == 2, "one hero lies dead")
local states = {}
for _ = 1, 600 do
  drive.step(1)
  for _, i in ipairs(living) do states[heroes[i].currentAnimatorState] = true end
end
local function moved(i)
  local a, b = starts[i], heroes[i]:GetTransform():LocalPosition()
  return math.abs(a.x - b.x) + math.abs(a.y - b.y)
end
assert(moved(living[1]) > 0 or moved(living[2]) > 0, "the living heroes walk")
assert(moved(dead) == 0 and heroes[dead].currentAnimatorState == "dead", "the dead hero lies still")
assert(not states.hurt and not states.dead, "a wandering hero is never hurt or dead")

-- The drawing order follows the heroes' height on the screen, lowest in front (last).
canvas:RefreshHeroIndex()
local order = {}
for _, hero in ipairs(heroes) do order[#order + 1] = hero end
table.sort(order, function(a, b) return a:Owner():SiblingIndex() < b:Owner():SiblingIndex() end)
for i = 2, #order do
  assert(order[i - 1]:GetTransform():LocalPosition().y >= order[i]:GetTransform():LocalPosition().y,
         "heroes higher up are drawn first")
end
shot("heroes_wandering")

-- One exchange of blows on the game canvas: the hero strikes, the monster is hurt and strikes
-- back, and each one's health change floats over it.
canvas:RemoveAllHero()
view:Destroy()
local arena = SO.Create("Arena", game)
arena:AddComponent("UiRect").sizeDelta = {x = 1280, y = 720}
local background = arena:AddComponent("Image")
background.color = {x = 0.62, y = 0.82, z = 0.5, w = 1}
local manager = CS.ZereZaviHeroManager.One()
assert(CS.FarmApplication.One().animatorManager == CS.AnimatorManager.One(),
       "the facade hands out the animator manager")
local heroTemplate
assets:LoadHeroAsset(1, function(made) heroTemplate = made end, nil, "hero")
drive.wait(function() return heroTemplate end, 5)
local hero = manager:CreatHero(1, heroTemplate, "hero1", arena:GetTransform())
-- The record of planted events is readable by scripts: each of the hero's clips has its last frame.
local planted = 0
for clip, frames in pairs(CS.AnimatorManager.One().AnimationEventDic) do
  if clip.name:sub(-#"_Hero1") == "_Hero1" then planted = planted + 1 assert(#frames == 1) end
end
assert(planted == 9, "events recorded on " .. planted .. " hero clips")
local monster = manager:CreatZerezaviMonster(1, assets:LoadAssetTemplate("manapoolfight#monster1"),
                                             "monster1", arena:GetTransform())
hero:ResetPos({x = -220, y = -120, z = 0})
monster:GetTransform():SetLocalPosition({x = 220, y = -120, z = 0})
hero:ChangeRotation(1)
hero:ShowBloodBar(120, 120)

-- As a game script does: when a blow or a wince ends, the actor stands again.
local ended = {}
local function back(actor, name)
  return function(state)
    if state == "stand" then return end
    ended[#ended + 1] = name .. " " .. state
    actor:ShowAN("stand", 1, 60)
  end
end
hero:AddHeroAnCallBack(back(hero, "hero"))
monster:AddHeroAnCallBack(back(monster, "monster"))

hero:ShowAN("attack", 1, 60)
hero:ShowSkill(5)
drive.step(18)
shot("heroes_fight_strike")
drive.step(12)
monster:ShowAN("hurt", 1, 60)
monster:ShowChangeBlood(-35)
assert(hero.effectDic["hero_skill_1"] and monster.effectDic["ZereZaviChangeBloodAn"],
       "scripts see each actor's own effects")
drive.step(32)
assert(ended[1] == "hero attack", "the hero's strike ends: " .. tostring(ended[1]))
drive.step(30)
assert(ended[2] == "monster hurt", "the monster's hurt ends: " .. tostring(ended[2]))

monster:ShowAN("attack", 1, 60)
drive.step(30)
hero:ShowAN("hurt", 1, 60)
hero:ShowChangeBlood(-30)
hero:ShowBloodBar(90, 120)
drive.step(12)
local picture = shot("heroes_fight_answer")
drive.step(50)
assert(ended[3] == "monster attack" and ended[4] == "hero hurt",
       "the answer and the hurt end: " .. table.concat(ended, ", "))
-- The health change has floated away and hidden itself, keeping its text for the next one.
assert(not drive.active("/UI/Canvas/GameCanvas/Arena/hero1/ZereZaviChangeBloodAn"))
assert(hero:Owner():FindChild("ZereZaviChangeBloodAn/NumT"):GetComponent("Text").text ==
       "<color=#FF5800>-30</color>")
assert(drive.text("/UI/Canvas/GameCanvas/Arena/hero1/MainViewHeroBloodBar/TextTili") == "90/120")
assert(not drive.active("/UI/Canvas/GameCanvas/Arena/hero1/hero_skill_1"), "the skill has faded")

-- A hero with a listener answers a tap on its picture.
local taps = 0
hero:AddBtnListener(function() taps = taps + 1 end)
local body = CS.FarmDrive.ScreenCentre("/UI/Canvas/GameCanvas/Arena/hero1/hero1/Figure/Body/Front")
CS.FarmDrive.Touch(body, true)
drive.step(1)
CS.FarmDrive.Touch(body, false)
drive.step(2)
assert(taps == 1, "the tap reached the hero: " .. taps)
assert(picture:Width() == 1280)

-- Scripts start wandering with tables for the corners; no obstacles is nil.
hero:WalkAround({{x = -600, y = -300}, {x = 0, y = 0}}, nil, true)
local at = hero:GetTransform():LocalPosition()
assert(hero.isWalkAround and at.x >= -600 and at.x <= 0 and at.y >= -300 and at.y <= 0,
       "the hero wanders from a point of the new area")
