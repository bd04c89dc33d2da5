#!/usr/bin/env python3
"""Writes the bundles of the farm view and the battle scene below bundles/: the two heroes (Hero),
the fight bundle with the monster and the effects, and the main-scene bundle with the farm view,
the hero view and the blood bar (Module). Run it after changing a drawing or a clip; its output
is committed."""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLES = os.path.join(HERE, "bundles")

HERO_STATES = ["Attack", "Stand", "Idle", "Hurt", "Dead", "WalkRight", "WalkLeft",
               "BackWalkRight", "BackWalkLeft"]
MONSTER_STATES = ["Attack", "Stand", "Hurt", "Dead"]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def write_json(path, value):
    write(path, json.dumps(value, indent=1, ensure_ascii=False) + "\n")


def state_name(state):
    return state[0].lower() + state[1:]


def rect(size, position=(0, 0), pivot=None, anchors=None):
    made = {"sizeDelta": list(size), "anchoredPosition": list(position)}
    if pivot:
        made["pivot"] = list(pivot)
    if anchors:
        made["anchorMin"], made["anchorMax"] = list(anchors[0]), list(anchors[1])
    return made


def image(sprite=None, colour=None, **more):
    made = {"type": "Image", "raycastTarget": more.pop("raycastTarget", False)}
    if sprite:
        made["spriteName"] = sprite
    if colour:
        made["color"] = colour
    made.update(more)
    return made


STRETCH = ((0, 0), (1, 1))

# --- Heroes -----------------------------------------------------------------------------------

HERO_LOOKS = {
    1: {"tunic": "#c8432b", "trim": "#f2c14e", "hat": "#7a4a22", "skin": "#f3c9a0",
        "hair": "#5b3a1c", "legs": "#3d5a80", "weapon": "sword"},
    2: {"tunic": "#2f7d4f", "trim": "#e8e2c8", "hat": "#e0b04a", "skin": "#e6b48a",
        "hair": "#2a2a2a", "legs": "#6b4f32", "weapon": "staff"},
}


def hero_front(look):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="72" height="88" viewBox="0 0 72 88">
 <rect x="22" y="62" width="10" height="22" rx="3" fill="{look['legs']}"/>
 <rect x="40" y="62" width="10" height="22" rx="3" fill="{look['legs']}"/>
 <rect x="20" y="82" width="14" height="6" rx="2" fill="#3b2a1a"/>
 <rect x="38" y="82" width="14" height="6" rx="2" fill="#3b2a1a"/>
 <path d="M16 40 Q36 30 56 40 L58 68 Q36 74 14 68 Z" fill="{look['tunic']}"/>
 <rect x="16" y="56" width="42" height="5" fill="{look['trim']}"/>
 <circle cx="12" cy="54" r="6" fill="{look['skin']}"/>
 <circle cx="60" cy="54" r="6" fill="{look['skin']}"/>
 <circle cx="36" cy="24" r="15" fill="{look['skin']}"/>
 <circle cx="30" cy="25" r="2.2" fill="#2b1d12"/>
 <circle cx="42" cy="25" r="2.2" fill="#2b1d12"/>
 <path d="M30 32 Q36 36 42 32" stroke="#8a3b2a" stroke-width="2" fill="none"/>
 <ellipse cx="36" cy="12" rx="24" ry="5" fill="{look['hat']}"/>
 <path d="M22 12 Q36 -6 50 12 Z" fill="{look['hat']}"/>
</svg>
"""


def hero_back(look):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="72" height="88" viewBox="0 0 72 88">
 <rect x="22" y="62" width="10" height="22" rx="3" fill="{look['legs']}"/>
 <rect x="40" y="62" width="10" height="22" rx="3" fill="{look['legs']}"/>
 <rect x="20" y="82" width="14" height="6" rx="2" fill="#3b2a1a"/>
 <rect x="38" y="82" width="14" height="6" rx="2" fill="#3b2a1a"/>
 <path d="M16 40 Q36 30 56 40 L58 68 Q36 74 14 68 Z" fill="{look['tunic']}"/>
 <path d="M36 38 L36 68" stroke="{look['trim']}" stroke-width="3"/>
 <circle cx="12" cy="54" r="6" fill="{look['skin']}"/>
 <circle cx="60" cy="54" r="6" fill="{look['skin']}"/>
 <circle cx="36" cy="24" r="15" fill="{look['hair']}"/>
 <ellipse cx="36" cy="12" rx="24" ry="5" fill="{look['hat']}"/>
 <path d="M22 12 Q36 -6 50 12 Z" fill="{look['hat']}"/>
</svg>
"""


