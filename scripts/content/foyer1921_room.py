#!/usr/bin/env python3
"""Writes Room_Foyer1921: the hotel's entrance hall in 1921, at its best, with the telegraph
station at the reception desk and the safe in the wall behind it.

    python3 scripts/content/foyer1921_room.py [--out DIR] [--start-view CloseUp_X]

It (re)writes, and nothing else:
  content/scenes/Room_Foyer1921.json        the room view and its three close-ups
  content/models/foyer1921/Model_SigilTablet.json   the slate tablet's workbench model
  content/data/foyer1921/*.json             the tablet's item data, the room's sounds
  content/strings/foyer1921/<lang>.json     the room's texts in the five languages
  content/catalog/foyer1921.json            the catalogue part listing all of the above

The telegraph and the safe come from foyer1921_devices.py (placed with its `telegraph()` and
`safe()`); the room adds the egg's way back to the telegraph, the telegram item on the printed
ticker and the safe's open look with the fourth notebook and the sigil tablet. `--start-view`
is for pictures only: the scene opens on that view (write it elsewhere with `--out`).
Laid out in the bar's screen units (bar_kit.py).
"""
import argparse
import json
import math
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
from bar_models import item_model
import foyer1921_devices as D
import lighting  # noqa: E402
import year_wheel

LANGS = ["en", "de", "fr", "it", "es"]
R = "Foyer1921"
V = R + "/Room_Foyer1921"
DESK = R + "/CloseUp_Desk1921"
TG = R + "/CloseUp_Telegraph"
SF = R + "/CloseUp_Safe"
FLOOR_Y = -2.3
PAPER = "#b89a5a"
PAPER_STRIPE = "#a88a4c"
MARBLE = "#d8d0c0"
MAHOGANY = "#5a2a18"
SLATE = "#3a4046"
SLATE_LIGHT = "#59626a"

# The telegraph and the safe in their close-ups: scale and where they stand (screen units).
TG_SCALE = 2.6
TG_Z = 0.6
SF_SCALE = 1.55
SF_Z = 0.8


def in_room(o):
    """The devices' scripts draw on the item models' layer; placed in a view they must show to the
    room's camera, so every renderer goes back to the default layer."""
    for c in o.get("components", []):
        if c.get("fields", {}).get("layer") == ITEM_LAYER:
            del c["fields"]["layer"]
    for child in o.get("children", []):
        in_room(child)
    return o


def closeup(name, back_to, parts):
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)], parts, active=False)


def papered_wall(z, wainscot_top, floor_y):
    wall = back_wall(z, wainscot_top=wainscot_top, floor=floor_y)
    for part in wall["children"]:
        if part["name"] == "Paper" or part["name"].startswith("Stripe"):
            for c in part["components"]:
                if c["type"] == "Trovask.Engine.RendererMaterial":
                    c["fields"]["color"] = PAPER if part["name"] == "Paper" else PAPER_STRIPE
    return wall


def chandelier(name, x, y, z):
    """A lit brass chandelier: a stem, a ring and six glowing candles."""
    parts = [K.box("Stem", [0.04, 1.0, 0.04], [0, 0.5, 0], C["brassDark"]),
             K.torus("Ring", 0.45, 0.04, [0, 0, 0], C["brass"], segments=24, rings=4, emission=GLOW["soft"]),
             K.sphere("Boss", 0.12, [0, -0.05, 0], C["brass"], emission=GLOW["soft"])]
    for i in range(6):
        a = math.radians(60 * i)
        px, pz = 0.45 * math.cos(a), 0.45 * math.sin(a)
        parts.append(K.cyl("Candle%d" % i, 0.03, 0.14, [px, 0.09, pz], C["ivory"], segments=8))
        parts.append(K.sphere("Flame%d" % i, 0.05, [px, 0.2, pz], C["lampGlow"], emission=GLOW["lamp"]))
    return obj(name, (), parts, pos=P(x, y, z))


