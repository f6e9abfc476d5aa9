#!/usr/bin/env python3
"""Writes Room_Suite1921: Edda's suite in 1921, lived in, where the year-wheel brings the player
from the suite of 2024, with its five close-ups and its two puzzles.

    python3 scripts/content/suite1921_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Suite1921.json        the room view and its close-ups
  content/strings/suite1921/<lang>.json     its texts in the five languages
  content/catalog/suite1921.json            the catalogue part listing all of the above

The vase stands in a locked glass cabinet (CloseUp_VaseCabinet: its front, the dark line that
looks like a crack); the mirror at the cabinet's back (CloseUp_CabinetMirror) shows its back and
base: the branch that line belongs to, and "E. L." under the foot. The insurance form on the desk
(CloseUp_InsuranceForm) releases the vase when its ticks describe the vase exactly: the stamp,
the cabinet door opens, Item_Vase can be taken. Taking it uncovers the lacquered stand behind
(CloseUp_ZodiacStand), whose tiles take the fortune slip's beasts; its drawer holds
Item_SheetMusic. The fortune cookie lies on the tea tray (CloseUp_TeaTray). The form and the
stand are the boards of suite1921_items.py, laid out larger here so every box and tile is a
48 dp target. The staircase down (to Room_Foyer1921) answers with a remark until that room
exists; the hub leads back to Room_Suite. Laid out in the bar's screen units (bar_kit.py).
"""
import copy
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
import lighting  # noqa: E402
import suite1921_items as items
import year_wheel

LANGS = ["en", "de", "fr", "it", "es"]
R = "Suite1921"
V = R + "/Room_Suite1921"
CAB = R + "/CloseUp_VaseCabinet"
MIRROR = R + "/CloseUp_CabinetMirror"
FORM = R + "/CloseUp_InsuranceForm"
TRAY = R + "/CloseUp_TeaTray"
STAND = R + "/CloseUp_ZodiacStand"
FLOOR_Y = -2.3
PAPER = "#3a5a48"
PAPER_STRIPE = "#33503f"
GLAZE = items.GLAZE
PORCELAIN = items.PORCELAIN


def closeup(name, back_to, parts, components=()):
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)] + list(components), parts, active=False)