WEAPONS = {
    "sword": """<svg xmlns="http://www.w3.org/2000/svg" width="40" height="12" viewBox="0 0 40 12">
 <rect x="0" y="4" width="8" height="4" rx="1" fill="#6b3f1d"/>
 <rect x="8" y="1" width="3" height="10" fill="#c9a227"/>
 <path d="M11 3.5 L36 3.5 L40 6 L36 8.5 L11 8.5 Z" fill="#d9dde3" stroke="#8a9099" stroke-width="0.8"/>
</svg>
""",
    "staff": """<svg xmlns="http://www.w3.org/2000/svg" width="40" height="12" viewBox="0 0 40 12">
 <rect x="0" y="4.5" width="32" height="3" rx="1.5" fill="#7b5428"/>
 <circle cx="35" cy="6" r="5" fill="#7fd3f0" stroke="#2f86a8" stroke-width="1"/>
</svg>
""",
}

SHADOW = """<svg xmlns="http://www.w3.org/2000/svg" width="56" height="14" viewBox="0 0 56 14">
 <ellipse cx="28" cy="7" rx="27" ry="6" fill="#000000" fill-opacity="0.25"/>
</svg>
"""

# Every clip drives every channel, so that no pose of one state lingers into the next.
HERO_CHANNELS = [("Figure", "scale.x"), ("Figure/Body", "position.x"),
                 ("Figure/Body", "position.y"), ("Figure/Body", "rotation.z"),
                 ("Figure/Body/Front", "active"), ("Figure/Body/Back", "active"),
                 ("Figure/Body/Weapon", "rotation.z")]


def hero_clip(state):
    flip = -1 if state in ("WalkLeft", "BackWalkLeft") else 1
    back = state.startswith("Back")
    keys = {
        ("Figure", "scale.x"): [[0, flip]],
        ("Figure/Body", "position.x"): [[0, 0]],
        ("Figure/Body", "position.y"): [[0, 0]],
        ("Figure/Body", "rotation.z"): [[0, 0]],
        ("Figure/Body/Front", "active"): [[0, 0 if back else 1]],
        ("Figure/Body/Back", "active"): [[0, 1 if back else 0]],
        ("Figure/Body/Weapon", "rotation.z"): [[0, 0]],
    }
    if state == "Stand":
        keys[("Figure/Body", "position.y")] = [[0, 0], [0.5, 2], [1, 0]]
    elif state == "Idle":
        keys[("Figure/Body", "rotation.z")] = [[0, 0], [0.25, 6], [0.75, -6], [1, 0]]
        keys[("Figure/Body/Weapon", "rotation.z")] = [[0, 0], [0.5, 20], [1, 0]]
    elif state == "Attack":
        keys[("Figure/Body", "position.x")] = [[0, 0], [0.3, 14], [0.6, 0], [1, 0]]
        keys[("Figure/Body/Weapon", "rotation.z")] = [[0, 0], [0.25, 70], [0.45, -40], [1, 0]]
    elif state == "Hurt":
        keys[("Figure/Body", "position.x")] = [[0, 0], [0.2, -8], [1, 0]]
        keys[("Figure/Body", "rotation.z")] = [[0, 0], [0.2, 14], [1, 0]]
    elif state == "Dead":
        keys[("Figure/Body", "rotation.z")] = [[0, 0], [0.6, 90], [1, 90]]
        keys[("Figure/Body", "position.y")] = [[0, 0], [0.6, -28], [1, -28]]
    else:  # the four walks
        keys[("Figure/Body", "position.y")] = [[0, 0], [0.25, 4], [0.5, 0], [0.75, 4], [1, 0]]
        keys[("Figure/Body", "rotation.z")] = [[0, 0], [0.25, 4], [0.75, -4], [1, 0]]
    return {"length": 1, "frameRate": 60, "loop": state != "Dead",
            "curves": [{"path": path, "property": prop, "keys": keys[(path, prop)]}
                       for path, prop in HERO_CHANNELS]}


