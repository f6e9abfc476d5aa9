#!/usr/bin/env python3
"""Writes the foyer's content: the scene Room_Foyer with its close-ups and main tutorial, the item
models of the room key and Edda's first notebook, their item data, the foyer's sound effects and
synthesiser recipes, its string tables and its catalogue part.

    python3 scripts/content/foyer.py                 # writes into content/
    python3 scripts/content/foyer.py --out DIR       # into another content folder
    python3 scripts/content/foyer.py --out DIR --start-view CloseUp_CheckInBox
                                                     # the scene opens on that view (pictures only)

The JSON it writes is what the game loads; edit this script, not the JSON.
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from foyer_build import DP, FOV, Style, comp, obj, particle, r4  # noqa: E402
import foyer_closeups  # noqa: E402
from foyer_closeups import close_ups, ring_path  # noqa: E402
from foyer_props import CHECK_IN_HOLES, INK, PAPER, LEATHER, key  # noqa: E402
from foyer_room import room_view  # noqa: E402
import foyer_strings  # noqa: E402
import lighting  # noqa: E402
import year_wheel  # noqa: E402
from foyer1921_devices import LETTERS as MORSE_LETTERS  # noqa: E402

ITEM_LAYER = 8
RECORD = "CheckInCombinationLockSaveData"


# Light: storm light at the two windows, the wall sconces and the banker's lamp; each close-up
# its own lamp (name, position, colour, intensity, range, radius; see lighting.py).
_KEY = ("Key", [-3.2, 3.4, -1.2], "#ffd7a8", 1.25, 11.0, 0.9)
_RIM = ("Storm", [3.8, 2.6, 0.8], "#8aa8e0", 0.55, 9.0, 0.7)
LIGHTS = {
    "Room_Foyer": [("StormL", [-2.2, 1.3, 2.45], "#90b0ea", 1.1, 6.0, 0.55),
                   ("StormR", [2.2, 1.3, 2.45], "#90b0ea", 1.1, 6.0, 0.55),
                   ("SconceL", [-1.51, 1.28, 2.5], "#ffbe78", 1.3, 5.0, 0.12),
                   ("SconceR", [1.51, 1.28, 2.5], "#ffbe78", 1.3, 5.0, 0.12),
                   ("DeskLamp", [-1.3, 0.3, 0.8], "#ffd28c", 0.9, 2.4, 0.06),
                   ("Fill", [0.0, 2.2, -1.8], "#b09070", 0.55, 9.0, 1.2)],
    "CloseUp_Reception": [_KEY, _RIM, ("DeskLamp", [-4.2, -0.65, 1.2], "#ffd28c", 1.0, 3.5, 0.1)],
    "CloseUp_CheckInBox": [_KEY, _RIM],
    "CloseUp_KeyBoard": [_KEY, _RIM],
    "CloseUp_LiftGate": [_KEY, _RIM],
}


# --- the scene -----------------------------------------------------------------------------------

def camera():
    return obj("Camera", tag="MainCamera", comps=[
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.1, farClip=60.0, clearColor="#07080C",
             cullingMask=-1 & ~(1 << ITEM_LAYER)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.CameraRoomEnterAnimation", duration=1.2),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=["Foyer"], mainCamera="Camera"),
    ])


def systems():
    return obj("Systems", children=[
        obj("Items", comps=[
            comp("Trovask.Vorn.ItemLoader"),
            comp("Trovask.Vorn.ItemCollectAnimation", duration=0.6, maxScale=1.6),
            comp("Trovask.Vorn.ItemCollector"),
        ]),
        # The intro's text; its spoken line plays with the tutorial's first step (see voice()).
        obj("RoomIntro", comps=[comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Foyer", clipName="VO_Intro",
                                     voiceOverPlayer="VoiceOverPlayer_Foyer")]),
        obj("Music", comps=[comp("Trovask.Audio.MusicTrigger", audioClipReference="Music_Hall")]),
        obj("Storm", comps=[comp("Trovask.Audio.RoomTone", clip="Sfx_Foyer_Storm")]),
        obj("Clock", comps=[
            comp("Trovask.Engine.AudioSource", loop=True, outputGroup="Ambience", volume=0.5),
            comp("Trovask.Audio.AmbientSoundPlayer", soundEffect="Sound_Foyer_Clock", audioSource="Systems/Clock"),
        ]),
    ])


def close_up_fade():
    """The black frame of the close-up switches (and of the state listeners' changes)."""
    return obj("CloseUpFade", comps=[
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", sortingOrder=50),
        comp("Trovask.Vorn.UI.Raycaster"),
        comp("Trovask.Vorn.BlackFade", image="CloseUpFade/Image", raycaster="CloseUpFade#Trovask.Vorn.UI.Raycaster",
             transitionDuration=0.35, fadeOutOnSceneLoad=False),
        comp("Trovask.Vorn.ScreenFadeHook", fade="CloseUpFade#Trovask.Vorn.BlackFade"),
    ], children=[obj("Image", comps=[
        comp("Trovask.Engine.RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
             anchoredPosition=[0, 0], sizeDelta=[0, 0]),
        comp("Trovask.Engine.Image", color="#00000000", raycastTarget=True),
    ])])


# What each view asks the player to look at beyond its tap targets (those are checked anyway):
# points local to the named part (a path below the view) that must show inside the safe area on
# every landscape screen, and that remarks keep clear of (tests/game/rooms/RoomFramingTest.cpp).
def focus():
    c = foyer_closeups
    lid_edge = c.BOX_DEPTH + 0.08
    tilt = math.radians(104)
    # The far edge of the opened lid and the key hung inside it, in the box's own frame.
    lid_top = [c.BOX_TOP + 0.2 * math.cos(tilt) + lid_edge * math.sin(tilt),
               c.BOX_DEPTH + 0.2 * math.sin(tilt) - lid_edge * math.cos(tilt)]
    hook = [c.BOX_TOP + 0.55 * lid_edge * math.sin(tilt), c.BOX_DEPTH - 0.55 * lid_edge * math.cos(tilt)]
    return {
        "Room_Foyer": {
            "HotelSign": [[-2.36, 0.32, 0], [2.36, 0.32, 0]],
            "Clock": [[0, 0.45, 0]],
            "BarDoor": [[0, 2.3, 0]],
        },
        "CloseUp_CheckInBox": {
            "CheckInBox/Open": [[-c.BOX_HALF_W, lid_top[0], lid_top[1]], [c.BOX_HALF_W, lid_top[0], lid_top[1]],
                                [-2.2, hook[0], hook[1]]],
        },
    }


def add_focus(views):
    for view in views:
        for path, points in focus().get(view["name"], {}).items():
            target = view
            for name in path.split("/"):
                target = next(c for c in target.get("children", []) if c["name"] == name)
            target.setdefault("components", []).append(comp("Trovask.Vorn.FramingFocus", points=points))
    return views


def views(start_view):
    default = "Foyer/" + (start_view or "Room_Foyer")
    # Static geometry: the renderer merges the room's meshes per material and checks each frame
    # that none has moved, changed or hidden (those then draw alone).
    return lighting.light_room(obj("Foyer", comps=[
        comp("Trovask.Vorn.ItemStateManager"),
        comp("Trovask.Engine.StaticGeometry"),
        comp("Trovask.Vorn.CloseUpTransition", blackFade="CloseUpFade#Trovask.Vorn.BlackFade", defaultSource=default),
    ], children=add_focus([room_view()] + close_ups())), "Room_Foyer", LIGHTS, ambient="#4a4852")


def ui_effect(effect_id):
    """A step's pointer at a part of the interface, found there by its cross-scene id."""
    return comp("Trovask.Vorn.AttentionEffectTrigger_UI", id=effect_id)


def tutorial():
    room = "Foyer/Room_Foyer"
    reception = "Foyer/CloseUp_Reception"
    transition = "Foyer#Trovask.Vorn.CloseUpTransition"
    base = "MainTutorial/"

    # A player who leaves mid-tutorial comes back to the room as it was at the last of these steps
    # reached, and the tutorial picks up there: each begins from a state a reload restores (the bag
    # shut, a view shown, no menu open).
    resumable = {"OpenInventory", "CloseUpReception", "CloseUpCheckInBox", "UseRings", "NavigationArrow",
                 "OpenMenuBar"}

    def step(name, kind, text_key, position="Top", fields=None, comps=None, children=None):
        f = {"textKey": text_key, "panelPosition": position}
        if name in resumable:
            f["resumable"] = True
        f.update(fields or {})
        return obj(name, comps=[comp("Trovask.Vorn.Tutorials." + kind, **f)] + (comps or []), children=children)

    def selective(paths):
        return comp("Trovask.Vorn.SelectiveInput", enableOnTutorialStart=paths)

    def glint(path):
        return comp("Trovask.Vorn.AttentionEffectTrigger", attentionEffect=path)

    def voice(clip):
        return comp("Trovask.Vorn.Tutorials.TutorialVoiceOver", clipName=clip, voiceOverPlayer="VoiceOverPlayer_Foyer")

    rings = [ring_path(i) for i in range(4)]
    arrows = "Foyer/CloseUp_CheckInBox/CheckInBox/Arrows/"
    steps = [
        step("CollectItem", "Tutorial_CollectItem", "Tutorial_CollectItem", fields={
            "startDelay": 1.5, "closeEffect": base + "CollectItem/PopupClose#Trovask.Vorn.AttentionEffectTrigger_UI"},
            comps=[selective([room + "/Item_CheckInKey"]), glint(room + "/Item_CheckInKey/Glint")],
            children=[obj("PopupClose", comps=[ui_effect("ItemPopupClose")])]),
        step("OpenInventory", "Tutorial_OpenInventory", "Tutorial_OpenInventory",
             comps=[ui_effect("InventoryButton"), voice("VO_Tutorial_Inventory")]),
        step("SelectItem", "Tutorial_SelectItem", "Tutorial_SelectItem", fields={"itemID": "Item_CheckInKey"},
             comps=[ui_effect("InventorySlot")]),
        # On the workbench the item's title is hidden: the text stands there, clear of the model.
        step("RotateItem", "Tutorial_RotateItem", "Tutorial_RotateItem", position="ToolTutorial",
             fields={"angleThreshold": 90.0},
             comps=[comp("Trovask.Vorn.AttentionEffectTrigger_Item", arrowType="Rotation")]),
        step("ZoomItem", "Tutorial_ZoomItem", "Tutorial_ZoomItem", position="ToolTutorial",
             fields={"zoomDistanceThreshold": 1.0},
             comps=[comp("Trovask.Vorn.AttentionEffectTrigger_Item", arrowType="Zoom")]),
        step("CloseInventory", "Tutorial_CloseInventory", "Tutorial_CloseInventory",
             comps=[ui_effect("InventoryClose")]),
        step("CloseUpReception", "Tutorial_CloseUp", "Tutorial_CloseUpReception", fields={"transition": transition},
             comps=[selective([room + "/Desk"]), glint(room + "/Desk/Glint"), voice("VO_Tutorial_Look")]),
        step("CloseUpCheckInBox", "Tutorial_CloseUp", "Tutorial_CloseUpCheckInBox", fields={"transition": transition},
             comps=[selective([reception + "/Box"]), glint(reception + "/Box/Glint")]),
        step("UseRings", "Tutorial_UseInteractiveElement", "Tutorial_UseInteractiveElement", fields={
            "rings": [r + "#Trovask.Vorn.Rotatable1DRing" for r in rings],
            "arrowVFX": [arrows + "Ring1Arrow", arrows + "Ring4Arrow"]},
            comps=[selective(rings)]),
        step("NavigationArrow", "Tutorial_NavigationArrow", "Tutorial_NavigationArrow",
             fields={"transition": transition}, comps=[ui_effect("BackArrow")]),
        step("OpenMenuBar", "Tutorial_OpenMenuBar", "Tutorial_OpenMenuBar", position="Bottom",
             comps=[ui_effect("MenuBarButton")]),
        step("OpenHintPanel", "Tutorial_OpenHintPanel", "Tutorial_OpenHintPanel", position="Bottom",
             comps=[ui_effect("HintButton")]),
        step("UseHint", "Tutorial_UseHint", "Tutorial_UseHint", position="Bottom",
             comps=[ui_effect("HintCard")]),
        step("USP", "Tutorial_USP", "Tutorial_USP", position="Bottom"),
    ]
    return obj("MainTutorial", comps=[comp("Trovask.Vorn.Tutorials.MainTutorialSequence", saveKey="MainTutorial")],
               children=steps)


def scene(start_view=None):
    return {"name": "Room_Foyer", "objects": [camera(), systems(), close_up_fade(), views(start_view), tutorial(),
                                              year_wheel.hub("Room_Foyer")]}


# --- item models ---------------------------------------------------------------------------------

def item_camera(root, read_mode):
    comps = [
        comp("Trovask.Engine.Camera", fieldOfView=30.0, nearClip=0.05, farClip=20.0, depth=2.0, clearColor="#17110D",
             cullingMask=1 << ITEM_LAYER),
        # Clear of the title above and the slot columns at the sides (canvas units).
        comp("Trovask.Vorn.CameraItemFitter", useSafeArea=True,
             defaultPixelPadding={"top": 150, "bottom": 20, "left": 200, "right": 200}),
    ]
    if read_mode:
        comps += [comp("Trovask.Vorn.ReadModeScroll"), comp("Trovask.Vorn.ReadModeZoom")]
    else:
        comps += [comp("Trovask.Vorn.PinchZoom")]
    return obj("Camera", [0, 0, -3], comps=comps)


def arrow(name, root, start, target, rate=160):
    path = "%s/Arrows/%s" % (root, name)
    # A dense, fine streak from a small ball: a sparse row of square particles reads as a line of
    # missing-glyph boxes.
    trail = particle("Trail", [0, 0, 0], layer=ITEM_LAYER, shape="Sphere", radius=0.02, rateOverTime=rate,
                     startLifetime=[0.25, 0.35], startSpeed=[0, 0.01], startSize=[0.012, 0.02], simulationSpace="World",
                     maxParticles=70, sortingOrder=6, tint="#FFF0C8E0")
    trail["components"].append(comp("Trovask.Vorn.SimplePositionAnimation", PlayOnEnable=False, loop=True,
                                    delayBetweenAnimations=0.3, duration=0.9, targetPosition=target))
    burst = particle("Dissolve", [0, 0, 0], layer=ITEM_LAYER, looping=False, shape="Sphere", radius=0.15,
                     rateOverTime=0, bursts=[{"time": 0, "count": 20}], startLifetime=[0.4, 0.6],
                     startSpeed=[0.3, 0.7], startSize=[0.03, 0.06], simulationSpace="Local", maxParticles=24,
                     sortingOrder=6, duration=0.7, tint="#FFF0C8E0")
    return obj(name, start, comps=[comp("Trovask.Vorn.Tutorials.TutorialArrowVFX", arrowVFX=[path + "/Trail"],
                                        arrowDissolveVFX=[path + "/Dissolve"], positionAnimations=[path + "/Trail"])],
               children=[trail, burst])


def key_model():
    root = "Model_CheckInKey"
    st = Style(ITEM_LAYER)
    # The key's box spans x -1.04..0.5 and y -0.7..0.16 at scale 1; centred on the model's origin.
    model = obj("KeyModel", children=[
        key(st, "Key", [0.27, 0.27, 0], tag_front_key="Item_CheckInKey_Text", tag_groups=CHECK_IN_HOLES,
            detailed=True)])
    return obj(root, comps=[
        comp("Trovask.Vorn.BoxVolume", size=[2.7, 1.75]),
        comp("Trovask.Vorn.ItemRotation", targetTransform=root + "/KeyModel"),
        comp("Trovask.Vorn.PinchZoomDetector"),
        comp("Trovask.Vorn.Tutorials.ItemTutorialEffects", rotation=root + "/Arrows/RotateArrow",
             zoom=root + "/Arrows/ZoomArrow", itemRotation=root + "#Trovask.Vorn.ItemRotation",
             zoomTransform=root + "/Camera"),
        comp("Trovask.Vorn.ItemSetup"),
    ], children=[
        model,
        obj("Cone", comps=[comp("Trovask.Vorn.ConeVolume", maxRadius=0.6, distanceAtMaxZoomIn=0.35)]),
        item_camera(root, False),
        obj("Arrows", children=[
            # Across the key, between its tag and its shaft, where the finger drags.
            arrow("RotateArrow", root, [-0.75, 0.02, -0.3], [1.3, 0, 0]),
            arrow("ZoomArrow", root, [0.15, 0.15, -0.3], [0.45, 0.4, 0]),
        ]),
    ])


# Edda's notebook: which pages each notebook item holds, its last turnable page and the page it
# opens at the first time it is shown.
NOTEBOOKS = {1: (2, 1), 2: (4, 2), 3: (6, 4), 4: (9, 6)}
NOTEBOOK_RING = 0.07
NOTEBOOK_PAGE = 0.012


def notebook_page(st, index, pw, ph):
    """One sheet on the ring: its paper, its text facing the camera, and the transparent ink layer
    the marker draws on. In the binder's frame the sheet lies in XZ (Y towards the camera), its
    spine edge on the ring, so the texts and the ink turn back by 90 degrees about X."""
    cover = index == 0
    x = pw / 2 + NOTEBOOK_RING * 0.6
    face = NOTEBOOK_PAGE * 0.4 + 0.002
    children = [st.box("Sheet", [x, 0, 0], [pw, NOTEBOOK_PAGE * 0.8, ph], LEATHER if cover else PAPER,
                       emission=None if cover else "#3a362c")]
    up = [90, 0, 0]
    if cover:
        children += [
            st.text("Initials", [x, face, 0.25], text="E. L.", size=0.2, color="#d8b66a", rot=up),
            st.text("Text", [x, face, -0.2], key="Notebook_Page0", size=0.085, color="#e8d8b0", max_width=pw - 0.25,
                    pixels=128, rot=up),
        ]
    elif index == 1:
        children += [
            st.text("Letterhead", [x, face, ph / 2 - 0.15], key="Notebook_Page1_Letterhead", size=0.082,
                    color="#5a2a1a", max_width=pw - 0.1, pixels=128, rot=up),
            st.box("Rule", [x, face - 0.001, ph / 2 - 0.29], [pw - 0.2, 0.002, 0.006], "#8a7a60"),
            st.text("Text", [x - pw / 2 + 0.1, face, ph / 2 - 0.34], key="Notebook_Page1", size=0.085, color=INK,
                    align="UpperLeft", max_width=pw - 0.2, pixels=128, rot=up),
        ]
    elif index == 2:
        children.append(st.text("Text", [x - pw / 2 + 0.1, face, ph / 2 - 0.12], key="Notebook_Page2", size=0.085,
                                color=INK, align="UpperLeft", max_width=pw - 0.2, pixels=128, rot=up))
        children += cipher_parts(st, x, face, ph)
    elif index != 5:
        # At least 12 px on a phone held sideways.
        children.append(st.text("Text", [x - pw / 2 + 0.1, face, ph / 2 - 0.12], key="Notebook_Page%d" % index,
                                size=0.085, color=INK, align="UpperLeft", max_width=pw - 0.2, pixels=128, rot=up))
        if index == 3:
            children += morse_parts(st, x, face, ph)
    children.append(st.quad("Ink", [x, face + 0.001, 0], [pw, ph], "#FFFFFF", shader="Sprite", order=3, rot=up,
                            comps=[comp("Trovask.Engine.Paintable", width=256, height=352)]))
    return obj("Page%d" % index, [0, 0, 0], comps=[comp("Trovask.Vorn.Page", animatePageRotation=True,
                                                        thickness=NOTEBOOK_PAGE)], children=children)


def cipher_parts(st, x, face, ph):
    """The year-wheel's cipher on page 2: the digits 0-9, each beside its sign, in two columns, drawn
    from the wheel's own table (year_wheel.py). Each sign stands upright like the page's texts
    (turned 90 degrees about X out of the sheet's XZ plane) and is drawn facing -z as on the
    wheel's own tiles."""
    k = 0.045  # half a sign's cell
    t = year_wheel.STROKE * k
    parts = []
    for d, name in enumerate(year_wheel.NAMES):
        col, row = divmod(d, 5)
        cx = x - 0.2 + col * 0.42
        cz = ph / 2 - 0.72 - row * 0.15
        parts.append(st.text("Digit%d" % d, [cx - 0.14, face, cz], text=str(d), size=0.1, color=INK, rot=[90, 0, 0]))
        parts.append(st.text("Equals%d" % d, [cx - 0.065, face, cz], text="=", size=0.1, color=INK, rot=[90, 0, 0]))
        strokes = []
        for i, stroke in enumerate(year_wheel.strokes(name)):
            n = "Stroke%d" % i
            kind = stroke[0]
            if kind == "dot":
                strokes.append(st.cyl(n, [stroke[1] * k, stroke[2] * k, 0], stroke[3] * k, 0.002, INK, segments=12,
                                      rot=[90, 0, 0]))
            elif kind == "ring":
                strokes.append(st.torus(n, [stroke[1] * k, stroke[2] * k, 0], stroke[3] * k, t / 2, INK, segments=24,
                                        rings=4, rot=[90, 0, 0]))
            else:
                if kind == "line":
                    segments = [(stroke[1], stroke[2], stroke[3], stroke[4])]
                else:
                    _, ax, ay, r, a0, a1 = stroke
                    pts = [(ax + r * math.cos(math.radians(a0 + (a1 - a0) * j / 6)),
                            ay + r * math.sin(math.radians(a0 + (a1 - a0) * j / 6))) for j in range(7)]
                    segments = [(pts[j][0], pts[j][1], pts[j + 1][0], pts[j + 1][1]) for j in range(6)]
                for j, (x0, y0, x1, y1) in enumerate(segments):
                    length = math.hypot(x1 - x0, y1 - y0) * k + t * 0.9
                    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
                    strokes.append(st.box("%s_%d" % (n, j), [(x0 + x1) / 2 * k, (y0 + y1) / 2 * k, 0], [length, t, 0.002],
                                          INK, rot=[0, 0, angle]))
        parts.append(obj("Sign%d_%s" % (d, name), [cx + 0.04, face, cz], [90, 0, 0], children=strokes))
    return parts


def morse_parts(st, x, face, ph):
    """The Morse table on page 3: the letters and digits in three columns of twelve, each beside its
    dots and dashes drawn as marks, from the telegraph's own table (foyer1921_devices.py), so the
    page and the key never disagree. Letters at the page's type size; the marks stand upright like
    the cipher's signs on page 2."""
    parts = []
    for n, (char, code) in enumerate(MORSE_LETTERS.items()):
        col, row = divmod(n, 12)
        cx = x - 0.5 + 0.04 + col * 0.31
        cz = ph / 2 - 0.40 - row * 0.092
        parts.append(st.text("Char%d" % n, [cx, face, cz], text=char.upper(), size=0.085, color=INK, rot=[90, 0, 0]))
        marks = []
        px = 0.07
        for i, symbol in enumerate(code):
            if symbol == ".":
                marks.append(st.cyl("Dot%d" % i, [px + 0.012, 0, 0], 0.012, 0.002, INK, segments=12, rot=[90, 0, 0]))
                px += 0.04
            else:
                marks.append(st.box("Dash%d" % i, [px + 0.02, 0, 0], [0.04, 0.018, 0.002], INK))
                px += 0.052
        parts.append(obj("Code%d" % n, [cx, face, cz], [90, 0, 0], children=marks))
    return parts


def ring_layout(count):
    """The pages' resting places on the ring, top of the stack first (as the game lays them out)."""
    d = 2 * NOTEBOOK_RING
    total = count * NOTEBOOK_PAGE
    scale = d / total if total > d else 1.0
    h = min(total, d) / d
    places = []
    for k in range(count):
        c = h - 2 * scale * (k + 0.5) * NOTEBOOK_PAGE / d
        places.append([NOTEBOOK_RING * math.sqrt(max(0.0, 1 - c * c)), NOTEBOOK_RING * c, 0])
    return places


def notebook_model(number=1):
    """The ring-bound notebook in the read-mode view: the stack of pages on its rings, the top page
    facing the camera; a swipe turns a page over the rings to the back. Every notebook item draws
    on one shared drawing ("Notebook")."""
    root = "Model_Notebook_%02d" % number
    pages, start = NOTEBOOKS[number]
    turnable = pages - 1
    st = Style(ITEM_LAYER)
    pw, ph = 1.05, 1.45
    binder = root + "/NotebookModel/Binder"
    sheets = []
    for i, place in enumerate(ring_layout(pages)):
        page = notebook_page(st, i, pw, ph)
        page["position"] = r4(place)
        sheets.append(page)
    rings = [st.torus("Ring%d" % (i + 1), [0, 0, (i - 3) * 0.19], NOTEBOOK_RING, 0.012, "#a3a098", rot=[90, 0, 0],
                      segments=16, rings=6) for i in range(7)]
    # The model turns about its middle, where the camera looks: the fitter then frames the ball the
    # book sweeps around it, not one around the spine (which left the book a third of the workbench).
    middle = (pw + 0.08) / 2
    model = obj("NotebookModel", [0, 0, 0], children=[
        st.box("BackCover", [pw / 2 + 0.04 - middle, 0, 0.1], [pw + 0.08, ph + 0.1, 0.04], LEATHER),
        obj("Binder", [-middle, 0, 0], rot=[-90, 0, 0], comps=[
            comp("Trovask.Vorn.Notebook", turnablePageCount=turnable, ringRadius=NOTEBOOK_RING, pageTurnSpeed=300),
            comp("Trovask.Vorn.PageSwipe", notebook=binder),
        ], children=rings + sheets),
    ])
    return obj(root, comps=[
        comp("Trovask.Vorn.BoxVolume", size=[1.6, 1.7]),
        comp("Trovask.Vorn.ItemRotation", targetTransform=root + "/NotebookModel"),
        comp("Trovask.Vorn.ItemSetup"),
        comp("Trovask.Vorn.MarkerToolItem", useOverrideSaveID=True, overrideSaveID="Notebook"),
        comp("Trovask.Vorn.NotebookSaveStateHandler", defaultPageStartIndex=start, notebook=binder),
        comp("Trovask.Vorn.NotebookMarkerToolOptimizer", notebook=binder),
    ], children=[
        model,
        obj("Cone", comps=[comp("Trovask.Vorn.ConeVolume", maxRadius=0.8, distanceAtMaxZoomIn=0.4)]),
        item_camera(root, True),
    ])


# --- data, sounds, strings, catalogue ------------------------------------------------------------

def item_data():
    return {
        "Item_CheckInKey": {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": "Item_CheckInKey_Title", "descriptionKey": "Item_CheckInKey_Description",
            "inventoryIcon": "Icon_CheckInKey", "itemType": "Regular", "model": "Model_CheckInKey"}},
        "Item_Notebook_01": {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": "Item_Notebook_01_Title", "descriptionKey": "Item_Notebook_01_Description",
            "inventoryIcon": "Icon_Notebook_01", "itemType": "Special", "slotPositionIndex": 0, "model": "Model_Notebook_01"}},
        **{"Item_Notebook_%02d" % n: {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": "Item_Notebook_%02d_Title" % n, "descriptionKey": "Item_Notebook_%02d_Description" % n,
            "inventoryIcon": "Icon_Notebook_01", "itemType": "Special", "slotPositionIndex": 0,
            "model": "Model_Notebook_%02d" % n}} for n in (2, 3, 4)},
    }


