#!/usr/bin/env python3
"""Writes content/scenes/shop.json, the shop scene, from the floor and weapon resources.

The previews of the shop are drawn from the colours of the floor and weapon resources, so run this
again after a floor or weapon changes its look:  python3 tools/make_shop_scene.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "resources")

FLOOR_NAMES = ["Wood", "Stone", "Brick", "Sandstone", "Jade", "Cobalt", "Amethyst", "Iron", "Gold", "Obsidian"]
WEAPON_NAMES = ["Cannon", "Boomerang", "Big Ball", "Crystal", "Laser", "Mine Ball", "Purple Orb",
                "Green Potion", "Fireball", "Ice", "Electric", "Blue Ball", "Rocket", "Saw"]
BONUSES = [
    ("Shield", "koruma", "#4FA8E8", "Shield: tap one of your floors in battle and enemy shots cannot hurt it for a while."),
    ("Potion", "iksir", "#E0455A", "Potion: tap a weak floor of your tower in battle and it gets half its strength back."),
    ("Freeze", "dondurma", "#9FE6FF", "Freeze: tap an enemy floor in battle and its weapon stops firing for a few seconds."),
    ("Bomb", "bomba", "#3A3A44", "Bomb: tap an enemy floor in battle and a homing bomb flies at it."),
]

def floor_name(i):
    """The floor type's name with its number, as the English string table has it."""
    return "%s (type %d)" % (FLOOR_NAMES[i] if i < len(FLOOR_NAMES) else "Floor", i)


PANEL_BG = "#22406E"
PANEL_EDGE = "#0F2342"
TAB_IDLE = "#35598F"
GOLD = "#FFE27A"


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def sprite_colour(node):
    for c in node.get("components", []):
        if c["type"] == "SpriteRenderer":
            return c.get("color", "#888888")
    return "#888888"


def load(path):
    with open(os.path.join(RES, path + ".json")) as f:
        return json.load(f)


def count(prefix):
    n = 0
    while os.path.exists(os.path.join(RES, prefix + str(n) + ".json")):
        n += 1
    return n


# ------------------------------------------------------------------------------------------- UI helpers