def make_hero(hero_id, look):
    name = f"hero{hero_id}"
    folder = os.path.join(BUNDLES, "Hero", name)
    write(os.path.join(folder, f"{name}_front.svg"), hero_front(look))
    write(os.path.join(folder, f"{name}_back.svg"), hero_back(look))
    write(os.path.join(folder, f"{name}_weapon.svg"), WEAPONS[look["weapon"]])
    write(os.path.join(folder, f"{name}_shadow.svg"), SHADOW)
    for state in HERO_STATES:
        write_json(os.path.join(folder, f"Animation_{state}_Hero{hero_id}.clip.json"),
                   hero_clip(state))
    write_json(os.path.join(folder, f"{name}.controller.json"), {
        "default": "stand",
        "states": [{"name": state_name(s), "clip": f"Animation_{s}_Hero{hero_id}"}
                   for s in HERO_STATES]})
    write_json(os.path.join(folder, f"{name}.template.json"), {
        "name": name,
        "rect": rect((72, 88), pivot=(0.5, 0)),
        "components": [{"type": "Animator", "controllerName": name}],
        "children": [
            {"name": "Shadow", "rect": rect((56, 14), (0, -40)),
             "components": [image(f"{name}_shadow")]},
            {"name": "Figure", "rect": rect((72, 88)),
             "children": [{"name": "Body", "rect": rect((72, 88)), "children": [
                 {"name": "Weapon", "rect": rect((40, 12), (24, -10), pivot=(0.1, 0.5)),
                  "components": [image(f"{name}_weapon")]},
                 {"name": "Front", "rect": rect((72, 88)),
                  "components": [image(f"{name}_front", raycastTarget=True)]},
                 {"name": "Back", "active": False, "rect": rect((72, 88)),
                  "components": [image(f"{name}_back", raycastTarget=True)]},
             ]}]},
        ]})


# --- The fight bundle: the monster and the effects ---------------------------------------------

MONSTER = """<svg xmlns="http://www.w3.org/2000/svg" width="110" height="90" viewBox="0 0 110 90">
 <ellipse cx="55" cy="84" rx="44" ry="6" fill="#000000" fill-opacity="0.25"/>
 <rect x="24" y="66" width="12" height="18" rx="4" fill="#5a3b57"/>
 <rect x="74" y="66" width="12" height="18" rx="4" fill="#5a3b57"/>
 <path d="M8 60 Q10 18 55 16 Q100 18 102 60 Q100 76 55 78 Q10 76 8 60 Z" fill="#8b5e9e"/>
 <path d="M30 20 L36 4 L44 18 Z" fill="#6d4680"/>
 <path d="M66 18 L74 4 L80 20 Z" fill="#6d4680"/>
 <circle cx="38" cy="42" r="9" fill="#ffffff"/>
 <circle cx="72" cy="42" r="9" fill="#ffffff"/>
 <circle cx="36" cy="44" r="4" fill="#1d1020"/>
 <circle cx="70" cy="44" r="4" fill="#1d1020"/>
 <path d="M36 62 Q55 52 74 62" stroke="#3a1f3f" stroke-width="3" fill="none"/>
 <path d="M40 60 L44 68 L48 59 Z" fill="#fff6e0"/>
 <path d="M62 59 L66 68 L70 60 Z" fill="#fff6e0"/>
</svg>
"""

MONSTER_CHANNELS = [("Body", "position.x"), ("Body", "position.y"), ("Body", "scale.y"),
                    ("Body", "rotation.z")]