def sound(name, clip, group="Effects", loop=False, volume=(0.9, 1.0), pitch=(0.96, 1.04), spatialize=True):
    return {"type": "Trovask.Audio.Sound.SoundEffect", "fields": {
        "name": name, "group": group, "clips": [clip], "loop": loop, "spatialize": spatialize,
        "volume": list(volume), "pitch": list(pitch)}}


def sounds():
    return {
        "Sound_Foyer_Chime": sound("Sound_Foyer_Chime", "Sfx_Chime", pitch=(0.99, 1.01)),
        "Sound_Foyer_DoorCreak": sound("Sound_Foyer_DoorCreak", "Sfx_DoorCreak"),
        "Sound_Foyer_DoorRattle": sound("Sound_Foyer_DoorRattle", "Sfx_Foyer_DoorRattle"),
        "Sound_Foyer_DoorUnlock": sound("Sound_Foyer_DoorUnlock", "Sfx_Foyer_DoorUnlock", pitch=(1.0, 1.0)),
        "Sound_Foyer_RingPass": sound("Sound_Foyer_RingPass", "Sfx_Foyer_RingPass", volume=(0.6, 0.75),
                                      pitch=(0.92, 1.08)),
        "Sound_Foyer_RingSettle": sound("Sound_Foyer_RingSettle", "Sfx_Foyer_RingSettle", volume=(0.7, 0.8)),
        "Sound_Foyer_Thunder": sound("Sound_Foyer_Thunder", "Sfx_Foyer_Thunder", group="Ambience", volume=(0.6, 0.9),
                                     pitch=(0.9, 1.05), spatialize=False),
        "Sound_Foyer_Clock": sound("Sound_Foyer_Clock", "Sfx_Foyer_Clock", group="Ambience", loop=True,
                                   volume=(0.45, 0.45), pitch=(1.0, 1.0), spatialize=False),
    }