def rect(x, y, w, h, anchor=(0, 0), pivot=(0, 0)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill_parent():
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(colour, shape="roundrect", radius=0, outline=None, width=0, hit=False, **extra):
    c = {"type": "Image", "color": colour, "shape": shape, "raycastTarget": hit}
    if radius:
        c["cornerRadius"] = radius
    if outline:
        c["outlineColor"] = outline
        c["outlineWidth"] = width
    c.update(extra)
    return c


def text(value, size, colour="#FFFFFF", align="MiddleCenter", bold=False, outline=0, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": colour, "alignment": align}
    if bold:
        c["bold"] = True
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = "#000000"
    c.update(extra)
    return c


def call(method, argument=None):
    c = {"target": "GameMenager", "component": "ShopMenager", "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


# A text a player reads is looked up in the English string table and gets its key, so the shop follows the
# language setting. Where two keys share a text, this picks one.
SHARED_TEXT_KEYS = {"SHOP": "menu.shop", "PLAY": "shop.play", "OK": "common.ok"}


def load_text_keys():
    with open(os.path.join(RES, "lang", "en.json"), encoding="utf-8") as f:
        table = json.load(f)
    found = {}
    for key, value in table.items():
        found.setdefault(value, []).append(key)
    keys = {}
    for value, names in found.items():
        if len(names) == 1:
            keys[value] = names[0]
        elif value in SHARED_TEXT_KEYS:
            keys[value] = SHARED_TEXT_KEYS[value]
    return keys


TEXT_KEYS = load_text_keys()


def localised(components):
    for c in components:
        if c.get("type") == "Text" and c["text"] in TEXT_KEYS:
            return components + [{"type": "LocalizedText", "key": TEXT_KEYS[c["text"]]}]
    return components


def node(name, components, children=None, active=True):
    n = {"name": name, "components": localised(components)}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, x, y, w, h, value, size, **kw):
    return node(name, [rect(x, y, w, h), text(value, size, **kw)])


def coin(name, x, y, d):
    return node(name, [rect(x, y, d, d), image("#FFC93C", "circle", outline="#B7791F", width=d * 0.08)],
                [node("Mark", [fill_parent(), text("$", d * 0.55, "#9A5B00", bold=True)])])


def price_button(name, x, y, w, h, title, price_name, colour, method, edge, result=False):
    """A big buy button: the title above, a coin and the price below; with `result`, a line under the price
    that the shop fills with what the purchase gives."""
    children = [
        label("Baslik", 0, 12, w, 64, title, 42, bold=True, outline=3),
        coin("Coin", w / 2 - 110, 78 if result else 82, 52),
        label("Fiyat", w / 2 - 44, 72 if result else 76, 260, 64, "0", 50, colour=GOLD, align="MiddleLeft", bold=True,
              outline=3),
    ]
    if result:
        children.append(label("Sonuc", 0, 136, w, 46, "", 28, colour="#FFF4C2", bold=True, outline=2))
    return node(name, [rect(x, y, w, h), image(colour, radius=28, outline=edge, width=6, hit=True), button(call(method))],
                children)


def mask(name, x, y, w, h, method, note="", active=True, written=False):
    """The disabled look over a buy button; a tap on it says why the button cannot be used. A `written` note
    is filled by the shop for the state it is in."""
    children = [label("Not", 0, h - 50, w, 44, note, 28, colour="#FFD0D0", bold=True, outline=2)] if note or written else []
    return node(name, [rect(x, y, w, h), image([0.08, 0.08, 0.12, 0.6], radius=28, hit=True), button(call(method))],
                children, active=active)


def bar(name, x, y, w, title, fill_name, colour):
    return node(name, [rect(x, y, w, 64)], [
        label("Baslik", 0, 0, 200, 64, title, 28, align="MiddleLeft", bold=True, outline=2),
        node("Zemin", [rect(210, 14, w - 210, 36), image("#0B1830", radius=18, outline="#000000", width=3)], [
            node(fill_name, [fill_parent(), image(colour, radius=18, fillMethod="Horizontal", fillAmount=1)]),
        ]),
    ])


# ------------------------------------------------------------------------------------------- previews

def floor_picture(name, i, x, y, w, h):
    floor = load("katlar/kat%d" % i)
    wall = sprite_colour(find(floor, "duvar"))
    band = sprite_colour(find(floor, "kusak"))
    win_w, win_h = w * 0.17, h * 0.38
    return node(name, [rect(x, y, w, h), image(wall, radius=h * 0.12, outline="#1A1208", width=max(3, h * 0.04))], [
        node("Kusak", [rect(0, h * 0.06, w, h * 0.09), image(band, "rect")]),
        node("Pencere0", [rect(w * 0.18, h * 0.34, win_w, win_h), image("#FFE9A8", radius=win_w * 0.2, outline=band, width=3)]),
        node("Pencere1", [rect(w * 0.65, h * 0.34, win_w, win_h), image("#FFE9A8", radius=win_w * 0.2, outline=band, width=3)]),
        node("Rutbe", [rect(w * 0.06, h * 0.82, w * 0.08 + w * 0.07 * i, h * 0.07), image("#FFF4C2", "rect")]),
    ])


def weapon_picture(name, i, x, y, w, h):
    weapon = load("silahlar/silah%d" % i)
    body = sprite_colour(find(weapon, "govde"))
    barrel_node = find(weapon, "namlu_resim") or find(weapon, "namlu")
    barrel = sprite_colour(barrel_node) if barrel_node else "#333333"
    base_node = find(weapon, "kaide")
    base = sprite_colour(base_node) if base_node else "#2F5FBF"
    d = min(w, h) * 0.5
    return node(name, [rect(x, y, w, h)], [
        node("Namlu", [rect(w * 0.5, h * 0.5 - d * 0.2, w * 0.42, d * 0.4), image(barrel, radius=d * 0.1, outline="#111111", width=3)]),
        node("Govde", [rect(w * 0.5 - d / 2, h * 0.5 - d / 2, d, d), image(body, "circle", outline="#111111", width=4)]),
        node("Kaide", [rect(w * 0.5 - d * 0.65, h * 0.5 + d * 0.45, d * 1.3, d * 0.35), image(base, radius=d * 0.1, outline="#111111", width=3)]),
    ])


def bonus_picture(name, i, x, y, w, h):
    title, _, colour, _ = BONUSES[i]
    d = min(w, h) * 0.7
    cx, cy = x + w / 2 - d / 2, y + h / 2 - d / 2
    parts = []
    if title == "Potion":
        parts.append(node("Boyun", [rect(d * 0.38, -d * 0.18, d * 0.24, d * 0.3), image("#C9D6E0", radius=6, outline="#33404A", width=4)]))
    if title == "Bomb":
        parts.append(node("Fitil", [rect(d * 0.62, -d * 0.12, d * 0.1, d * 0.26), image("#D98A2B", radius=4)]))
        parts.append(node("Kivilcim", [rect(d * 0.58, -d * 0.26, d * 0.18, d * 0.18), image("#FFD34A", "circle")]))
    parts.append(node("Parlama", [rect(d * 0.2, d * 0.18, d * 0.22, d * 0.22), image([1, 1, 1, 0.55], "circle")]))
    return node(name, [rect(cx, cy, d, d), image(colour, "circle", outline="#0B1830", width=6)], parts)


def mini_button(name, x, y, w, h, method, argument, picture, caption, caption_h=32, caption_size=24):
    frame = node("Cerceve", [rect(-8, -8, w + 16, h + 16), image([0, 0, 0, 0], radius=22, outline="#FFE27A", width=8)])
    return node(name, [rect(x, y, w, h), image("#18325A", radius=18, outline="#0B1830", width=4, hit=True),
                       button(call(method, argument))],
                [frame, picture, label("Yazi", 2, h - caption_h - 2, w - 4, caption_h, caption, caption_size, bold=True,
                                       outline=2)])


# ------------------------------------------------------------------------------------------- tabs

PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 600, 262, 1290, 690
BUY_Y, BUY_W, BUY_H = 440, 580, 190


def floor_tab(floors):
    big = [node("Kat%d" % i, [rect(0, 0, 380, 300)], [
        floor_picture("Resim", i, 30, 20, 320, 190),
        label("Ad", 0, 224, 380, 60, floor_name(i), 32, colour=GOLD, bold=True, outline=2),
    ], active=(i == 0)) for i in range(floors)]
    mini = []
    for i in range(floors):
        col, row = i % 5, i // 5
        mini.append(mini_button("Mini%d" % i, col * 156, row * 150, 150, 132, "KatlarMiniBtn", i,
                                floor_picture("Resim", i, 19, 12, 112, 70), FLOOR_NAMES[i] if i < len(FLOOR_NAMES) else "Floor", 40, 20))
    add_x, up_x = 40, 40 + BUY_W + 50
    return node("PanelKule", [rect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H), image(PANEL_BG, radius=30, outline=PANEL_EDGE, width=6)], [
        node("KatBig", [rect(40, 30, 380, 300)], big),
        bar("GucBar", 40, 340, 380, "Strength", "katlarBarMaske", "#F2994A"),
        node("KatMini", [rect(470, 40, 780, 300)], mini),
        label("Ipucu", 470, 336, 780, 96, "", 32, colour="#C9D8F0", align="MiddleLeft"),
        price_button("KatEkle", add_x, BUY_Y, BUY_W, BUY_H, "ADD FLOOR", "Fiyat", "#3FA34D", "KatEkle", "#1F5A27"),
        mask("btnKatEkleMaske", add_x, BUY_Y, BUY_W, BUY_H, "InfoMaxKule", "Six floors: the tower is full"),
        price_button("KatYukselt", up_x, BUY_Y, BUY_W, BUY_H, "UPGRADE FLOOR", "Fiyat", "#D9822B", "KatYukselt", "#7A4510",
                     result=True),
        mask("btnKatYukseltMaske", up_x, BUY_Y, BUY_W, BUY_H, "InfoKuleSec", "Select a floor first"),
        mask("btnKatYukseltMaxMaske", up_x, BUY_Y, BUY_W, BUY_H, "InfoMaxKat", "Highest floor type", active=False),
    ])


def weapon_tab(weapons):
    big = [node("Silah%d" % i, [rect(0, 0, 380, 270)], [
        weapon_picture("Resim", i, 60, 0, 260, 210),
        label("Ad", 0, 210, 380, 60, WEAPON_NAMES[i] if i < len(WEAPON_NAMES) else "Weapon %d" % i, 36,
              colour=GOLD, bold=True, outline=2),
    ], active=(i == 0)) for i in range(weapons)]
    mini = []
    for i in range(weapons):
        col, row = i % 4, i // 4
        mini.append(mini_button("Mini%d" % i, col * 196, row * 100, 186, 92, "SilahlarMiniBtn", i,
                                weapon_picture("Resim", i, 53, 0, 80, 56),
                                WEAPON_NAMES[i] if i < len(WEAPON_NAMES) else "Weapon %d" % i, 34, 18))
    return node("PanelSilah", [rect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H), image(PANEL_BG, radius=30, outline=PANEL_EDGE, width=6)], [
        node("SilahBig", [rect(40, 20, 380, 270)], big),
        bar("HasarBar", 40, 296, 380, "Damage", "silahlarHasarBarMaske", "#E0455A"),
        bar("HizBar", 40, 364, 380, "Speed", "silahlarHizBarMaske", "#4FA8E8"),
        node("SilahMini", [rect(470, 30, 780, 390)], mini),
        price_button("SilahAl", 40, BUY_Y, BUY_W, BUY_H, "MOUNT WEAPON", "Fiyat", "#8E5CC2", "SilahEkle", "#4B2A72"),
        mask("btnSilahAlMaske", 40, BUY_Y, BUY_W, BUY_H, "InfoKuleSec", written=True),
        label("Ipucu", 40 + BUY_W + 50, BUY_Y, 580, BUY_H,
              "Select a floor of your tower, pick a weapon and mount it. The old weapon is replaced.", 32,
              colour="#C9D8F0", align="MiddleLeft"),
    ], active=False)