def monster_clip(state):
    keys = {channel: [[0, 1 if channel[1] == "scale.y" else 0]] for channel in MONSTER_CHANNELS}
    if state == "Stand":
        keys[("Body", "scale.y")] = [[0, 1], [0.5, 0.94], [1, 1]]
    elif state == "Attack":
        keys[("Body", "position.x")] = [[0, 0], [0.3, -30], [0.6, 0], [1, 0]]
        keys[("Body", "scale.y")] = [[0, 1], [0.2, 0.85], [0.4, 1.08], [1, 1]]
    elif state == "Hurt":
        keys[("Body", "position.x")] = [[0, 0], [0.15, 10], [0.3, -6], [0.5, 0], [1, 0]]
        keys[("Body", "rotation.z")] = [[0, 0], [0.15, -10], [0.6, 0], [1, 0]]
    elif state == "Dead":
        keys[("Body", "scale.y")] = [[0, 1], [0.6, 0.3], [1, 0.3]]
        keys[("Body", "position.y")] = [[0, 0], [0.6, -30], [1, -30]]
    return {"length": 1, "frameRate": 60, "loop": state != "Dead",
            "curves": [{"path": path, "property": prop, "keys": keys[(path, prop)]}
                       for path, prop in MONSTER_CHANNELS]}


SKILL_COLOURS = {1: ("#ffd23f", "#ff8c1a"), 2: ("#7fe3ff", "#2f86d6"),
                 3: ("#9dff7a", "#2f9e44"), 4: ("#ff9ad5", "#c2255c")}


def skill_art(fill, edge):
    points = []
    import math
    for i in range(16):
        radius = 54 if i % 2 == 0 else 22
        angle = math.pi * i / 8
        points.append(f"{55 + radius * math.sin(angle):.1f},{55 - radius * math.cos(angle):.1f}")
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">
 <circle cx="55" cy="55" r="30" fill="{fill}" fill-opacity="0.35"/>
 <polygon points="{' '.join(points)}" fill="{fill}" stroke="{edge}" stroke-width="3"/>
 <circle cx="55" cy="55" r="12" fill="#ffffff" fill-opacity="0.85"/>