def env(attack=0.002, decay=0.0, sustain=1.0, release=0.01):
    return {"attack": attack, "decay": decay, "sustain": sustain, "release": release}


def click(delay, lowpass, gain, length=0.012, seed=1):
    return {"wave": "white", "delay": delay, "length": length, "lowpass": lowpass, "gain": gain, "seed": seed,
            "envelope": env(0.001, length * 0.6, 0.0, length * 0.3)}


def recipes():
    return {
        # Wind against the windows, rain and two gusts; the beds run the whole length so the room tone
        # loops without a seam. Thunder comes now and then as an ambient one-shot.
        "Sfx_Foyer_Storm": {"name": "Sfx_Foyer_Storm", "duration": 12, "channels": 2, "peak": 0.5, "seed": 21,
                            "layers": [
                                {"wave": "pink", "lowpass": 700, "gain": 0.9, "pan": -0.3, "seed": 3,
                                 "envelope": env(0.005, 0, 1, 0.01)},
                                {"wave": "pink", "lowpass": 900, "gain": 0.8, "pan": 0.3, "seed": 4,
                                 "envelope": env(0.005, 0, 1, 0.01)},
                                {"wave": "white", "lowpass": 5200, "gain": 0.12, "seed": 5,
                                 "envelope": env(0.005, 0, 1, 0.01)},
                                {"wave": "pink", "lowpass": 1600, "gain": 0.9, "delay": 1.5, "length": 5.0,
                                 "pan": 0.4, "seed": 6, "envelope": env(2.0, 0, 1, 2.5)},
                                {"wave": "pink", "lowpass": 1300, "gain": 0.8, "delay": 6.0, "length": 5.0,
                                 "pan": -0.4, "seed": 7, "envelope": env(2.5, 0, 1, 3.0)},
                            ]},
        "Sfx_Foyer_Thunder": {"name": "Sfx_Foyer_Thunder", "duration": 5.0, "channels": 2, "peak": 0.7, "seed": 31,
                              "layers": [
                                  {"wave": "pink", "lowpass": 170, "gain": 1.6, "delay": 0.1, "pan": -0.2, "seed": 9,
                                   "envelope": env(0.06, 3.8, 0, 0.8)},
                                  {"wave": "pink", "lowpass": 420, "gain": 0.6, "delay": 0.05, "length": 1.4,
                                   "pan": 0.3, "seed": 10, "envelope": env(0.02, 1.0, 0, 0.3)},
                                  {"wave": "sine", "freq": 46, "sweepTo": 30, "gain": 0.5, "delay": 0.1, "length": 3.5,
                                   "envelope": env(0.1, 2.6, 0, 0.6)},
                              ]},
        "Sfx_Foyer_Clock": {"name": "Sfx_Foyer_Clock", "duration": 2.0, "peak": 0.6, "layers": [
            click(0.0, 6500, 0.7, 0.01, 2),
            {"wave": "sine", "freq": 2300, "length": 0.03, "gain": 0.25, "envelope": env(0.001, 0.02, 0, 0.008)},
            click(1.0, 3200, 0.8, 0.012, 3),
            {"wave": "sine", "freq": 1500, "delay": 1.0, "length": 0.035, "gain": 0.3,
             "envelope": env(0.001, 0.025, 0, 0.01)},
        ]},
        "Sfx_Foyer_RingPass": {"name": "Sfx_Foyer_RingPass", "duration": 0.05, "peak": 0.7, "layers": [
            click(0.0, 7000, 0.8, 0.006, 4),
            {"wave": "square", "freq": 3100, "length": 0.014, "gain": 0.15, "envelope": env(0.001, 0.01, 0, 0.003)},
        ]},
        "Sfx_Foyer_RingSettle": {"name": "Sfx_Foyer_RingSettle", "duration": 0.14, "peak": 0.6, "layers": [
            {"wave": "sine", "freq": 950, "sweepTo": 620, "length": 0.09, "gain": 0.6,
             "envelope": env(0.001, 0.06, 0, 0.02)},
            click(0.0, 2600, 0.4, 0.01, 5),
        ]},
        "Sfx_Foyer_DoorUnlock": {"name": "Sfx_Foyer_DoorUnlock", "duration": 0.7, "peak": 0.8, "layers": [
            click(0.0, 3200, 0.9, 0.03, 6),
            {"wave": "square", "freq": 190, "sweepTo": 120, "length": 0.09, "gain": 0.35,
             "lowpass": 1200, "envelope": env(0.002, 0.06, 0, 0.02)},
            click(0.24, 2200, 1.0, 0.045, 7),
            {"wave": "sine", "freq": 95, "sweepTo": 70, "delay": 0.24, "length": 0.3, "gain": 0.7,
             "envelope": env(0.002, 0.2, 0, 0.05)},
        ]},
        "Sfx_Foyer_DoorRattle": {"name": "Sfx_Foyer_DoorRattle", "duration": 0.5, "peak": 0.7, "layers": [
            click(0.0, 2600, 0.9, 0.02, 8), click(0.09, 2300, 0.7, 0.02, 9), click(0.19, 2800, 0.8, 0.02, 10),
            click(0.27, 2100, 0.6, 0.025, 11),
            {"wave": "square", "freq": 140, "length": 0.33, "gain": 0.12, "lowpass": 700,
             "envelope": env(0.005, 0.25, 0, 0.05)},
        ]},
    }


