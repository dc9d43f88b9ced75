#!/usr/bin/env python3
"""Writes the battle's content: the looks of the floor and effect prefabs, the score popup and the level list
(python3 tools/make_battle_content.py), then check it with `volkaran --check-content`. The battle scene,
content/scenes/level.json, is edited as it stands: it has grown past what a generator would keep in step.
A floor's strength lives in its prefab alone: this script keeps it as the prefab holds it, and a new floor
gets none, so the content check names the value to fill in. Weapon and projectile prefabs are not written
here: each is its kind's only definition, edited as it stands (a new kind starts as a copy of one)."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RES = os.path.join(ROOT, "resources")

# ---------------------------------------------------------------------------------------------- tables

# Body colour, outline colour and window style of each floor type.
FLOOR_LOOK = [
    ("#A0703C", "#5A3A18", "square"),   # 0 timber
    ("#B9B9B0", "#6B6B63", "arch"),     # 1 stone
    ("#B5523B", "#6A2717", "slit"),     # 2 brick
    ("#D9BE7C", "#8C7236", "square"),   # 3 sandstone
    ("#4FA36B", "#23583A", "arch"),     # 4 jade
    ("#5D86C4", "#2A4675", "slit"),     # 5 steel
    ("#8E5CC2", "#4B2A72", "square"),   # 6 amethyst
    ("#5B5F66", "#2A2D31", "arch"),     # 7 iron
    ("#E3B531", "#8A6508", "slit"),     # 8 gold
    ("#2D2438", "#B04BE0", "square"),   # 9 obsidian
]

# Hit effects: resource, colour, sound played by Mermi_patlama, seconds shown.
HIT_EFFECTS = [
    ("dusman/patlama/mermi0_patlama", "#FFD27A", "vurus0", 0.35),
    ("dusman/patlama/alevtopu_patlama", "#FF6A2A", "alev_vurus", 0.5),
    ("dusman/patlama/bumerangmermi", "#F0A040", "bumerang_vurus", 0.4),
    ("dusman/patlama/buyuktopmermi", "#8C8C8C", "buyuktop_vurus", 0.5),
    ("dusman/patlama/mermi_buz_patlama", "#C8F0FF", "buz_vurus", 0.45),
    ("dusman/patlama/mermi4_electric", "#FFF35A", "elektrik_vurus", 0.4),
    ("dusman/patlama/lasermermi", "#FF3A4A", "lazer_vurus", 0.35),
    ("dusman/patlama/mermi_mavi_top_patlama", "#5A9BFF", "mavitop_vurus", 0.5),
    ("dusman/patlama/mormermi", "#C07BFF", "mor_vurus", 0.4),
    ("dusman/patlama/roket_patlama", "#FF8A2A", "roket_vurus", 0.6),
    ("dusman/patlama/testeremermi", "#E0E4EA", "testere_vurus", 0.35),
    ("dusman/patlama/yesilmermi", "#9BFF5A", "yesil_vurus", 0.4),
]

# Anchor layout of both towers (world units): x of the towers, y of slot 0 and the storey height.
PLAYER_X, ENEMY_X = -5.6, 5.6
GROUND_Y, STOREY = -3.55, 1.22
FLOOR_W, FLOOR_H = 2.0, 1.2

# ---------------------------------------------------------------------------------------------- helpers


def kept_values(path, component):
    """The fields of the `component` entry of the prefab at `path` as the file holds them: the kind's values
    live there and nowhere else. Nothing for a prefab not written yet."""
    try:
        with open(os.path.join(ROOT, path)) as f:
            document = json.load(f)
    except (OSError, ValueError):
        return {}
    for entry in document.get("components", []):
        if entry.get("type") == component:
            return {k: v for k, v in entry.items() if k != "type"}
    return {}


def write(path, document):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def sprite(shape, color, size=None, order=0, layer="Default", outline=None, width=0.0, radius=None, points=None,
           enabled=True):
    c = {"type": "SpriteRenderer", "shape": shape, "color": color, "sortingLayer": layer, "sortingOrder": order}
    if size is not None:
        c["size"] = size
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    if radius is not None:
        c["radius"] = radius
    if points is not None:
        c["points"] = points
    if not enabled:
        c["enabled"] = False
    return c


def node(name, components=None, children=None, pos=None, rot=None, scale=None, tag=None, layer=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def star_points(outer, inner, count, turn=0.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / count + turn
        pts.append([round(r * math.cos(a), 3), round(r * math.sin(a), 3)])
    return pts


def anim(clips):
    return {"type": "Animator", "clips": clips}

# ---------------------------------------------------------------------------------------------- floors


def windows(style, color, mirror):
    out = []
    xs = [-0.55, 0.0, 0.55]
    for i, x in enumerate(xs):
        if style == "square":
            comp = sprite("rect", color, [0.32, 0.32], 3)
        elif style == "arch":
            comp = sprite("roundrect", color, [0.28, 0.42], 3, radius=0.13)
        else:
            comp = sprite("rect", color, [0.12, 0.5], 3)
        out.append(node("pencere%d" % i, [comp], pos=[x * mirror, 0.0, 0]))
    return out


def floor_body(kind, enemy):
    body, outline, style = FLOOR_LOOK[kind]
    mirror = -1 if enemy else 1
    parts = [
        node("duvar", [sprite("roundrect", body, [FLOOR_W - 0.1, FLOOR_H - 0.08], 1, outline=outline, width=0.07,
                               radius=0.08)]),
        node("kusak", [sprite("rect", outline, [FLOOR_W - 0.1, 0.1], 2)], pos=[0, FLOOR_H / 2 - 0.14, 0]),
    ]
    # Dark floors get lit windows so the pattern still reads.
    window = {7: "#F5D76E", 9: "#D27BFF"}.get(kind, "#2A2118")
    parts += windows(style, window, mirror)
    # A rank bar whose length grows with the type, so stronger floors read as stronger.
    length = 0.12 + 0.13 * kind
    parts.append(node("rutbe", [sprite("rect", "#FFF4C2", [length, 0.08], 4)],
                      pos=[(-0.82 + length / 2) * mirror, -FLOOR_H / 2 + 0.14, 0]))
    flag = "#D8342C" if enemy else "#2F6FE0"
    parts.append(node("bayrak", [sprite("polygon", flag, None, 4, points=[[0, 0], [0.22 * mirror, -0.12], [0, -0.24]])],
                      pos=[(FLOOR_W / 2 - 0.12) * mirror, FLOOR_H / 2 - 0.2, 0]))
    return node("govde", None, parts)


def damaged_look():
    crack = sprite("line", "#1A1208", None, 6, points=[[-0.7, 0.45], [-0.4, 0.1], [-0.55, -0.15], [0.05, -0.1],
                                                        [0.3, 0.2], [0.2, -0.45]])
    crack["lineWidth"] = 0.07
    return [node("catlak", [crack]),
            node("is", [sprite("roundrect", [0.1, 0.06, 0.02, 0.4], [FLOOR_W - 0.1, FLOOR_H - 0.08], 5, radius=0.08)])]


def player_floor(kind, path):
    return node("kat%d" % kind, [
        {"type": "kat_deneme", **kept_values(path, "kat_deneme")},
        {"type": "BoxCollider2D", "size": [FLOOR_W, FLOOR_H]},
    ], [
        node("silah_yeri", pos=[0.62, 0.05, 0]),
        node("ana_aktif_bg", [sprite("roundrect", [1, 0.92, 0.25, 0.22], [FLOOR_W + 0.16, FLOOR_H + 0.12], 8,
                                     outline="#FFE23A", width=0.09, radius=0.12, enabled=False)]),
        floor_body(kind, False),
        node("hasar", None, damaged_look(), active=False),
    ], tag="Ben")


def enemy_floor(kind, path):
    marker = node("hedef_isareti", [
        sprite("circle", [1, 0.15, 0.15, 0], [0.6, 0.6], 9, outline=[1, 0.1, 0.1, 0], width=0.08, radius=0.3),
        anim([{"name": "isaret", "trigger": "basla", "kind": "flash", "duration": 0.9, "color": "#FF2626D9"}]),
    ], pos=[0, 0, 0])
    return node("dusman_kat%d" % kind, [
        {"type": "dusman_kat_deneme", **kept_values(path, "dusman_kat_deneme")},
        {"type": "BoxCollider2D", "size": [FLOOR_W, FLOOR_H]},
    ], [
        node("silah_yeri", pos=[-0.62, 0.05, 0]),
        marker,
        node("hasar", None, damaged_look(), active=False),
        floor_body(kind, True),
    ], tag="Dusman")

# ---------------------------------------------------------------------------------------------- effects


def audio_source(sound=None):
    """An audio source, carrying the clip of `sound` once the sound content provides it."""
    c = {"type": "AudioSource"}
    if sound and os.path.exists(os.path.join(RES, "sounds", sound + ".json")):
        c["clip"] = "sounds/" + sound
    return c



def burst(name, color, seconds, size, sound=None):
    comps = [{"type": "KendiniYoket", "Saniye": seconds}]
    if sound:
        comps += [{"type": "Mermi_patlama", "patlama": sound}, audio_source(sound)]
    comps.append(sprite("polygon", color, None, 30, layer="Effects", points=star_points(size, size * 0.45, 7),
                        outline="#FFFFFF", width=0.04))
    return node(name, comps, layer="IgnoreRaycast")


def effects():
    for resource, color, sound, seconds in HIT_EFFECTS:
        write("resources/%s.json" % resource, burst(os.path.basename(resource), color, seconds, 0.32, sound))
    write("resources/efekler/katpatlama.json", node("katpatlama", [
        {"type": "KendiniYoket", "Saniye": 0.9}, {"type": "Mermi_patlama", "patlama": "kat_patlama"},
        audio_source("kat_patlama")], [
        node("duman", [sprite("circle", [0.25, 0.22, 0.2, 0.75], [2.0, 2.0], 30, layer="Effects", radius=1.0)]),
        node("alev", [sprite("polygon", "#FF7A22", None, 31, layer="Effects", points=star_points(1.1, 0.5, 9))]),
        node("cekirdek", [sprite("polygon", "#FFE35A", None, 32, layer="Effects", points=star_points(0.6, 0.3, 7, 0.3))]),
    ], layer="IgnoreRaycast"))
    write("resources/dusman/patlama/topagzi.json", node("topagzi", [{"type": "KendiniYoket", "Saniye": 0.2}], [
        node("alev", [sprite("polygon", "#FFB23A", None, 32, layer="Effects", points=[[0, 0.12], [0.4, 0], [0, -0.12]])])],
        layer="IgnoreRaycast"))
    write("resources/dusman/patlama/topagzi_gri.json", node("topagzi_gri", [{"type": "KendiniYoket", "Saniye": 0.25}], [
        node("duman", [sprite("ellipse", [0.75, 0.75, 0.78, 0.85], [0.5, 0.28], 32, layer="Effects")], pos=[0.25, 0, 0])],
        layer="IgnoreRaycast"))
    write("resources/kulepuan.json", node("kulepuan", [
        {"type": "KulePuan", "spead": 1},
        {"type": "TextMesh", "text": "0", "fontSize": 0.55, "color": "#FFE35A", "outlineColor": "#5A3A00",
         "outlineWidth": 0.04, "bold": True, "sortingLayer": "Effects", "sortingOrder": 40},
    ], layer="IgnoreRaycast"))

# ---------------------------------------------------------------------------------------------- levels


# Bands of the level list: (last level, floors, tier at the band's start, tier at its end). A tier is
# a floor type (0..9) with the weapon id that goes with it; fractions mix the two nearest tiers.
LEVEL_BANDS = [(8, 1, 0.0, 2.4), (20, 2, 0.4, 3.2), (35, 3, 1.4, 4.6), (52, 4, 2.6, 6.0), (72, 5, 3.8, 7.4),
               (120, 6, 4.8, 9.0)]


def levels():
    """Level n's enemy tower: floors join in bands, and within a band the floors' tier rises steadily;
    a band starts a little below where the last one ended, as its extra floor makes up for it. The
    first-run tower (two timber floors with basic guns) wins the first levels; later ones need the
    shop's floors, upgrades and weapons."""
    out = []
    first = 1
    for last, floors, start, end in LEVEL_BANDS:
        for n in range(first, last + 1):
            f = (n - first) / max(1, last - first)
            tier = start + (end - start) * f
            types, guns = [], []
            for k in range(floors):
                # The fractional part decides how many floors take the next tier up, lower floors first.
                t = min(9, int(tier) + (1 if k < round((tier - int(tier)) * floors) else 0))
                g = min(14, int(round(t * 14 / 9.0 - (0.5 if k % 2 else 0))))
                types.append(t)
                guns.append(g)
            out.append({"LevelNo": n, "KatSayisi": floors - 1, "Katlar": types + [-1] * (6 - floors),
                        "Silahlar": guns + [-1] * (6 - floors)})
        first = last + 1
    write("resources/json/LevelsData.json", {"Levels": out})


# ---------------------------------------------------------------------------------------------- main


def main():
    def keep(path, make):
        write(path, make(path))

    for k in range(10):
        keep("resources/katlar/kat%d.json" % k, lambda path: player_floor(k, path))
        keep("resources/dusman/katlar/dusman_kat%d.json" % k, lambda path: enemy_floor(k, path))
    effects()
    levels()


if __name__ == "__main__":
    main()