def door(name, w, h, z, color, glass=False):
    parts = [K.box("Frame", [w + 0.25, h + 0.15, 0.12], [0, 0.05, 0.04], C["trim"]),
             K.box("Leaf", [w, h, 0.08], [0, 0, 0], color)]
    for i, y in enumerate((-h / 4, h / 4)):
        parts.append(K.box("Panel%d" % i, [w * 0.7, h * 0.35, 0.02], [0, y, -0.05],
                           "#f0d9a0" if glass and i == 1 else C["woodDark"],
                           emission="#6a4a18" if glass and i == 1 else None))
    parts.append(K.sphere("Knob", 0.06, [w * 0.38, -0.1, -0.08], C["brass"], emission=GLOW["soft"]))
    return parts


def staircase(z):
    """The grand staircase rising to the right, its banister polished."""
    parts = []
    for i in range(8):
        parts.append(K.box("Step%d" % i, [1.6, 0.2, 0.35], [i * 0.22, -1.0 + i * 0.3, 0.3 - i * 0.05], C["woodLight"]))
        parts.append(K.box("Riser%d" % i, [1.6, 0.2, 0.02], [i * 0.22, -1.1 + i * 0.3, 0.12 - i * 0.05], "#7a1c24"))
    parts.append(K.box("Banister", [0.08, 2.8, 0.08], [-0.7, 0.0, -0.2], C["woodDark"], rot=[0, 0, -36]))
    parts.append(K.box("Newel", [0.16, 1.2, 0.16], [-1.4, -0.6, -0.2], C["woodDark"]))
    parts.append(K.sphere("NewelCap", 0.1, [-1.4, 0.05, -0.2], C["brass"], emission=GLOW["soft"]))
    return parts


def telegraph_small(kit, s):
    return [kit.box("Base", [2.4 * s, 0.15 * s, 1.0 * s], [0, 0, 0], D.WOOD),
            kit.box("Sounder", [0.5 * s, 0.35 * s, 0.3 * s], [0.15 * s, 0.25 * s, 0.15 * s], D.BRASS_DARK),
            kit.box("Lever", [0.9 * s, 0.06 * s, 0.12 * s], [-0.4 * s, 0.2 * s, -0.1 * s], D.BRASS, emission=D.BRASS_GLOW),
            kit.sphere("Lamp", 0.17 * s, [0.75 * s, 0.55 * s, 0], D.LAMP_ON, emission="#ffb040"),
            kit.box("Strip", [0.9 * s, 0.2 * s, 0.01 * s], [0.1 * s, 0.35 * s, -0.2 * s], D.PAPER)]


def safe_small(kit, s):
    return [kit.box("Body", [2.6 * s, 2.6 * s, 0.4 * s], [0, 0, 0], D.IRON_DARK),
            kit.box("Door", [2.2 * s, 2.2 * s, 0.1 * s], [0, 0, -0.22 * s], D.IRON),
            kit.cyl("Dial", 0.7 * s, 0.08 * s, [0, 0.1 * s, -0.3 * s], "#2c2e31", rot=[90, 0, 0], segments=24),
            kit.box("Handle", [0.1 * s, 0.6 * s, 0.1 * s], [0.8 * s, 0, -0.3 * s], D.BRASS, emission=D.BRASS_GLOW)]


# --- The room --------------------------------------------------------------------------------------