def catalog(sound_keys, recipe_keys, icon_keys):
    assets = [
        {"key": "Room_Foyer", "file": "scenes/Room_Foyer.json", "type": "scene", "labels": ["Scene", "Room"]},
        {"key": "Model_CheckInKey", "file": "models/foyer/Model_CheckInKey.json", "type": "template",
         "labels": ["Item", "Model"]},
        {"key": "Model_Notebook_01", "file": "models/foyer/Model_Notebook_01.json", "type": "template",
         "labels": ["Item", "Model"]},
        {"key": "Item_CheckInKey", "file": "data/foyer/Item_CheckInKey.json", "type": "data", "labels": ["Item"]},
        {"key": "Item_Notebook_01", "file": "data/foyer/Item_Notebook_01.json", "type": "data", "labels": ["Item"]},
    ]
    assets += [{"key": "Model_Notebook_%02d" % n, "file": "models/foyer/Model_Notebook_%02d.json" % n, "type": "template",
                "labels": ["Item", "Model"]} for n in (3, 4)]
    assets += [{"key": "Item_Notebook_%02d" % n, "file": "data/foyer/Item_Notebook_%02d.json" % n, "type": "data",
                "labels": ["Item"]} for n in (3, 4)]
    # Item_Notebook_02 is written here with the others but catalogued with the suite, where it is found.
    assets += [
        {"key": "VoiceOverPlayer_Foyer", "file": "data/foyer/VoiceOverPlayer_Foyer.json", "type": "data"},
    ]
    assets += [{"key": k, "file": "data/foyer/%s.json" % k, "type": "data"} for k in sound_keys]
    assets += [{"key": k, "file": "data/foyer/%s.png" % k, "type": "bytes", "labels": ["Sprite"]} for k in icon_keys]
    assets += [{"key": k, "file": "audio/rendered/%s.wav" % k, "type": "bytes", "labels": ["Audio"]}
               for k in recipe_keys]
    assets += [{"key": "StringTable_Foyer_" + lang, "file": "strings/foyer/%s.json" % lang, "type": "data",
                "labels": ["StringTable", lang]} for lang in foyer_strings.LANGUAGES]
    return {"assets": assets}