def bonus_tab():
    stock_names = ["BonusKorumaText", "BonusIksirText", "BonusDondurmaText", "BonusBombaText"]
    big = [node(title, [rect(0, 0, 380, 260)], [bonus_picture("Resim", i, 60, 10, 260, 240)], active=(i == 0))
           for i, (title, _, _, _) in enumerate(BONUSES)]
    text_big = [node(title, [rect(0, 0, 780, 140), text(desc, 34, "#E5ECF7", "UpperLeft")], active=(i == 0))
                for i, (title, _, _, desc) in enumerate(BONUSES)]
    text_mini = [node(title, [rect(0, 0, 380, 60), text(title, 44, GOLD, bold=True, outline=2)], active=(i == 0))
                 for i, (title, _, _, _) in enumerate(BONUSES)]
    mini = []
    for i, (title, _, _, _) in enumerate(BONUSES):
        b = mini_button("Mini%d" % i, i * 196, 0, 176, 176, "BonuslarMiniBtn", i,
                        bonus_picture("Resim", i, 20, 34, 136, 106), title)
        b["children"].append(node("Stok", [rect(6, 6, 64, 40), image("#0B1830", radius=20)], [
            node(stock_names[i], [fill_parent(), text("0", 30, GOLD, bold=True)])]))
        mini.append(b)
    return node("PanelBonus", [rect(PANEL_X, PANEL_Y, PANEL_W, PANEL_H), image(PANEL_BG, radius=30, outline=PANEL_EDGE, width=6)], [
        node("BonusBig", [rect(40, 20, 380, 260)], big),
        node("BonusTextMini", [rect(40, 290, 380, 60)], text_mini),
        node("BonusMini", [rect(470, 40, 780, 190)], mini),
        node("BonusTextBig", [rect(470, 250, 780, 140)], text_big),
        price_button("BonusAl", 40, BUY_Y, BUY_W, BUY_H, "BUY ONE", "Fiyat", "#3E7CC4", "BonusEkle", "#1D3F66"),
        label("Ipucu", 40 + BUY_W + 50, BUY_Y, 580, BUY_H,
              "The number on each bonus is how many you have. Use them with the buttons at the bottom of a battle.",
              32, colour="#C9D8F0", align="MiddleLeft"),
    ], active=False)