def room_view():
    wz = 2.2
    parts = [papered_wall(wz, -0.8, FLOOR_Y), floor(FLOOR_Y, -2.0, 2.4),
             K.box("Ceiling", [26, 0.2, 6], [0, 3.8, 0.0], "#4a3420"),
             K.box("Carpet", [6.0, 0.02, 3.0], [0, FLOOR_Y + 0.01, 0.6], "#6a1c24")]
    parts += [chandelier("ChandelierL", -1.9, 2.2, 1.2), chandelier("ChandelierR", 1.9, 2.2, 1.2)]
    # The reception desk in the middle, the safe in the wall behind it.
    sz = wz - 0.15
    parts.append(obj("SafeInWall", (), [obj("Look", (), safe_small(K, 0.45), scale=[S(sz)] * 3)], pos=P(0.0, 0.25, sz)))
    dz = 1.3
    desk = [K.box("Top", [3.2, 0.12, 0.9], [0, 0.55, 0], MARBLE),
            K.box("Front", [3.1, 1.1, 0.8], [0, -0.05, 0], MAHOGANY),
            K.box("Band", [3.12, 0.08, 0.82], [0, 0.3, 0], C["brass"], emission=GLOW["soft"])]
    desk += [obj("Telegraph", (), telegraph_small(K, 0.35), pos=[-0.8, 0.7, 0.1]),
             K.cyl("Bell", 0.1, 0.08, [0.9, 0.65, 0], C["brass"], segments=14, emission=GLOW["soft"])]
    parts.append(obj("Desk", (), [obj("Look", (), desk, scale=[S(dz)] * 3)], pos=P(0.0, -1.25, dz)))
    # The street door at the left edge of the view, the bar's door beside it, the staircase right.
    stz = 1.9
    parts.append(obj("StreetDoor", (), [obj("Look", (), door("Door", 1.3, 2.6, stz, C["wood"], glass=True),
                                            scale=[S(stz)] * 3)], pos=P(-3.9, -0.55, stz)))
    bz = 1.9
    parts.append(obj("BarDoor", (), [obj("Look", (), door("Door", 1.2, 2.5, bz, "#6a1c24"), scale=[S(bz)] * 3)],
                     pos=P(-2.35, -0.6, bz)))
    parts.append(K.text("BarSign", P(-2.35, 1.05, bz - 0.1), 0.22 * S(bz), C["brass"], key="Foyer1921_SignBar"))
    sc = 1.4
    parts.append(obj("Staircase", (), [obj("Look", (), staircase(sc), scale=[S(sc)] * 3)], pos=P(3.0, -0.8, sc)))
    parts += [
        closeup_trigger("Trigger_Desk", V, DESK, 220, 96, (0.0, -1.1), dz - 0.6),
        obj("Trigger_Staircase", [
            comp("Trovask.Vorn.AudioRoomTransitionTrigger", target="Room_Suite1921", soundEffect="SoundEffect_Foyer1921_Steps"),
            collider(*target_size(120, 150, sc - 0.6))], pos=P(3.1, -0.3, sc - 0.6)),
        # The bar's door.
        obj("Door_Bar1921", [comp("Trovask.Vorn.RoomTransitionTrigger", target="Room_Bar1921"),
                             collider(*target_size(110, 180, bz - 0.2))], pos=P(-2.35, -0.6, bz - 0.2)),
        remark("Remark_StreetDoor", "Feedback_Foyer1921_Street", 96, 150, (-3.85, -0.2), stz - 0.2),
    ]
    return obj("Room_Foyer1921", (), parts, active=False)


# --- The desk -------------------------------------------------------------------------------------