def write(path, value, compact_objects=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact_objects:
            f.write(compact(value))
        else:
            json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def compact(value, indent=0):
    """One object per line (with its components on it), children indented: readable diffs for
    large scenes without a line per number."""
    pad = " " * indent
    if isinstance(value, dict) and "name" in value and ("components" in value or "children" in value
                                                       or "position" in value):
        head = {key: v for key, v in value.items() if key != "children"}
        text = json.dumps(head, ensure_ascii=False, separators=(",", ":"))
        children = value.get("children")
        if not children:
            return pad + text
        inner = ",\n".join(compact(c, indent + 1) for c in children)
        return pad + text[:-1] + ',"children":[\n' + inner + "\n" + pad + "]}"
    if isinstance(value, dict) and "objects" in value:
        inner = ",\n".join(compact(o, 1) for o in value["objects"])
        return '{"name":%s,"objects":[\n%s\n]}' % (json.dumps(value["name"]), inner)
    return pad + json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--out", default=os.path.join(root, "content"))
    parser.add_argument("--start-view", default=None)
    parser.add_argument("--show-open", action="store_true", help="author the check-in box open (pictures only)")
    args = parser.parse_args()
    foyer_closeups.SHOW_OPEN = args.show_open
    out = args.out

    write(os.path.join(out, "scenes", "Room_Foyer.json"), scene(args.start_view), compact_objects=True)
    write(os.path.join(out, "models", "foyer", "Model_CheckInKey.json"), lighting.shine_model(key_model()),
          compact_objects=True)
    for n in NOTEBOOKS:
        write(os.path.join(out, "models", "foyer", "Model_Notebook_%02d.json" % n), notebook_model(n),
              compact_objects=True)
    for name, data in item_data().items():
        write(os.path.join(out, "data", "foyer", name + ".json"), data)
    write(os.path.join(out, "data", "foyer", "VoiceOverPlayer_Foyer.json"),
          {"type": "Trovask.Audio.Sound.VoiceOverPlayer",
           "fields": {"startDelay": 1.0, "mixerGroup": "Voice", "fadeOutDuration": 0.5}})
    effects = sounds()
    for name, data in effects.items():
        write(os.path.join(out, "data", "foyer", name + ".json"), data)
    synth = recipes()
    for name, data in synth.items():
        write(os.path.join(out, "audio", "recipes", name + ".json"), data)
    for lang in foyer_strings.LANGUAGES:
        write(os.path.join(out, "strings", "foyer", lang + ".json"), foyer_strings.table(lang))
    # The items' inventory icons are drawn with the others by icons.py (content/icons).
    entries = catalog(list(effects), list(synth), [])["assets"] + [lighting.catalog_entry("Room_Foyer")]
    os.makedirs(os.path.join(out, "catalog"), exist_ok=True)
    with open(os.path.join(out, "catalog", "foyer.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n' + ",\n".join("  " + json.dumps(e, separators=(",", ":")) for e in entries) + "\n]}\n")


if __name__ == "__main__":
    main()
