#!/usr/bin/env python3
"""Writes the battle's content: the looks of the floor and effect prefabs, the score popup, the level list
and the battle scene (python3 tools/make_battle_content.py), then check it with `volkaran --check-content`.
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


# ---------------------------------------------------------------------------------------------- scene


def ui_rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def ui_text(text, size, color="#FFFFFF", align="MiddleCenter", bold=True, outline="#1B1B1B"):
    return {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "outlineColor": outline, "outlineWidth": 2, "wrap": False}


def ui_image(color, shape="roundrect", radius=18, outline=None, width=0, raycast=True):
    c = {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius, "raycastTarget": raycast}
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    return c


def button(name, label, pos, size, target, component, method, color="#3C8DDB", anchor=(0.5, 0.5), argument=None):
    call = {"target": target, "component": component, "method": method}
    if argument is not None:
        call["argument"] = argument
    return node(name, [ui_rect(anchor, pos, size), ui_image(color, outline="#FFFFFF", width=4),
                       {"type": "Button", "onClick": [call]}],
                [node("yazi", [ui_rect((0.5, 0.5), (0, 0), size), ui_text(label, 40)])])


def panel(name, title, title_color, children, size=(900, 720)):
    return node(name, [ui_rect((0.5, 0.5), (0, 0), size), ui_image([0.09, 0.11, 0.17, 0.98], outline="#E8C15A", width=6)],
                [node("baslik", [ui_rect((0.5, 0), (0, 80), (800, 110)), ui_text(title, 72, title_color)])] + children,
                active=False)


def result_buttons(next_button):
    gm = "GameMenager"
    items = []
    if next_button:
        items.append(button("ileri", "Next level", (0, 90), (520, 110), gm, "GameMenager", "NextLevel", "#2EAD5B"))
    items += [
        button("tekrar", "Replay", (-210, 230), (380, 96), gm, "GameMenager", "ReplayLevel"),
        button("leveller", "Levels", (210, 230), (380, 96), gm, "GameMenager", "SelectLevel"),
        button("magaza", "Shop", (-210, 345), (380, 96), gm, "GameManagerButons", "GotoShop", "#B07A2A"),
        button("ev", "Home", (210, 345), (380, 96), gm, "GameManagerButons", "GotoHome", "#7A5AB0"),
    ]
    return items


def stars():
    out = []
    for i, x in enumerate((-170, 0, 170)):
        y = -120 if i == 1 else -90
        out.append(node("star%d" % (i + 1), [ui_rect((0.5, 0.5), (x, y), (150, 150)),
                                             ui_image("#FFD23A", shape="circle", outline="#A8700A", width=6)],
                        [node("yildiz", [ui_rect((0.5, 0.5), (0, 0), (90, 90)),
                                          ui_image("#FFF3B0", shape="circle", raycast=False)])]))
    return out


def bonus_button(name, label, x, color):
    return node(name, [ui_rect((0.5, 1), (x, -90), (150, 150)), ui_image(color, outline="#FFFFFF", width=4)], [
        node("secim", [ui_rect((0.5, 0.5), (0, 0), (170, 170)),
                       ui_image([1, 0.9, 0.2, 0.0], outline="#FFE23A", width=8, raycast=False)], active=False),
        node("ad", [ui_rect((0.5, 0.5), (0, -18), (150, 50)), ui_text(label, 26)]),
        node("sayac", [ui_rect((0.5, 0.5), (0, 0), (150, 150)),
                       {"type": "Image", "color": [0, 0, 0, 0.55], "shape": "roundrect", "cornerRadius": 18,
                        "fillMethod": "Radial360", "fillAmount": 1, "fillOrigin": 2, "raycastTarget": False}],
             active=False),
        node("stok", [ui_rect((1, 0), (-22, 24), (60, 44)), ui_text("3", 32, "#FFE35A")]),
    ])


def background(name, sky, far, near, ground, sun, active=True):
    hills_far = [[-9.5, -2.2], [-6, 0.4], [-2.5, -1.2], [1, 0.8], [4.5, -0.9], [9.5, 0.6], [9.5, -3.5], [-9.5, -3.5]]
    hills_near = [[-9.5, -3.0], [-5, -1.4], [-1, -2.6], [3, -1.2], [9.5, -2.4], [9.5, -4.2], [-9.5, -4.2]]
    return node(name, None, [
        node("gokyuzu", [sprite("rect", sky, [19, 11], -100, "Background")]),
        node("gunes", [sprite("circle", sun, [1.6, 1.6], -99, "Background", radius=0.8)], pos=[3.2, 2.9, 0]),
        node("uzak_tepe", [sprite("polygon", far, None, -98, "Background", points=hills_far)]),
        node("yakin_tepe", [sprite("polygon", near, None, -97, "Background", points=hills_near)]),
        node("zemin", [sprite("rect", ground, [19, 1.6], -96, "Background")], pos=[0, -4.45, 0]),
    ], active=active)


def hand(name, pos, active=False):
    return node(name, [anim([{"name": "isaret", "trigger": "basla", "kind": "slide", "offset": [0, -0.35, 0],
                              "duration": 0.6, "returns": True, "loop": True}])], [
        node("el", [sprite("roundrect", "#FFD9B0", [0.36, 0.62], 60, "Foreground", outline="#8A5A30", width=0.04,
                           radius=0.15)], pos=[0, 0.35, 0]),
        node("parmak", [sprite("roundrect", "#FFD9B0", [0.16, 0.42], 61, "Foreground", outline="#8A5A30", width=0.04,
                               radius=0.07)], pos=[0, -0.12, 0]),
    ], pos=pos, active=active)


def strength_bar(name, x, color):
    # The fill hangs below the mask's local y; the plinth in front hides what falls below the bar.
    return node(name, None, [
        node("cerceve", [sprite("roundrect", [0, 0, 0, 0.45], [0.42, 1.9], 49, "Foreground", outline="#F2E6C8",
                                width=0.05, radius=0.06)], pos=[0, -0.375, 0]),
        node("maske", None, [node("dolgu", [sprite("rect", color, [0.32, 1.75], 50, "Foreground")], pos=[0, -0.875, 0])],
             pos=[0, 0.5, 0]),
        node("kaide", [sprite("rect", "#5E4A35", [0.6, 1.85], 52, "Foreground", outline="#2E2217", width=0.05)],
             pos=[0, -2.2, 0]),
    ], pos=[x, 0.6, 0], scale=[1.6, 1.6])


# Result sounds of the battle, wired once the sound content provides them.
RESULT_SOUNDS = {"winSound": "sounds/kazandin", "louseSound": "sounds/kaybettin", "star_1_sound": "sounds/yildiz_1",
                 "star_2_sound": "sounds/yildiz_2", "star_3_sound": "sounds/yildiz_3"}


def result_sounds():
    return {field: path for field, path in RESULT_SOUNDS.items()
            if os.path.exists(os.path.join(RES, path + ".json")) or os.path.exists(os.path.join(RES, path + ".wav"))}


def scene():
    anchors_p = [node("A%d" % k, pos=[PLAYER_X, GROUND_Y + STOREY * k, 0]) for k in range(6)]
    anchors_e = [node("D%d" % k, pos=[ENEMY_X, GROUND_Y + STOREY * k, 0]) for k in range(6)]
    gm = node("GameMenager", [
        {"type": "GameMenager",
         "kat_ekleme_noktasi": ["BenKule/A%d" % k for k in range(6)],
         "dusman_kat_ekleme_noktasi": ["DusmanKule/D%d" % k for k in range(6)],
         "bgLer": ["Arkaplan/Gunduz", "Arkaplan/Aksam", "Arkaplan/Gece"],
         "PanelUI": "Canvas/PanelUI",
         "GiftPozisyon": "Canvas/Ust/Para",
         "BombaBaslangicefekNoktasi": "BombaNoktasi",
         "KalkanText": "Canvas/Bonuslar/Kalkan/stok", "IksirText": "Canvas/Bonuslar/Iksir/stok",
         "DondurmaText": "Canvas/Bonuslar/Dondurma/stok", "BombaText": "Canvas/Bonuslar/Bomba/stok",
         "kalkanPanel": "Canvas/Bonuslar/Kalkan", "iksirPanel": "Canvas/Bonuslar/Iksir",
         "dondurmaPanel": "Canvas/Bonuslar/Dondurma", "bombaPanel": "Canvas/Bonuslar/Bomba",
         "korumaTimerEfegiSuresi": 12, "iksirTimerEfegiSuresi": 12, "dondurmaTimerEfegiSuresi": 15,
         "bombaTimerEfegiSuresi": 15, "dondurmaEfegiSuresi": 5,
         "Player_bar_maske": "Barlar/BenBar/maske", "Dusman_bar_maske": "Barlar/DusmanBar/maske",
         "hendBen": "Eller/hendBen", "hendDusman": "Eller/hendDusman", "hendOyunBitti": "Eller/hendOyunBitti",
         "parasay": "Canvas/Ust/Para/sayi", "duration": 0.5},
        {"type": "GameManagerButons",
         "PusePanel": "Canvas/PusePanel", "WinPanel": "Canvas/WinPanel", "LoosePanel": "Canvas/LoosePanel",
         "DevamiGalecek": "Canvas/DevamiGalecek",
         "star1": "Canvas/WinPanel/star1", "star2": "Canvas/WinPanel/star2", "star3": "Canvas/WinPanel/star3",
         "winParaText": "Canvas/WinPanel/para", "looseParaText": "Canvas/LoosePanel/para",
         "devamiGelecekText": "Canvas/DevamiGalecek/yazi", "playNextButton": "Canvas/WinPanel/ileri",
         **result_sounds()},
        {"type": "AudioSource"},
    ])
    sweepers = node("Supurgeler", None, [
        node(name, [{"type": "BoxCollider2D", "isTrigger": True, "size": size}, {"type": "BosMermileriYoket"}],
             pos=pos, layer="IgnoreRaycast")
        for name, pos, size in [("Sol", [-11.5, 0, 0], [2, 20]), ("Sag", [11.5, 0, 0], [2, 20]),
                                ("Ust", [0, 7.5, 0], [25, 2]), ("Alt", [0, -6.5, 0], [25, 2])]
    ])
    win_panel = panel("WinPanel", "You won!", "#FFE35A", stars() + [
        node("para", [ui_rect((0.5, 0.5), (0, -10), (600, 80)), ui_text("0", 56, "#FFE35A")]),
    ] + result_buttons(True), size=(900, 820))
    lose_panel = panel("LoosePanel", "Tower fallen", "#FF7A6A", [
        node("para", [ui_rect((0.5, 0.5), (0, -60), (600, 80)), ui_text("0", 56, "#FFE35A")]),
    ] + result_buttons(False), size=(900, 820))
    pause_panel = panel("PusePanel", "Paused", "#FFFFFF", [
        button("devam", "Continue", (0, -80), (520, 110), "GameMenager", "GameManagerButons", "Play", "#2EAD5B"),
        button("tekrar", "Replay", (0, 60), (520, 100), "GameMenager", "GameManagerButons", "RePlay"),
        button("ev", "Home", (0, 190), (520, 100), "GameMenager", "GameManagerButons", "GotoHome", "#7A5AB0"),
    ], size=(760, 680))
    devami = panel("DevamiGalecek", "More levels coming!", "#FFE35A", [
        node("yazi", [ui_rect((0.5, 0.5), (0, -20), (760, 200)),
                      ui_text("You have won every level.\nNew towers are on their way.", 44, "#FFFFFF")]),
        button("ev", "Home", (0, 230), (520, 110), "GameMenager", "GameManagerButons", "GotoHome", "#7A5AB0"),
    ], size=(900, 700))
    canvas = node("Canvas", [{"type": "Canvas", "sortingOrder": 0}], [
        node("Ust", None, [
            node("Para", [ui_rect((0.5, 0), (0, 70), (300, 90)), ui_image([0, 0, 0, 0.45], outline="#E8C15A", width=4)], [
                node("simge", [ui_rect((0, 0.5), (45, 0), (56, 56)), ui_image("#FFD23A", shape="circle",
                                                                              outline="#A8700A", width=4, raycast=False)]),
                node("sayi", [ui_rect((0.5, 0.5), (30, 0), (200, 80)), ui_text("0", 52, "#FFE35A")]),
            ]),
            button("Duraklat", "II", (-90, 70), (110, 110), "GameMenager", "GameManagerButons", "Pause", "#3A4A66",
                   anchor=(1, 0)),
        ]),
        node("Bonuslar", None, [
            bonus_button("Kalkan", "Shield", -270, "#3A7BD5"), bonus_button("Iksir", "Potion", -90, "#D5453A"),
            bonus_button("Dondurma", "Freeze", 90, "#3AC0D5"), bonus_button("Bomba", "Bomb", 270, "#5A5A5A"),
        ]),
        node("PanelUI", [ui_rect((0.5, 0.5), (0, 0), (10, 10))], active=True),
        pause_panel, win_panel, lose_panel, devami,
    ])
    objects = [
        # A battle opened directly (--level) still has sound; behind the start menu the persistent
        # sound manager is already there and this copy removes itself.
        {"prefab": "menu/SoundManager"},
        node("Main Camera", [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#7EC8F0"}],
             pos=[0, 0, -10], tag="MainCamera"),
        node("Arkaplan", None, [
            background("Gunduz", "#8ED1F5", "#7FB069", "#5E9A4A", "#6B4F32", "#FFE066"),
            background("Aksam", "#F2A86B", "#9C6B8E", "#6E4A6E", "#4A3528", "#FF7A3A"),
            background("Gece", "#1E2A4A", "#2E3F5E", "#223049", "#2A2420", "#E8E8F0"),
        ]),
        node("BenKule", None, anchors_p),
        node("DusmanKule", None, anchors_e),
        node("Barlar", None, [strength_bar("BenBar", -8.3, "#3AD06A"), strength_bar("DusmanBar", 8.3, "#E84A3A")]),
        node("Eller", None, [hand("hendBen", [PLAYER_X, GROUND_Y + 1.3, 0]),
                             hand("hendDusman", [ENEMY_X, GROUND_Y + 1.3, 0]),
                             hand("hendOyunBitti", [6.2, -3.2, 0])]),
        node("BombaNoktasi", pos=[-3.5, 3.5, 0]),
        sweepers,
        gm,
        canvas,
    ]
    write("scenes/level.json", {"name": "level", "objects": objects})

# ---------------------------------------------------------------------------------------------- main


def main():
    def keep(path, make):
        write(path, make(path))

    for k in range(10):
        keep("resources/katlar/kat%d.json" % k, lambda path: player_floor(k, path))
        keep("resources/dusman/katlar/dusman_kat%d.json" % k, lambda path: enemy_floor(k, path))
    effects()
    levels()
    scene()


if __name__ == "__main__":
    main()