def closeup_desk():
    parts = [papered_wall(2.6, -0.6, -3.2),
             K.box("DeskTop", [14, 0.3, 4.0], [0, -1.9, 1.2], MARBLE),
             K.box("DeskFront", [14, 2.0, 0.2], [0, -3.0, -0.6], MAHOGANY)]
    tz = 0.3
    parts.append(obj("Telegraph", (), [obj("Look", (), telegraph_small(K, 1.0), rot=[-12, 0, 0], scale=[S(tz)] * 3)],
                     pos=P(-1.9, -1.35, tz)))
    sz = 2.4
    parts.append(obj("Safe", (), [obj("Look", (), safe_small(K, 1.0), scale=[S(sz)] * 3)], pos=P(1.9, 0.6, sz)))
    gz = 0.2
    book = [K.box("Cover", [1.4, 0.08, 1.0], [0, 0, 0], "#3a1c14"),
            K.box("Pages", [1.3, 0.06, 0.9], [0, 0.05, 0], C["paper"])]
    parts.append(obj("GuestBook", (), [obj("Look", (), book, rot=[-30, 0, 0], scale=[S(gz)] * 3)], pos=P(1.6, -1.75, gz)))
    parts += [
        closeup_trigger("Trigger_Telegraph", DESK, TG, 180, 110, (-1.9, -1.3), tz - 0.3),
        closeup_trigger("Trigger_Safe", DESK, SF, 150, 150, (1.9, 0.6), sz - 0.3),
        remark("Remark_GuestBook", "Feedback_Foyer1921_GuestBook", 120, 64, (1.6, -1.75), gz - 0.3),
    ]
    return closeup("CloseUp_Desk1921", V, parts)


# --- The telegraph --------------------------------------------------------------------------------

def closeup_telegraph():
    parts = [papered_wall(2.6, -0.6, -3.2),
             K.box("DeskTop", [14, 0.3, 5.0], [0, -2.45, 1.2], MARBLE)]
    base = TG + "/Telegraph"
    telegraph = in_room(D.telegraph(base))
    eggs = next(c for c in telegraph["components"] if c["type"] == "Trovask.Vorn.TelegraphEasterEggTrigger")
    eggs["fields"]["closeUpTransition"] = "RoomSystems"
    eggs["fields"]["closeUpOnEasterEggUnlock"] = TG
    telegraph["position"] = P(0.0, -2.3, TG_Z)
    telegraph["rotation"] = [-20, 0, 0]
    telegraph["scale"] = [TG_SCALE * S(TG_Z)] * 3
    # The printed reply is the telegram: taken from the ticker once the answer is in.
    ticker = next(c for c in telegraph["children"] if c["name"] == "Ticker")
    printed = next(c for c in ticker["children"] if c["name"] == "Printed")
    printed["children"].append(obj("Item_Telegram", [collider(0.95, 0.4)], pos=[0, -0.02, -0.04], tag="Item"))
    parts.append(telegraph)
    return closeup("CloseUp_Telegraph", DESK, parts)


# --- The safe -------------------------------------------------------------------------------------

def notebook_look(kit, s):
    return [kit.box("Cover", [1.0 * s, 1.35 * s, 0.16 * s], [0, 0, 0], "#4a2c18"),
            kit.box("Pages", [0.92 * s, 1.28 * s, 0.12 * s], [0.04 * s, 0, 0.03 * s], C["paper"]),
            kit.text("Initials", [0, 0.3 * s, -0.09 * s], 0.22 * s, "#d8b66a", text="E. L.")]


def closeup_safe():
    parts = [papered_wall(2.6, -0.9, -3.2)]
    base = SF + "/Safe"
    safe = in_room(D.safe(base))
    safe["position"] = P(0.0, -0.1, SF_Z)
    safe["scale"] = [SF_SCALE * S(SF_Z)] * 3
    safe["components"] += [
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="SafeSaveData",
             openVisuals=SF + "/Open", closedVisuals=base + "/Door", blackFade="CloseUpFade"),
        comp("Trovask.Vorn.InteractionElementSolvedSound", interactionElementType="SafeSaveData",
             solvedSound="SoundEffect_Foyer1921_SafeOpen")]
    parts.append(safe)
    # Open: the door swung to the left on its hinge, the strongroom's shelf, the two things on it.
    k = SF_SCALE * S(SF_Z)
    iz = SF_Z - 0.4
    opened = [K.box("Hollow", [2.0 * k, 2.0 * k, 0.05], [0, -0.1 * k, SF_Z + 0.5], "#0e0f10"),
              K.box("Shelf", [2.0 * k, 0.06, 1.0], [0, -0.55 * S(SF_Z), SF_Z], D.IRON),
              obj("Door", (), [K.box("Plate", [2.2 * k, 2.2 * k, 0.12], [1.1 * k, 0, 0], D.IRON, emission="#0c0d0e"),
                               K.cyl("Dial", 0.7 * k, 0.08, [1.1 * k, 0.1 * k, -0.08], "#2c2e31", rot=[90, 0, 0],
                                     segments=32)],
                  pos=[-1.1 * k, -0.1 * k, SF_Z - 0.1], rot=[0, 110, 0])]
    opened.append(item_object("Item_Notebook_04", 96, 110, (-0.8, -0.2), iz,
                              [obj("Look", (), notebook_look(K, 1.2), rot=[-10, 0, 6], scale=[S(iz)] * 3)]))
    opened.append(item_object("Item_SigilTablet", 110, 96, (0.9, -0.25), iz,
                              [obj("Look", (), tablet_parts(K, 1.0), rot=[-10, 0, -8], scale=[S(iz)] * 3)]))
    parts.append(obj("Open", (), opened, active=False))
    return closeup("CloseUp_Safe", DESK, parts)