</svg>
"""


def make_fight():
    folder = os.path.join(BUNDLES, "Module", "manapoolfight")
    write(os.path.join(folder, "monster1_body.svg"), MONSTER)
    for state in MONSTER_STATES:
        write_json(os.path.join(folder, f"Animation_{state}_Monster1.clip.json"),
                   monster_clip(state))
    write_json(os.path.join(folder, "monster1.controller.json"), {
        "default": "stand",
        "states": [{"name": state_name(s), "clip": f"Animation_{s}_Monster1"}
                   for s in MONSTER_STATES]})
    write_json(os.path.join(folder, "monster1.template.json"), {
        "name": "monster1",
        "rect": rect((110, 90), pivot=(0.5, 0)),
        "components": [{"type": "Animator", "controllerName": "monster1"}],
        "children": [{"name": "Body", "rect": rect((110, 90)),
                      "components": [image("monster1_body", raycastTarget=True)]}]})
    for n, (fill, edge) in SKILL_COLOURS.items():
        name = f"hero_skill_{n}"
        write(os.path.join(folder, f"{name}_art.svg"), skill_art(fill, edge))
        write_json(os.path.join(folder, f"animation_hero_skill_{n}.clip.json"), {
            "length": 0.6, "frameRate": 60, "loop": False,
            "curves": [
                {"path": "", "property": "position.y", "keys": [[0, 44]]},
                {"path": "", "property": "scale.x", "keys": [[0, 0.2], [0.35, 1.3], [0.6, 1]]},
                {"path": "", "property": "scale.y", "keys": [[0, 0.2], [0.35, 1.3], [0.6, 1]]},
                {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.6, 90]]}]})
        write_json(os.path.join(folder, f"{name}.controller.json"), {
            "default": "show", "states": [{"name": "show", "clip": f"animation_hero_skill_{n}"}]})
        write_json(os.path.join(folder, f"{name}.template.json"), {
            "name": name, "rect": rect((110, 110)),
            "components": [image(f"{name}_art"), {"type": "Animator", "controllerName": name}]})
    write_json(os.path.join(folder, "BloodChangeAnimation.clip.json"), {
        "length": 0.8, "frameRate": 60, "loop": False,
        "curves": [
            {"path": "", "property": "position.y", "keys": [[0, 112], [0.8, 150]]},
            {"path": "", "property": "scale.x", "keys": [[0, 0.6], [0.2, 1.2], [0.4, 1]]},
            {"path": "", "property": "scale.y", "keys": [[0, 0.6], [0.2, 1.2], [0.4, 1]]}]})
    write_json(os.path.join(folder, "ZereZaviChangeBloodAn.controller.json"), {
        "default": "show", "states": [{"name": "show", "clip": "BloodChangeAnimation"}]})
    write_json(os.path.join(folder, "ZereZaviChangeBloodAn.template.json"), {
        "name": "ZereZaviChangeBloodAn", "rect": rect((160, 40)),
        "components": [{"type": "Animator", "controllerName": "ZereZaviChangeBloodAn"}],
        "children": [{"name": "NumT", "rect": rect((0, 0), anchors=STRETCH),
                      "components": [{"type": "Text", "fontSize": 30, "alignment": 4,
                                      "raycastTarget": False}]}]})


# --- The main-scene bundle: farm view, hero view, blood bar -----------------------------------

FARM = """<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1000" viewBox="0 0 2000 1000">
 <rect width="2000" height="1000" fill="#8cc56a"/>
 <path d="M0 520 Q500 470 1000 520 T2000 500 L2000 560 Q1500 600 1000 570 T0 580 Z" fill="#d8b67a"/>
 <path d="M960 0 Q1000 300 990 520 L1050 520 Q1060 300 1020 0 Z" fill="#d8b67a"/>
 <g fill="#7a4e2d" stroke="#5c3a21" stroke-width="6">
  <rect x="220" y="140" width="220" height="150" rx="12"/>
  <rect x="480" y="140" width="220" height="150" rx="12"/>
  <rect x="220" y="320" width="220" height="150" rx="12"/>
  <rect x="480" y="320" width="220" height="150" rx="12"/>
  <rect x="1300" y="640" width="220" height="150" rx="12"/>
  <rect x="1560" y="640" width="220" height="150" rx="12"/>
 </g>
 <g stroke="#5c3a21" stroke-width="4">
  <path d="M240 180 H420 M240 215 H420 M240 250 H420 M500 180 H680 M500 215 H680 M500 250 H680"/>
  <path d="M240 360 H420 M240 395 H420 M240 430 H420 M500 360 H680 M500 395 H680 M500 430 H680"/>
  <path d="M1320 680 H1500 M1320 715 H1500 M1320 750 H1500 M1580 680 H1760 M1580 715 H1760 M1580 750 H1760"/>
 </g>
 <g fill="#4f9a3a">
  <circle cx="260" cy="200" r="14"/><circle cx="320" cy="200" r="14"/><circle cx="380" cy="200" r="14"/>
  <circle cx="520" cy="380" r="14"/><circle cx="580" cy="380" r="14"/><circle cx="640" cy="380" r="14"/>
  <circle cx="1340" cy="700" r="14"/><circle cx="1400" cy="700" r="14"/><circle cx="1460" cy="700" r="14"/>
 </g>
 <g>
  <rect x="1320" y="120" width="300" height="220" fill="#c0392b" stroke="#7b241c" stroke-width="8"/>
  <path d="M1300 130 L1470 20 L1640 130 Z" fill="#922b21"/>
  <rect x="1430" y="230" width="80" height="110" fill="#f5e6c8"/>
  <path d="M1430 230 L1510 340 M1510 230 L1430 340" stroke="#c0392b" stroke-width="8"/>
 </g>
 <ellipse cx="420" cy="780" rx="230" ry="120" fill="#5dade2" stroke="#2e86c1" stroke-width="10"/>
 <ellipse cx="360" cy="760" rx="40" ry="12" fill="#d6eaf8"/>
 <g fill="#2e7d32">
  <circle cx="80" cy="80" r="60"/><circle cx="1880" cy="100" r="70"/><circle cx="1800" cy="300" r="55"/>
  <circle cx="900" cy="850" r="65"/><circle cx="1150" cy="880" r="50"/><circle cx="120" cy="920" r="60"/>
 </g>
 <g fill="#6d4c2f">
  <rect x="70" y="130" width="20" height="30"/><rect x="1870" y="160" width="20" height="30"/>
  <rect x="890" y="905" width="20" height="30"/>
 </g>
 <path d="M760 120 H900 M760 160 H900 M780 100 V180 M830 100 V180 M880 100 V180" stroke="#a0522d" stroke-width="8"/>