def tab_button(name, x, title, method):
    return node(name, [rect(x, 142, 400, 110), image(TAB_IDLE, radius=26, outline=PANEL_EDGE, width=6, hit=True),
                       button(call(method))],
                [node("Yazi", [fill_parent(), text(title, 50, "#FFFFFF", bold=True, outline=3)])])


def bridge(name, x, active):
    """Joins the active tab to the panel: the tab takes the panel's colour and loses its lower edge."""
    return node(name, [rect(x, 142, 400, 130), image(PANEL_BG, radius=26, outline=PANEL_EDGE, width=6)], [
        node("Alt", [rect(6, 100, 388, 40), image(PANEL_BG, "rect")]),
        node("Yazi", [rect(0, 0, 400, 110), text(name_title(name), 50, GOLD, bold=True, outline=3)]),
    ], active=active)


def name_title(name):
    return {"PanelKuleKupru": "FLOORS", "PanelsilahKupru": "WEAPONS", "PanelBonusKupru": "BONUSES"}[name]


def info_panel(name, title, message):
    return node(name, [fill_parent(), image([0, 0, 0, 0.6], "rect", hit=True), button(call("CloseInfoPanels"))], [
        node("Kutu", [rect(0, 0, 900, 420, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                      image("#F4EBD8", radius=34, outline="#6B4A1E", width=8, hit=True)], [
            label("Baslik", 0, 30, 900, 80, title, 56, colour="#7A2E12", bold=True),
            label("Yazi", 40, 116, 820, 170, message, 36, colour="#3A2A14"),
            node("Tamam", [rect(300, 300, 300, 90), image("#3FA34D", radius=24, outline="#1F5A27", width=5, hit=True),
                           button(call("CloseInfoPanels"))],
                 [node("Yazi", [fill_parent(), text("OK", 46, bold=True, outline=2)])]),
        ]),
    ], active=False)


# The coin panel: its three buttons side by side (watch a video, buy coins, close), none over another.
SATIS_W = 1120
SATIS_BUTTON_W = 320
SATIS_BUTTON_X = [40, (SATIS_W - SATIS_BUTTON_W) / 2, SATIS_W - 40 - SATIS_BUTTON_W]


def satis_panel():
    return node("PanelSatis", [fill_parent(), image([0, 0, 0, 0.65], "rect", hit=True),
                               {"type": "Satis", "GenelPara": "Canvas/UstPanel/Para",
                                "SatisGenelPara": "Canvas/PanelSatis/Kutu/Para"}], [
        node("Kutu", [rect(0, 0, SATIS_W, 560, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                      image("#1D3A63", radius=36, outline=GOLD, width=8, hit=True)], [
            label("Baslik", 0, 30, SATIS_W, 90, "COINS", 70, colour=GOLD, bold=True, outline=3),
            coin("Coin", SATIS_W / 2 - 170, 150, 90),
            label("Para", SATIS_W / 2 - 60, 140, 400, 110, "0", 78, colour=GOLD, align="MiddleLeft", bold=True, outline=3),
            label("Yazi", 70, 262, SATIS_W - 140, 160,
                  "Every battle pays coins, and every enemy floor you destroy pays more. Coin packs bought on the web "
                  "arrive here.", 36, colour="#E5ECF7"),
            node("SatinAl", [rect(SATIS_BUTTON_X[1], 440, SATIS_BUTTON_W, 90),
                             image("#2DBE60", radius=24, outline="#17763A", width=5, hit=True),
                             button({"target": "Canvas/PanelSatis", "component": "Satis", "method": "OpenGoodsList"})],
                 [node("Yazi", [fill_parent(), text("BUY COINS", 30, bold=True, outline=2)])]),
            node("Kapat", [rect(SATIS_BUTTON_X[2], 440, SATIS_BUTTON_W, 90),
                           image("#D9534F", radius=24, outline="#7A1F1C", width=5, hit=True), button(call("CloseSatis"))],
                 [node("Yazi", [fill_parent(), text("CLOSE", 40, bold=True, outline=2)])]),
            video_offer(),
        ]),
    ])


def video_offer():
    """The watch-video offer of the coin panel (ReklamMenager switches its two looks)."""
    watch = {"type": "Button", "onClick": [{"target": "ReklamMenager", "component": "ReklamMenager",
                                             "method": "VideoIzle"}]}
    w = SATIS_BUTTON_W
    return node("Video", [rect(SATIS_BUTTON_X[0], 440, w, 90)], [
        node("videoAktif", [fill_parent(), image("#E2582B", radius=22, outline="#FFFFFF", width=4, hit=True), watch], [
            node("Yazi", [rect(0, 4, w, 40), text("WATCH VIDEO", 26, bold=True, outline=2)]),
            node("Para", [rect(0, 42, w, 44), text("+250", 36, GOLD, bold=True, outline=2)]),
        ], active=False),
        node("videoPasif", [fill_parent(), image("#6B6F78", radius=22, outline="#A9ADB5", width=4)], [
            node("Yazi", [rect(0, 4, w, 40), text("NO VIDEO", 26, "#D8DBE0", bold=True, outline=2)]),
            node("Bekle", [rect(0, 42, w, 44), text("try later", 26, "#C2C6CC")]),
        ], active=False),
    ])


def advert_manager():
    return {"name": "ReklamMenager", "components": [{
        "type": "ReklamMenager", "videoAktif": "Canvas/PanelSatis/Kutu/Video/videoAktif",
        "videoPasif": "Canvas/PanelSatis/Kutu/Video/videoPasif", "Para": "Canvas/PanelSatis/Kutu/Video/videoAktif/Para",
        "GenelPara": "Canvas/UstPanel/Para", "SatisGenelPara": "Canvas/PanelSatis/Kutu/Para"}]}


def loading_panel():
    pulse = lambda amount, seconds: {"type": "Animator", "clips": [
        {"name": "yukle", "bool": "start", "kind": "scalePulse", "amount": amount, "duration": seconds, "loop": True}]}
    return node("PanelLoading", [fill_parent(), image("#0E1B33", "rect", hit=True)], [
        node("Silah", [rect(-150, -40, 220, 120, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                       image("#3A3A3A", radius=30, outline="#111111", width=6), pulse(1.12, 0.6)],
             [node("Namlu", [rect(-20, -10, 150, 50, anchor=(1, 0.5), pivot=(0, 0.5)),
                             image("#2A2A2A", radius=14, outline="#111111", width=5)])]),
        node("Mermi", [rect(170, -50, 70, 70, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                       image("#F4C44E", "circle", outline="#9A6A12", width=5), pulse(1.5, 0.4)]),
        node("Yazi", [rect(0, 120, 800, 100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                      text("LOADING...", 64, GOLD, bold=True, outline=3)]),
    ], active=False)


def exit_anim(trigger):
    return {"type": "Animator", "clips": [
        {"name": "kucul", "trigger": trigger, "kind": "scalePulse", "amount": 0, "duration": 0.8},
        {"name": "gizle", "trigger": trigger, "kind": "hide", "duration": 0.5}]}


def top_panel():
    return node("UstPanel", [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                              "anchoredPosition": [0, 0], "sizeDelta": [0, 120]},
                             image([0.05, 0.1, 0.2, 0.6], "rect"), exit_anim("ust")], [
        node("Ev", [rect(24, 14, 250, 92), image("#3E7CC4", radius=24, outline="#1D3F66", width=5, hit=True),
                    button(call("GotoHome"))], [node("Yazi", [fill_parent(), text("HOME", 36, bold=True, outline=2)])]),
        label("Baslik", 300, 10, 600, 100, "SHOP", 76, colour=GOLD, align="MiddleLeft", bold=True, outline=4),
        coin("Coin", 1430, 22, 76),
        node("Para", [rect(1516, 10, 280, 100), text("0", 58, GOLD, "MiddleLeft", bold=True, outline=3)]),
        node("ParaEkle", [rect(1810, 22, 84, 76), image("#3FA34D", radius=22, outline="#1F5A27", width=5, hit=True),
                          button(call("OpenSatis"))], [node("Yazi", [fill_parent(), text("+", 60, bold=True, outline=2)])]),
    ])


def bottom_buttons():
    return [
        node("Editor", [rect(1230, 968, 300, 96), image("#5B5F66", radius=24, outline="#2A2D31", width=5, hit=True),
                        button(call("EditLevel"))], [node("Yazi", [fill_parent(), text("EDITOR", 40, bold=True, outline=2)])]),
        node("Oyna", [rect(1560, 962, 330, 108), image("#3FA34D", radius=28, outline="#1F5A27", width=6, hit=True),
                      button(call("ChancePage", "level"))],
             [node("Yazi", [fill_parent(), text("PLAY", 60, bold=True, outline=3)])]),
    ]


# ------------------------------------------------------------------------------------------- world

ANCHOR_X, ANCHOR_Y0, ANCHOR_STEP = -6.2, -3.55, 1.22


def world_objects():
    objs = [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#5FA8D8"}]},
        {"name": "Arkaplan", "children": [
            {"name": "Gunes", "transform": {"position": [-8.2, 3.2, 0]}, "components": [
                {"type": "SpriteRenderer", "shape": "circle", "color": "#FFE27A", "radius": 0.5,
                 "outlineColor": "#FFC94A", "outlineWidth": 0.1, "sortingLayer": "Background", "sortingOrder": 0}]},
            {"name": "Tepe", "transform": {"position": [-6, -4.7, 0]}, "components": [
                {"type": "SpriteRenderer", "shape": "ellipse", "color": "#6DB55A", "size": [12, 4],
                 "sortingLayer": "Background", "sortingOrder": 1}]},
            {"name": "Zemin", "transform": {"position": [0, -4.6, 0]}, "components": [
                {"type": "SpriteRenderer", "shape": "rect", "color": "#4E8A3A", "size": [18, 1.2],
                 "sortingLayer": "Background", "sortingOrder": 2}]},
            {"name": "Kaide", "transform": {"position": [ANCHOR_X, -4.22, 0]}, "components": [
                {"type": "SpriteRenderer", "shape": "roundrect", "color": "#6B5B4B", "size": [2.6, 0.3], "radius": 0.08,
                 "outlineColor": "#3A2E22", "outlineWidth": 0.05, "sortingLayer": "Background", "sortingOrder": 3}]},
        ]},
        {"name": "Kule", "components": [{"type": "Animator", "clips": [
            {"name": "cikis", "trigger": "kule", "kind": "slide", "offset": [0, -8, 0], "duration": 0.5}]}],
         "children": [{"name": "Kat-%d" % i, "transform": {"position": [ANCHOR_X, ANCHOR_Y0 + ANCHOR_STEP * i, 0]}}
                      for i in range(6)]},
    ]
    return objs


def manager():
    fields = {
        "kat_ekleme_noktasi": ["Kule/Kat-%d" % i for i in range(6)],
        "genelParaText": "Canvas/UstPanel/Para",
        "shopGenelParaText": "Canvas/PanelSatis/Kutu/Para",
        "katEkleParaText": "Canvas/Orta/PanelKule/KatEkle/Fiyat",
        "katYukseltParaText": "Canvas/Orta/PanelKule/KatYukselt/Fiyat",
        "katIpucuText": "Canvas/Orta/PanelKule/Ipucu",
        "katYukseltSonucText": "Canvas/Orta/PanelKule/KatYukselt/Sonuc",
        "silahMaskeNotText": "Canvas/Orta/PanelSilah/btnSilahAlMaske/Not",
        "silahlarBuyParaText": "Canvas/Orta/PanelSilah/SilahAl/Fiyat",
        "bonuslarBuyParaText": "Canvas/Orta/PanelBonus/BonusAl/Fiyat",
        "katlarBarMaske": "Canvas/Orta/PanelKule/GucBar/Zemin/katlarBarMaske",
        "silahlarHasarBarMaske": "Canvas/Orta/PanelSilah/HasarBar/Zemin/silahlarHasarBarMaske",
        "silahlarHizBarMaske": "Canvas/Orta/PanelSilah/HizBar/Zemin/silahlarHizBarMaske",
        "PanelKule": "Canvas/Orta/PanelKule",
        "PanelSilah": "Canvas/Orta/PanelSilah",
        "PanelBonus": "Canvas/Orta/PanelBonus",
        "PanelKuleBtn": "Canvas/Orta/PanelKuleBtn",
        "PanelSilahBtn": "Canvas/Orta/PanelSilahBtn",
        "PanelBonusBtn": "Canvas/Orta/PanelBonusBtn",
        "PanelKuleKupru": "Canvas/Orta/PanelKuleKupru",
        "PanelsilahKupru": "Canvas/Orta/PanelsilahKupru",
        "PanelBonusKupru": "Canvas/Orta/PanelBonusKupru",
        "KatBig": "Canvas/Orta/PanelKule/KatBig",
        "KatMini": "Canvas/Orta/PanelKule/KatMini",
        "SilahBig": "Canvas/Orta/PanelSilah/SilahBig",
        "SilahMini": "Canvas/Orta/PanelSilah/SilahMini",
        "BonusBig": "Canvas/Orta/PanelBonus/BonusBig",
        "BonusMini": "Canvas/Orta/PanelBonus/BonusMini",
        "BonusTextBig": "Canvas/Orta/PanelBonus/BonusTextBig",
        "BonusTextMini": "Canvas/Orta/PanelBonus/BonusTextMini",
        "btnKatEkleMaske": "Canvas/Orta/PanelKule/btnKatEkleMaske",
        "btnKatYukseltMaske": "Canvas/Orta/PanelKule/btnKatYukseltMaske",
        "btnKatYukseltMaxMaske": "Canvas/Orta/PanelKule/btnKatYukseltMaxMaske",
        "btnSilahAlMaske": "Canvas/Orta/PanelSilah/btnSilahAlMaske",
        "PanelParaYetersiz": "Canvas/PanelParaYetersiz",
        "PanelMaxKat": "Canvas/PanelMaxKat",
        "PanelKeleSec": "Canvas/PanelKeleSec",
        "PanelMaxKule": "Canvas/PanelMaxKule",
        "PanelBasarisiz": "Canvas/PanelBasarisiz",
        "PanelSatis": "Canvas/PanelSatis",
        "PanelLoading": "Canvas/PanelLoading",
        "loadingSilahAnim": "Canvas/PanelLoading/Silah",
        "loadingMermiAnim": "Canvas/PanelLoading/Mermi",
        "upPanelAnim": "Canvas/UstPanel",
        "centerPanelAnim": "Canvas/Orta",
        "kuleAnim": "Kule",
        "BasariliIslemSesi": "sounds/basarili_islem",
        "BasarisizliIslemSesi": "sounds/basarisiz_islem",
        "paraSayDuration": 0.5,
    }
    for i, name in enumerate(["BonusKorumaText", "BonusIksirText", "BonusDondurmaText", "BonusBombaText"]):
        fields[name] = "Canvas/Orta/PanelBonus/BonusMini/Mini%d/Stok/%s" % (i, name)
    return {"name": "GameMenager", "components": [dict({"type": "ShopMenager"}, **fields), {"type": "AudioSource"}]}


def scene():
    floors = count("katlar/kat")
    weapons = count("silahlar/silah")
    centre = node("Orta", [fill_parent(), exit_anim("center")], [
        tab_button("PanelKuleBtn", PANEL_X + 20, "FLOORS", "PanelKuleAktive"),
        tab_button("PanelSilahBtn", PANEL_X + 445, "WEAPONS", "PanelSilahAktive"),
        tab_button("PanelBonusBtn", PANEL_X + 870, "BONUSES", "PanelBonusAktive"),
        floor_tab(floors), weapon_tab(weapons), bonus_tab(),
        bridge("PanelKuleKupru", PANEL_X + 20, True),
        bridge("PanelsilahKupru", PANEL_X + 445, False),
        bridge("PanelBonusKupru", PANEL_X + 870, False),
    ] + bottom_buttons())
    canvas = {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        top_panel(), centre,
        info_panel("PanelParaYetersiz", "NOT ENOUGH COINS", "You need more coins for this. Win battles to earn them."),
        info_panel("PanelMaxKat", "HIGHEST TYPE", "This floor is already of the strongest type."),
        info_panel("PanelKeleSec", "SELECT A FLOOR", "Tap a floor of your tower first. A floor that already carries this weapon cannot mount it again."),
        info_panel("PanelMaxKule", "TOWER FULL", "Your tower has six floors, the most it can hold."),
        info_panel("PanelBasarisiz", "NOT FOR SALE", "This item cannot be bought right now."),
        satis_panel(), loading_panel(),
    ]}
    return {"name": "shop", "objects": [{"prefab": "menu/SoundManager"}] + world_objects() + [canvas, manager(), advert_manager()]}


def main():
    path = os.path.join(ROOT, "content", "scenes", "shop.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote " + os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