def room_view():
    wz = 2.2
    wall = back_wall(wz, wainscot_top=-0.8, floor=FLOOR_Y)
    for part in wall["children"]:
        if part["name"] == "Paper" or part["name"].startswith("Stripe"):
            for c in part["components"]:
                if c["type"] == "Trovask.Engine.RendererMaterial":
                    c["fields"]["color"] = PAPER if part["name"] == "Paper" else PAPER_STRIPE
    parts = [wall, floor(FLOOR_Y, -2.0, 2.4), K.box("Ceiling", [26, 0.2, 6], [0, 3.8, 0.0], C["ceiling"])]
    # The window: an evening sky, the curtains open.
    parts.append(obj("Window", (), [
        K.box("Glass", [1.6, 2.0, 0.05], [0, 0, 0.05], "#3a4a6a", emission="#1a2238"),
        K.box("CurtainL", [0.4, 2.6, 0.08], [-1.05, 0, -0.02], C["velvet"]),
        K.box("CurtainR", [0.4, 2.6, 0.08], [1.05, 0, -0.02], C["velvet"])], pos=P(-1.2, 0.7, wz - 0.1), scale=[S(wz)] * 3))
    parts.append(lamp("Lamp", 0.4, 2.2, 1.2, drop=0.8))
    dz, gz, cz, tz = 1.5, 1.2, 1.8, 0.8
    desk = [K.box("Top", [2.3, 0.12, 0.95], [0, 0.5, 0], C["woodLight"]),
            K.box("Body", [2.2, 1.0, 0.9], [0, -0.06, 0], C["wood"]),
            K.box("Drawer", [0.8, 0.25, 0.04], [0, 0.2, -0.46], C["woodDark"]),
            K.box("Briefcase", [0.9, 0.22, 0.55], [-0.5, 0.68, 0], "#5a3620"),
            K.box("Papers", [0.5, 0.02, 0.4], [0.6, 0.57, 0], C["paper"])]
    parts.append(obj("Desk", (), [obj("Look", (), desk, scale=[S(dz)] * 3)], pos=P(-2.6, -1.4, dz)))
    globe = [K.cyl("Pillar", 0.06, 0.7, [0, -0.3, 0], C["woodDark"], segments=10),
             K.cyl("Foot", 0.3, 0.06, [0, -0.65, 0], C["woodDark"], segments=16),
             K.sphere("Ball", 0.45, [0, 0.35, 0], "#35607a"),
             K.torus("Meridian", 0.52, 0.03, [0, 0.35, 0], C["brass"], rot=[90, 0, 0], segments=28, rings=4)]
    parts.append(obj("Globe", (), [obj("Look", (), globe, scale=[S(gz)] * 3)], pos=P(0.0, -1.25, gz)))
    cabinet = [K.box("Frame", [1.2, 2.6, 0.6], [0, 0, 0.05], C["woodDark"]),
               K.box("Glass", [1.0, 2.3, 0.02], [0, 0, -0.27], "#cfe3e640", emission="#10161a"),
               K.box("Shelf", [1.0, 0.05, 0.5], [0, -0.1, 0], C["wood"]),
               K.lathe("Vase", [(0.0, 0.0), (0.14, 0.0), (0.2, 0.2), (0.12, 0.45), (0.16, 0.55), (0.0, 0.55)],
                       [0, -0.08, -0.05], "#2f5fb0", segments=16)]
    parts.append(obj("Cabinet", (), [obj("Look", (), cabinet, scale=[S(cz)] * 3)], pos=P(1.5, -0.4, cz)))
    table = [K.box("Top", [1.4, 0.08, 1.0], [0, 0.3, 0], C["woodLight"]),
             K.box("Leg", [0.1, 0.6, 0.1], [0, -0.05, 0], C["woodDark"]),
             K.cyl("Pot", 0.14, 0.22, [-0.3, 0.45, 0], C["ivory"], segments=14),
             K.cyl("CupL", 0.08, 0.08, [0.15, 0.38, 0], C["ivory"], segments=12),
             K.cyl("CupR", 0.08, 0.08, [0.45, 0.38, 0], C["ivory"], segments=12)]
    parts.append(obj("TeaTable", (), [obj("Look", (), table, scale=[S(tz)] * 3)], pos=P(-0.9, -1.95, tz)))
    stand = [K.box("Stand", [0.9, 1.2, 0.4], [0, 0, 0], "#6a1414"),
             K.box("Board", [0.7, 0.7, 0.02], [0, 0.15, -0.21], "#2a1a10")]
    sz = 1.9
    parts.append(obj("ZodiacStand", (), [obj("Look", (), stand, scale=[S(sz)] * 3)], pos=P(3.4, -1.0, sz)))
    # The staircase down to the foyer of 1921 (a remark until that room is built).
    stz = 1.6
    steps = [K.box("Step%d" % i, [1.3, 0.22, 0.4], [0, -0.9 + 0.22 * i, 0.4 * i], C["woodDark"] if i % 2 else C["wood"])
             for i in range(5)]
    steps += [K.box("Banister", [0.08, 1.4, 2.2], [0.7, -0.2, 0.9], C["woodDark"]),
              K.cyl("Newel", 0.08, 1.4, [0.7, -0.3, -0.1], C["brassDark"], segments=10)]
    parts.append(obj("StaircaseLook", (), [obj("Look", (), steps, scale=[S(stz)] * 3)], pos=P(-4.1, 0.0, stz)))
    stand_trigger = closeup_trigger("Trigger_Stand", V, STAND, 80, 90, (3.4, -0.3), sz - 0.3)
    stand_trigger["active"] = False
    parts += [
        closeup_trigger("Trigger_Desk", V, FORM, 130, 80, (-2.3, -1.1), dz - 0.5),
        closeup_trigger("Trigger_Cabinet", V, CAB, 80, 160, (1.5, -0.4), cz - 0.3),
        closeup_trigger("Trigger_TeaTable", V, TRAY, 100, 64, (-0.9, -1.95), tz - 0.5),
        # The stand is reached once the vase is out of the cabinet (the switch on the root).
        stand_trigger,
        remark("Remark_Stand", "Feedback_Suite1921_Stand", 80, 90, (3.4, -0.3), sz - 0.3),
        # Down the staircase to the foyer of 1921.
        obj("Staircase", [comp("Trovask.Vorn.RoomTransitionTrigger", target="Room_Foyer1921"),
                          collider(*target_size(80, 110, stz - 0.3))], pos=P(-4.1, 0.0, stz - 0.3)),
    ]
    return obj("Room_Suite1921", (), parts, active=False)