</svg>
"""

ARENA = """<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">
 <rect width="1280" height="720" fill="#9fd17f"/>
 <rect width="1280" height="120" fill="#bfe3f2"/>
 <path d="M0 120 Q160 60 320 120 T640 120 T960 120 T1280 120 Z" fill="#6fae5a"/>
 <ellipse cx="640" cy="430" rx="600" ry="250" fill="#b9dc95"/>
 <g fill="#8c8c7a"><ellipse cx="180" cy="620" rx="40" ry="18"/><ellipse cx="1120" cy="240" rx="34" ry="14"/>
 <ellipse cx="980" cy="640" rx="26" ry="12"/></g>
 <g fill="#e9f5a8"><circle cx="300" cy="300" r="5"/><circle cx="880" cy="520" r="5"/><circle cx="520" cy="620" r="5"/>
 <circle cx="1040" cy="380" r="5"/><circle cx="220" cy="420" r="5"/></g>
</svg>
"""


def make_main_scene():
    folder = os.path.join(BUNDLES, "Module", "manapoolmainscene")
    write(os.path.join(folder, "farm_bg.svg"), FARM)
    write(os.path.join(folder, "hero_view_bg.svg"), ARENA)
    write_json(os.path.join(folder, "MainSceneView.template.json"), {
        "name": "MainSceneView", "rect": rect((0, 0), anchors=STRETCH),
        "components": [{"type": "ScrollView"}],
        "children": [{"name": "BG", "rect": rect((2000, 1000)),
                      "components": [image("farm_bg", raycastTarget=True),
                                     {"type": "MainSceneViewBGController"}]}]})
    write_json(os.path.join(folder, "ZereZaviMainView.template.json"), {
        "name": "ZereZaviMainView", "rect": rect((0, 0), anchors=STRETCH),
        "components": [{"type": "ZereZaviMainViewController"},
                       {"type": "ZereZaviMainViewHeroCanvasController"}],
        "children": [{"name": "BG", "rect": rect((0, 0), anchors=STRETCH),
                      "components": [image("hero_view_bg")],
                      "children": [{"name": "BG", "rect": rect((0, 0), anchors=STRETCH),
                                    "children": [{"name": "Content",
                                                  "rect": rect((0, 0), anchors=STRETCH),
                                                  "children": [{"name": "HeroCanvas",
                                                                "rect": rect((1300, 640))}]}]}]}]})
    write_json(os.path.join(folder, "MainViewHeroBloodBar.template.json"), {
        "name": "MainViewHeroBloodBar", "rect": rect((84, 16), pivot=(0.5, 0)),
        "components": [image(colour=[0.16, 0.1, 0.08, 0.85])],
        "children": [
            {"name": "MaskProgress", "rect": rect((80, 12)),
             "components": [image(colour=[0.86, 0.2, 0.16, 1])]},
            {"name": "TextTili", "rect": rect((0, 0), anchors=STRETCH),
             "components": [{"type": "Text", "fontSize": 12, "alignment": 4,
                             "color": [1, 1, 1, 1], "raycastTarget": False}]}]})


if __name__ == "__main__":
    for hero_id, look in HERO_LOOKS.items():
        make_hero(hero_id, look)
    make_fight()
    make_main_scene()