# --- The sigil tablet ------------------------------------------------------------------------------

def sigil_strokes():
    """The carved sigil: three rings about a centre, cut by the four quarters, a dot in the middle.
    (x, y, r) rings and (x0, y0, x1, y1) cuts, in a cell from -1 to 1."""
    rings = [(0, 0, 0.85), (0, 0, 0.58), (0, 0, 0.3)]
    cuts = [(0, 0.3, 0, 0.95), (0, -0.3, 0, -0.95), (0.3, 0, 0.95, 0), (-0.3, 0, -0.95, 0)]
    return rings, cuts


def tablet_parts(kit, s):
    """A slate tablet, chipped at one corner, the sigil carved into its face (pale grooves)."""
    w, h = 1.2 * s, 1.0 * s
    outline = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2 - 0.12 * s), (w / 2 - 0.14 * s, h / 2),
               (-w / 2, h / 2)]
    parts = [kit.extrude("Slate", outline, 0.08 * s, [0, 0, 0], SLATE),
             kit.box("Edge", [w * 0.98, h * 0.98, 0.01 * s], [0, 0, 0.045 * s], SLATE_LIGHT)]
    cell = 0.4 * s
    groove = "#b8c0c4"
    rings, cuts = sigil_strokes()
    for i, (x, y, r) in enumerate(rings):
        parts.append(kit.torus("Ring%d" % i, r * cell, 0.025 * s, [x * cell, y * cell, -0.045 * s], groove,
                               rot=[90, 0, 0], segments=32, rings=4))
    for i, (x0, y0, x1, y1) in enumerate(cuts):
        length = math.hypot(x1 - x0, y1 - y0) * cell
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        parts.append(kit.box("Cut%d" % i, [length, 0.05 * s, 0.01 * s], [(x0 + x1) / 2 * cell, (y0 + y1) / 2 * cell,
                                                                         -0.045 * s], groove, rot=[0, 0, angle]))
    parts.append(kit.cyl("Centre", 0.05 * s, 0.01 * s, [0, 0, -0.046 * s], groove, rot=[90, 0, 0], segments=12))
    return parts


def models():
    return {"Model_SigilTablet": item_model("SigilTablet", [1.3, 1.1], tablet_parts(IK, 1.0), readable=False)}


# --- The scene ------------------------------------------------------------------------------------