# --- The boards, placed --------------------------------------------------------------------------

def to_room(board, old_root, new_path):
    """A board of suite1921_items.py as a room object: its paths rooted at `new_path`, its shapes
    off the workbench's layer."""
    board = copy.deepcopy(board)

    def path(value):
        if isinstance(value, str) and (value == old_root or value.startswith(old_root + "/") or value.startswith(old_root + "#")):
            return new_path + value[len(old_root):]
        if isinstance(value, list):
            return [path(v) for v in value]
        return value

    def walk(o):
        for c in o.get("components", []):
            fields = c.get("fields")
            if fields is None:
                continue
            if c["type"] in ("Trovask.Engine.MeshRenderer", "Trovask.Engine.TextRenderer"):
                fields.pop("layer", None)
                if not fields:
                    del c["fields"]
                    continue
            for key in list(fields):
                fields[key] = path(fields[key])
        for child in o.get("children", []):
            walk(child)

    walk(board)
    return board


def child(o, name):
    return next(c for c in o["children"] if c["name"] == name)


def set_collider(o, size):
    for c in o["components"]:
        if c["type"] == "Trovask.Engine.BoxCollider2D":
            c["fields"]["size"] = size


def text_fields(o):
    return next(c["fields"] for c in o["components"] if c["type"] == "Trovask.Engine.TextRenderer")


FORM_K = 4.0
STAND_K = 3.3


def insurance_form(z):
    """The form laid out in two columns of four, each box 0.8 x 0.2 (at 4 screen units a form unit,
    a 51 dp row), clear of the screen's corners."""
    board = to_room(items.insurance_form(), "InsuranceForm", FORM + "/InsuranceForm")
    child(board, "Paper")["components"][1]["fields"]["size"] = [2.1, 1.3, 0.01]
    text_fields(child(board, "Heading"))["maxWidth"] = 1.9
    for i, name in enumerate(items.PROPERTIES):
        box = child(board, "Box_" + name)
        box["position"] = [-0.45 + 0.9 * (i // 4), 0.32 - 0.22 * (i % 4), -0.01]
        set_collider(box, [0.8, 0.2])
        child(box, "Square")["position"] = [-0.33, 0, 0]
        child(box, "Tick")["position"] = [-0.33, 0, 0]
        label = child(box, "Label")
        label["position"] = [-0.25, 0, -0.006]
        text_fields(label).update(fontSize=0.06, maxWidth=0.6)
    child(board, "Stamp")["position"] = [0.45, -0.53, 0]
    board["position"] = P(0, 0.05, z)
    board["scale"] = [round(FORM_K * S(z), 4)] * 3
    return board


def zodiac_stand(z):
    """The stand: the five slots in a row, the twelve tiles in two rows of six below (each tile
    0.24 a side, 52 dp at 3.3 screen units a stand unit), the drawer under them holding the sheet
    music."""
    board = to_room(items.zodiac_stand(), "ZodiacStand", STAND + "/ZodiacStand")
    look = child(board, "Board")
    look["components"][1]["fields"]["size"] = [2.6, 1.65, 0.04]
    look["position"] = [0, -0.1, 0.05]
    for i, element in enumerate(items.ELEMENTS):
        slot = child(board, "Slot_" + element)
        slot["position"] = [-0.84 + 0.42 * i, 0.28, 0]
        text_fields(child(slot, "Name"))["fontSize"] = 0.055
    for i, animal in enumerate(items.ANIMALS):
        tile = child(board, "Tile_" + animal)
        tile["position"] = [-0.75 + 0.3 * (i % 6), -0.12 - 0.28 * (i // 6), -0.01]
        set_collider(tile, [0.24, 0.24])
        child(tile, "Face")["components"][1]["fields"]["size"] = [0.24, 0.24, 0.02]
        text_fields(child(tile, "Name")).update(fontSize=0.045, maxWidth=0.22)
    drawer = child(board, "Drawer")
    for state, dz in (("Closed", 0.0), ("Open", -0.25)):
        part = child(drawer, state)
        part["children"][0]["position"] = [0, -0.72, dz]
    sheet = obj("Item_SheetMusic", [collider(0.42, 0.3)], [
        K.box("Sheet", [0.34, 0.24, 0.01], [0, 0, 0], C["paper"], rot=[-25, 0, 6], emission="#2a2418"),
        K.box("Staff", [0.28, 0.01, 0.012], [0, 0.04, -0.01], C["ink"], rot=[-25, 0, 6]),
        K.box("Staff2", [0.28, 0.01, 0.012], [0, -0.02, -0.01], C["ink"], rot=[-25, 0, 6])],
        pos=[0, -0.66, -0.32], tag="Item")
    child(drawer, "Open")["children"].append(sheet)
    board["position"] = P(0, 0.15, z)
    board["scale"] = [round(STAND_K * S(z), 4)] * 3
    return board


# --- The vase, front and back ---------------------------------------------------------------------

def vase_look(kit, s, back=False):
    """The vase as one sees it: blue glaze, two handles; from the front the painted kestrel and a
    dark line across its belly like a crack; from the back that line goes on into a branch with
    leaves."""
    prof = [[r * s, h * s] for r, h in [(0.0, -0.46), (0.16, -0.46), (0.2, -0.42), (0.3, -0.2), (0.32, 0.0), (0.26, 0.2),
                                        (0.14, 0.34), (0.13, 0.42), (0.17, 0.46), (0.0, 0.46)]]
    parts = [kit.lathe("Body", prof, [0, 0, 0], GLAZE, segments=24),
             kit.torus("HandleL", 0.08 * s, 0.02 * s, [-0.3 * s, 0.16 * s, 0], GLAZE, rot=[0, 90, 0], segments=16, rings=6),
             kit.torus("HandleR", 0.08 * s, 0.02 * s, [0.3 * s, 0.16 * s, 0], GLAZE, rot=[0, 90, 0], segments=16, rings=6)]
    front = -0.325 * s
    line = "#141a28"
    parts.append(kit.box("DarkLine", [0.24 * s, 0.012 * s, 0.01 * s], [0.1 * s if not back else -0.1 * s, -0.16 * s, front],
                         line, rot=[0, 0, -28 if not back else 28]))
    if not back:
        kestrel = [kit.box("Wings", [0.16 * s, 0.03 * s, 0.01 * s], [0, 0.05 * s, front], PORCELAIN, rot=[0, 0, 8]),
                   kit.box("KestrelBody", [0.05 * s, 0.09 * s, 0.01 * s], [0.01 * s, 0.02 * s, front - 0.002], PORCELAIN),
                   kit.extrude("Tail", [(-0.02 * s, 0), (0.02 * s, 0), (0, -0.06 * s)], 0.01 * s,
                               [0.01 * s, -0.02 * s, front - 0.004], PORCELAIN)]
        parts += kestrel
    else:
        for i, (x, y, r) in enumerate(((-0.2, -0.1, 40), (-0.24, -0.04, 70), (-0.05, -0.2, -30), (-0.16, -0.14, 100))):
            parts.append(kit.sphere("Leaf%d" % i, 0.03 * s, [x * s, y * s, front - 0.004], "#2a5a3a",
                                    scale=[1.6, 0.7, 0.3], rot=[0, 0, r]))
        parts.append(kit.box("Twig", [0.1 * s, 0.01 * s, 0.01 * s], [-0.2 * s, -0.08 * s, front - 0.002], line, rot=[0, 0, 60]))
    return parts


def cabinet_frame(z, with_mirror=True):
    cab = [K.box("Back", [4.4, 5.6, 0.1], [0, 0, 0.6], "#4a2e1a"),
           K.box("FrameL", [0.2, 5.8, 0.9], [-2.2, 0, 0.2], C["woodDark"]),
           K.box("FrameR", [0.2, 5.8, 0.9], [2.2, 0, 0.2], C["woodDark"]),
           K.box("Top", [4.6, 0.25, 0.9], [0, 2.9, 0.2], C["woodDark"]),
           K.box("Shelf", [4.2, 0.08, 0.8], [0, -1.4, 0.2], C["wood"])]
    if with_mirror:
        cab += [K.box("MirrorFrame", [1.3, 1.7, 0.06], [1.3, 0.9, 0.52], C["brassDark"]),
                K.box("Mirror", [1.1, 1.5, 0.02], [1.3, 0.9, 0.48], C["mirror"], emission=GLOW["mirror"])]
    return cab


def rel(world, z):
    """A world position as seen from an object at screen (0, 0) and depth z."""
    return [world[0], world[1], round(world[2] - z, 4)]


def closeup_vase_cabinet():
    z = 0.6
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.2)]
    parts[0]["children"][0]["components"][2]["fields"]["color"] = PAPER
    vz = 0.3
    closed = obj("Closed", (), [
        K.box("Glass", [4.2, 5.4, 0.02], [0, 0, -0.3], "#cfe3e630", emission="#10161a"),
        K.box("LockPlate", [0.3, 0.5, 0.05], [1.9, -0.2, -0.33], C["brass"], emission=GLOW["soft"]),
        K.box("Keyhole", [0.06, 0.16, 0.02], [1.9, -0.25, -0.36], C["soot"]),
    ])
    opened = obj("Open", (), [
        K.box("Glass", [0.04, 5.4, 4.2], [-2.3, 0, -2.4], "#cfe3e630", emission="#10161a"),
    ], active=False)
    # The vase on the shelf, its front to the player: behind the glass with a remark, then the item.
    closed["children"] += [
        obj("Vase", (), [obj("Look", (), vase_look(K, 2.6), scale=[S(vz)] * 3)], pos=rel(P(-0.5, -0.35, vz), z)),
        dict(remark("Remark_Vase", "Feedback_Suite1921_VaseFront", 110, 150, (-0.5, -0.35), vz - 0.3),
             position=rel(P(-0.5, -0.35, vz - 0.3), z))]
    near, far = P(-0.5, -0.35, vz - 0.3), P(-0.5, -0.35, vz)
    item = item_object("Item_Vase", 120, 160, (-0.5, -0.35), vz - 0.3,
                       [obj("Look", (), vase_look(K, 2.6), pos=[far[i] - near[i] for i in range(3)], scale=[S(vz)] * 3)])
    item["position"] = rel(P(-0.5, -0.35, vz - 0.3), z)
    opened["children"].append(item)
    parts.append(obj("Cabinet", [
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="VaseFormSaveData",
             openVisuals=CAB + "/Cabinet/Open", closedVisuals=CAB + "/Cabinet/Closed", blackFade="CloseUpFade"),
    ], cabinet_frame(z) + [closed, opened], pos=P(0, 0, z)))
    parts.append(closeup_trigger("Trigger_Mirror", CAB, MIRROR, 90, 110, (1.3, 0.9), z - 0.2))
    return closeup("CloseUp_VaseCabinet", V, parts)


def closeup_cabinet_mirror():
    z = 0.8
    frame = [K.box("Back", [9.0, 5.2, 0.1], [0, 0, 0.4], "#4a2e1a"),
             K.box("MirrorFrame", [7.4, 4.8, 0.08], [0, 0.1, 0.3], C["brassDark"]),
             K.box("Mirror", [7.0, 4.4, 0.02], [0, 0.1, 0.25], "#6f8488", emission=GLOW["mirror"]),
             K.box("MirrorShelf", [7.0, 0.06, 1.2], [0, -2.1, -0.3], "#7f9498", emission=GLOW["mirror"])]
    parts = [obj("Frame", (), frame, pos=P(0, 0, z))]
    reflection = [obj("Back", (), [obj("Look", (), vase_look(K, 3.0, back=True), scale=[S(0.4)] * 3)], pos=P(-1.6, 0.2, 0.4))]
    # The base, seen in the mirrored shelf: the unglazed ring of the foot and the signature.
    base = [K.cyl("Foot", 0.6, 0.04, [0, 0, 0], PORCELAIN, rot=[90, 0, 0], segments=24),
            K.torus("Ring", 0.6, 0.05, [0, 0, -0.02], GLAZE, rot=[90, 0, 0], segments=24, rings=4),
            K.text("Signature", [0, 0, -0.05], 0.32, C["ink"], text="E. L.")]
    reflection.append(obj("Base", (), [obj("Look", (), base, scale=[S(0.4)] * 3)], pos=P(2.0, -0.6, 0.4)))
    reflection += [remark("Remark_Branch", "Feedback_Suite1921_MirrorBack", 150, 190, (-1.6, 0.2), 0.1),
                   remark("Remark_Base", "Feedback_Suite1921_MirrorBase", 140, 120, (2.0, -0.6), 0.1)]
    parts.append(obj("Reflection", (), reflection))
    return closeup("CloseUp_CabinetMirror", CAB, parts)


def closeup_insurance_form():
    parts = [K.box("DeskTop", [16, 10, 0.2], [0, 0, 3.0], C["woodLight"]),
             K.box("Blotter", [12, 7, 0.05], [0, 0, 2.85], "#2d4a2a"),
             K.cyl("Inkwell", 0.4, 0.6, [5.2, 2.2, 2.5], "#1c2030", rot=[90, 0, 0], segments=16)]
    parts.append(insurance_form(1.5))
    return closeup("CloseUp_InsuranceForm", V, parts)


def closeup_tea_tray():
    z = 0.6
    tray = [K.box("Tray", [6.0, 0.12, 2.6], [0, -1.4, 0.4], C["brass"], emission=GLOW["soft"]),
            K.lathe("Pot", [(0.0, 0.0), (0.6, 0.0), (0.75, 0.5), (0.6, 1.0), (0.2, 1.15), (0.0, 1.2)], [-1.8, -1.33, 0.6],
                    C["ivory"], segments=20),
            K.cyl("Spout", 0.08, 0.7, [-1.0, -0.6, 0.6], C["ivory"], rot=[0, 0, -55], segments=10),
            K.cyl("CupL", 0.35, 0.4, [0.2, -1.1, 0.6], C["ivory"], segments=16),
            K.cyl("TeaL", 0.31, 0.02, [0.2, -0.9, 0.6], "#6a3a14", segments=16),
            K.cyl("Saucer", 0.6, 0.04, [1.9, -1.32, 0.4], C["ivory"], segments=20)]
    for i in range(3):
        tray.append(K.box("Steam%d" % i, [0.05, 0.5, 0.02], [-1.0 + 0.15 * i, 0.3 + 0.2 * i, 0.5], "#d8d0c0", rot=[0, 0, 15 - 15 * i]))
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.2), obj("Tray", (), tray, pos=P(0, 0, z))]
    parts[0]["children"][0]["components"][2]["fields"]["color"] = PAPER
    parts.append(remark("Remark_Tea", "Feedback_Suite1921_Tea", 150, 150, (-1.7, -0.5), z - 0.3))
    cookie = [K.sphere("HalfL", 0.2, [-0.09, 0, 0], items.CRUST, scale=[1, 0.7, 0.8]),
              K.sphere("HalfR", 0.2, [0.09, 0, 0], items.CRUST, scale=[1, 0.7, 0.8]),
              K.box("SlipEdge", [0.08, 0.02, 0.16], [0, 0.12, 0], C["paper"])]
    parts.append(item_object("Item_FortuneCookie", 96, 72, (1.9, -0.9), z - 0.5,
                             [obj("Look", (), cookie, rot=[-20, 0, 0], scale=[S(z - 0.5) * 1.6] * 3)]))
    return closeup("CloseUp_TeaTray", V, parts)