def scene(start_view=None):
    views = [room_view(), closeup_desk(), closeup_telegraph(), closeup_safe()]
    default = V
    if start_view:
        default = R + "/" + start_view
        for view in views:
            view["active"] = view["name"] == start_view
            if view["active"]:
                del view["active"]
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#100c08",
             cullingMask=-1 & ~(1 << 8)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=[R], mainCamera="Camera"),
        comp("Trovask.Vorn.CameraRoomEnterAnimation", duration=1.0),
    ], tag="MainCamera")
    systems = obj("RoomSystems", [
        comp("Trovask.Vorn.CloseUpTransition", blackFade="CloseUpFade#Trovask.Vorn.BlackFade", defaultSource=default),
        comp("Trovask.Vorn.ItemLoader", lookup="ItemUIDataLookup"),
        comp("Trovask.Vorn.ItemCollectAnimation", duration=0.6, maxScale=1.4),
        comp("Trovask.Vorn.ItemCollector"),
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Foyer1921"),
    ], [obj("Music", [comp("Trovask.Audio.MusicTrigger", executeInStart=True, audioClipReference="Music_Hall")])])
    fade = obj("CloseUpFade", [
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", sortingOrder=40),
        comp("Trovask.Vorn.UI.Raycaster"),
        comp("Trovask.Vorn.BlackFade", image="CloseUpFade/Image", raycaster="CloseUpFade#Trovask.Vorn.UI.Raycaster",
             transitionDuration=0.4, fadeOutOnSceneLoad=False),
        comp("Trovask.Vorn.ScreenFadeHook", fade="CloseUpFade#Trovask.Vorn.BlackFade"),
    ], [obj("Image", [
        comp("Trovask.Engine.RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
             sizeDelta=[0, 0]),
        comp("Trovask.Engine.Image", color="#00000000", raycastTarget=True)])])
    root = lighting.light_room(obj(R, [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                   views), "Room_Foyer1921", LIGHTS, ambient="#4e4232")
    return {"name": "Room_Foyer1921", "objects": [camera, systems, fade, year_wheel.hub("Room_Foyer1921"), root]}


_CHANDELIER = ("Lamp", [0.0, 3.0, -1.0], "#ffd8a0", 1.2, 10.0, 0.4)
_FILL = ("Fill", [2.5, 2.0, -2.0], "#c0a070", 0.6, 10.0, 1.2)
LIGHTS = {
    "Room_Foyer1921": [("LampL", [-2.1, 2.3, 0.9], "#ffc880", 1.1, 7.0, 0.3),
                       ("LampR", [2.1, 2.3, 0.9], "#ffc880", 1.1, 7.0, 0.3),
                       ("Fill", [0.0, 2.4, -1.5], "#a89070", 0.5, 10.0, 1.2)],
    "CloseUp_Desk1921": [_CHANDELIER, _FILL],
    "CloseUp_Telegraph": [_CHANDELIER, _FILL],
    "CloseUp_Safe": [_CHANDELIER, _FILL],
}

SOUNDS = {
    "SoundEffect_Foyer1921_Steps": {"clips": ["Sfx_DoorCreak"], "volume": [0.5, 0.6], "pitch": [1.3, 1.4]},
    "SoundEffect_Foyer1921_SafeOpen": {"clips": ["Sfx_DoorCreak"], "volume": [0.9, 1.0], "pitch": [0.7, 0.75]},
}

ITEMS = [("Item_SigilTablet", "Regular", "Model_SigilTablet")]

STRINGS = {
    "RoomIntro_Foyer1921": (
        "The foyer in its best years. Every chandelier burns, and the telegraph is waiting for an answer.",
        "Das Foyer in seinen besten Jahren. Jeder Kronleuchter brennt, und der Telegraf wartet auf eine Antwort.",
        "Le hall dans ses plus belles années. Chaque lustre brille, et le télégraphe attend une réponse.",
        "L'atrio nei suoi anni migliori. Ogni lampadario è acceso e il telegrafo aspetta una risposta.",
        "El vestíbulo en sus mejores años. Todas las lámparas arden y el telégrafo espera una respuesta."),
    "Feedback_Foyer1921_Street": (
        "The doorman has locked up for the night. Nobody leaves before morning.",
        "Der Portier hat für die Nacht abgeschlossen. Vor dem Morgen geht niemand hinaus.",
        "Le portier a fermé pour la nuit. Personne ne sort avant le matin.",
        "Il portiere ha chiuso per la notte. Nessuno esce prima del mattino.",
        "El portero ha cerrado por esta noche. Nadie sale antes de la mañana."),
    "Feedback_Foyer1921_BarDoor": (
        "Music and laughter behind the door. The bar is full tonight.",
        "Musik und Gelächter hinter der Tür. Die Bar ist heute Abend voll.",
        "De la musique et des rires derrière la porte. Le bar est plein ce soir.",
        "Musica e risate dietro la porta. Il bar stasera è pieno.",
        "Música y risas tras la puerta. El bar está lleno esta noche."),
    "Feedback_Foyer1921_GuestBook": (
        "The guest book. Tonight's last line reads: E. Lorne, suite 1.",
        "Das Gästebuch. Die letzte Zeile von heute lautet: E. Lorne, Suite 1.",
        "Le livre d'or. La dernière ligne de ce soir : E. Lorne, suite 1.",
        "Il libro degli ospiti. L'ultima riga di stasera: E. Lorne, suite 1.",
        "El libro de huéspedes. La última línea de esta noche: E. Lorne, suite 1."),
    "Foyer1921_SignBar": ("BAR", "BAR", "BAR", "BAR", "BAR"),
    "Item_SigilTablet_Title": (
        "Slate tablet", "Schiefertafel", "Tablette d'ardoise", "Tavoletta di ardesia", "Tablilla de pizarra"),
    "Item_SigilTablet_Description": (
        "Cold, heavy slate. Three rings and four cuts are carved into it.",
        "Kalter, schwerer Schiefer. Drei Ringe und vier Kerben sind eingeritzt.",
        "Ardoise froide et lourde. Trois anneaux et quatre entailles y sont gravés.",
        "Ardesia fredda e pesante. Vi sono incisi tre anelli e quattro tagli.",
        "Pizarra fría y pesada. Lleva grabados tres anillos y cuatro cortes."),
}


def dump(out, path, value):
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=CONTENT)
    parser.add_argument("--start-view", default=None)
    args = parser.parse_args()
    out = args.out
    dump(out, "scenes/Room_Foyer1921.json", scene(args.start_view))
    if args.start_view:
        return
    catalog = [{"key": "Room_Foyer1921", "file": "scenes/Room_Foyer1921.json", "type": "scene",
                "labels": ["Scene", "Room"]}, lighting.catalog_entry("Room_Foyer1921")]
    for key, model in models().items():
        dump(out, "models/foyer1921/%s.json" % key, lighting.shine_model(model))
        catalog.append({"key": key, "file": "models/foyer1921/%s.json" % key, "type": "template",
                        "labels": ["Item", "Model"]})
    for item_id, item_type, model in ITEMS:
        dump(out, "data/foyer1921/%s.json" % item_id, {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": item_id + "_Title", "descriptionKey": item_id + "_Description", "itemType": item_type,
            "inventoryIcon": "Icon_" + item_id[len("Item_"):], "model": model}})
        catalog.append({"key": item_id, "file": "data/foyer1921/%s.json" % item_id, "type": "data", "labels": ["Item"]})
        # The icon is drawn by icons.py with the other item icons.
        catalog.append({"key": "Icon_" + item_id[len("Item_"):], "file": "icons/Icon_%s.png" % item_id[len("Item_"):],
                        "type": "bytes", "labels": ["Sprite", "Icon"]})
    for key, fields in SOUNDS.items():
        dump(out, "data/foyer1921/%s.json" % key, {"type": "Trovask.Audio.Sound.SoundEffect",
                                                   "fields": dict({"name": key}, **fields)})
        catalog.append({"key": key, "file": "data/foyer1921/%s.json" % key, "type": "data", "labels": ["Sound"]})
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump(out, "strings/foyer1921/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Foyer1921_" + lang, "file": "strings/foyer1921/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(out, "catalog", "foyer1921.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