def closeup_zodiac_stand():
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.2)]
    parts[0]["children"][0]["components"][2]["fields"]["color"] = PAPER
    parts.append(zodiac_stand(0.8))
    return closeup("CloseUp_ZodiacStand", V, parts)


def scene():
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#100c08",
             cullingMask=-1 & ~(1 << 8)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=[R], mainCamera="Camera"),
        comp("Trovask.Vorn.CameraRoomEnterAnimation", duration=1.0),
    ], tag="MainCamera")
    systems = obj("RoomSystems", [
        comp("Trovask.Vorn.CloseUpTransition", blackFade="CloseUpFade#Trovask.Vorn.BlackFade", defaultSource=V),
        comp("Trovask.Vorn.ItemLoader", lookup="ItemUIDataLookup"),
        comp("Trovask.Vorn.ItemCollectAnimation", duration=0.6, maxScale=1.4),
        comp("Trovask.Vorn.ItemCollector"),
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Suite1921"),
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
    views = [room_view(), closeup_vase_cabinet(), closeup_cabinet_mirror(), closeup_insurance_form(), closeup_tea_tray(),
             closeup_zodiac_stand()]
    # Taking the vase uncovers the stand behind the cabinet, and empties the mirror.
    switch = comp("Trovask.Vorn.ItemTakenSwitch", itemID="Item_Vase", shownWhenTaken=[V + "/Trigger_Stand"],
                  hiddenWhenTaken=[V + "/Remark_Stand", MIRROR + "/Reflection"])
    root = lighting.light_room(obj(R, [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry"), switch],
                                   views), "Room_Suite1921", LIGHTS, ambient="#4a3e30")
    return {"name": "Room_Suite1921", "objects": [camera, systems, fade, year_wheel.hub("Room_Suite1921"), root]}


_LAMP = ("Lamp", [0.0, 3.0, -1.0], "#ffd0a0", 1.2, 10.0, 0.4)
_FILL = ("Fill", [-3.0, 2.0, -2.0], "#a89070", 0.6, 10.0, 0.8)
LIGHTS = {
    "Room_Suite1921": [("Lamp", [0.4, 2.0, 0.8], "#ffc880", 1.3, 8.0, 0.3),
                       ("Fill", [1.5, 2.4, -1.5], "#a89070", 0.6, 10.0, 1.2)],
    "CloseUp_VaseCabinet": [_LAMP, _FILL],
    "CloseUp_CabinetMirror": [_LAMP, _FILL],
    "CloseUp_InsuranceForm": [_LAMP, _FILL],
    "CloseUp_TeaTray": [_LAMP, _FILL],
    "CloseUp_ZodiacStand": [_LAMP, _FILL],
}

STRINGS = {
    "RoomIntro_Suite1921": (
        "The same suite, a hundred years younger. The tea is still warm.",
        "Dieselbe Suite, hundert Jahre jünger. Der Tee ist noch warm.",
        "La même suite, cent ans plus jeune. Le thé est encore chaud.",
        "La stessa suite, cent'anni più giovane. Il tè è ancora caldo.",
        "La misma suite, cien años más joven. El té todavía está caliente."),
    "Feedback_Suite1921_Staircase": (
        "The stairs down to the foyer. Voices and a telegraph's clatter below.",
        "Die Treppe hinunter ins Foyer. Von unten Stimmen und das Klappern eines Telegrafen.",
        "L'escalier qui descend au hall. En bas, des voix et le cliquetis d'un télégraphe.",
        "Le scale che scendono nell'atrio. Da sotto, voci e il ticchettio di un telegrafo.",
        "La escalera que baja al vestíbulo. Abajo, voces y el repiqueteo de un telégrafo."),
    "Feedback_Suite1921_VaseFront": (
        "A blue vase with two handles and a kestrel. A dark line runs across it like a crack. The cabinet is locked.",
        "Eine blaue Vase mit zwei Henkeln und einem Turmfalken. Eine dunkle Linie läuft wie ein Sprung darüber. Die Vitrine ist verschlossen.",
        "Un vase bleu à deux anses, une crécerelle. Une ligne sombre le traverse comme une fêlure. La vitrine est fermée.",
        "Un vaso blu con due manici e un gheppio. Una linea scura lo attraversa come una crepa. La vetrina è chiusa.",
        "Un jarrón azul con dos asas y un cernícalo. Una línea oscura lo cruza como una grieta. La vitrina está cerrada."),
    "Feedback_Suite1921_MirrorBack": (
        "From behind, the dark line grows twigs and leaves: a painted branch, not a crack.",
        "Von hinten treibt die dunkle Linie Zweige und Blätter: ein gemalter Ast, kein Sprung.",
        "De dos, la ligne sombre se couvre de rameaux et de feuilles : une branche peinte, pas une fêlure.",
        "Da dietro la linea scura mette rametti e foglie: un ramo dipinto, non una crepa.",
        "Por detrás, la línea oscura echa ramitas y hojas: una rama pintada, no una grieta."),
    "Feedback_Suite1921_MirrorBase": (
        "The mirrored shelf shows the base: a round foot, signed \"E. L.\"",
        "Der verspiegelte Boden zeigt die Unterseite: ein runder Fuß, signiert \"E. L.\"",
        "L'étagère miroir montre le dessous : un pied rond, signé « E. L. »",
        "Il ripiano a specchio mostra il fondo: un piede rotondo, firmato \"E. L.\"",
        "El estante de espejo muestra la base: un pie redondo, firmado \"E. L.\""),
    "Feedback_Suite1921_Tea": (
        "Tea for two, still steaming. Nobody has drunk it yet.",
        "Tee für zwei, er dampft noch. Niemand hat ihn getrunken.",
        "Du thé pour deux, encore fumant. Personne n'y a touché.",
        "Tè per due, ancora fumante. Nessuno l'ha ancora bevuto.",
        "Té para dos, todavía humeante. Nadie lo ha probado."),
    "Feedback_Suite1921_Stand": (
        "A lacquered stand, hidden behind the cabinet. Something on the shelf is in the way.",
        "Ein lackierter Ständer, hinter der Vitrine versteckt. Etwas im Regal ist im Weg.",
        "Un support laqué, caché derrière la vitrine. Quelque chose sur l'étagère gêne.",
        "Un supporto laccato, nascosto dietro la vetrina. Qualcosa sul ripiano è d'intralcio.",
        "Un soporte lacado, oculto tras la vitrina. Algo del estante estorba."),
}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    dump("scenes/Room_Suite1921.json", scene())
    catalog = [{"key": "Room_Suite1921", "file": "scenes/Room_Suite1921.json", "type": "scene",
                "labels": ["Scene", "Room"]}, lighting.catalog_entry("Room_Suite1921")]
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/suite1921/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Suite1921_" + lang, "file": "strings/suite1921/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "suite1921.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
