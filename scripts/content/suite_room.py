#!/usr/bin/env python3
"""Writes Room_Suite, Edda's suite on floor 1 under its dust sheets, with its close-ups and puzzles.

    python3 scripts/content/suite_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Suite.json        the room view, the four close-ups, the globe and the briefcase
  content/models/suite/Model_*.json     the luggage label's workbench model
  content/data/suite/*.json             item data and sounds
  content/strings/suite/<lang>.json     the suite's texts in the five languages
  content/catalog/suite.json            the catalogue part listing all of the above

The globe (code 5, 2, 7) opens along its equator onto the luggage label; the briefcase on the desk
(three shape rings and the turning step, a notice in place of the turning where the device cannot
feel it) holds the year-wheel and the second notebook. The room's hub leads to Room_Suite1921.
Laid out in the bar's screen units (bar_kit.py).
"""
import json
import math
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
from bar_models import item_model
import lighting  # noqa: E402
import ui_scene as U
import year_wheel
from marker import marker_in_room  # noqa: E402

LANGS = ["en", "de", "fr", "it", "es"]
R = "Suite"
V = R + "/Room_Suite"
BC = R + "/CloseUp_Briefcase"
CASE = BC + "/Briefcase"
GL = R + "/CloseUp_Globe"
GLOBE = GL + "/Globe"
NOTICE = "NoAccelerometerNotice"
FLOOR_Y = -2.3
SHEET = "#d8d2c4"
SHEET_SHADE = "#bdb6a6"


def sheeted(name, w, h, d, pos_screen, z, extra=()):
    """A piece of furniture under a dust sheet: a box with a draped hem and a few folds."""
    parts = [K.box("Body", [w, h, d], [0, 0, 0], SHEET),
             K.box("Hem", [w + 0.12, 0.18, d + 0.12], [0, -h / 2 + 0.06, 0], SHEET_SHADE)]
    for i in range(3):
        parts.append(K.box("Fold%d" % i, [0.05, h * 0.8, 0.04], [-w / 3 + i * w / 3, -0.05, -d / 2 - 0.02],
                           SHEET_SHADE))
    return obj(name, (), [obj("Look", (), parts + list(extra), scale=[S(z)] * 3)], pos=P(pos_screen[0], pos_screen[1], z))


def lift_gate(z):
    w, h = 1.7, 3.0
    parts = [K.box("FrameTop", [w + 0.3, 0.15, 0.15], [0, h / 2 + 0.07, 0.0], C["brassDark"]),
             K.box("FrameL", [0.15, h, 0.15], [-w / 2 - 0.07, 0, 0.0], C["brassDark"]),
             K.box("FrameR", [0.15, h, 0.15], [w / 2 + 0.07, 0, 0.0], C["brassDark"]),
             K.box("Shaft", [w, h, 0.05], [0, 0, 0.15], C["soot"])]
    for i in range(7):
        parts.append(K.cyl("Bar%d" % i, 0.025, h, [-w / 2 + (i + 0.5) * w / 7, 0, -0.02], "#b39355", segments=8))
    parts.append(K.text("Floor", [0, h / 2 + 0.3, -0.02], 0.3, C["brass"], text="1"))
    return parts


def closeup(name, back_to, parts):
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)], parts, active=False)


LEATHER = "#5a3620"
LEATHER_DARK = "#3e2414"
OCEAN = "#35607a"
LAND = "#b9a36a"
DUST = "#bcb4a4"


def room_view():
    wz = 2.2
    parts = [back_wall(wz, wainscot_top=-0.8, floor=FLOOR_Y), floor(FLOOR_Y, -2.0, 2.4)]
    parts.append(K.box("Ceiling", [26, 0.2, 6], [0, 3.8, 0.0], C["ceiling"]))
    # The window: the storm outside, seen between heavy curtains.
    parts.append(obj("Window", (), [
        K.box("Glass", [1.6, 2.0, 0.05], [0, 0, 0.05], "#2a3440", emission="#0a1018"),
        K.box("CurtainL", [0.5, 2.6, 0.08], [-1.0, 0, -0.02], C["velvet"]),
        K.box("CurtainR", [0.5, 2.6, 0.08], [1.0, 0, -0.02], C["velvet"])], pos=P(-1.2, 0.7, wz - 0.1), scale=[S(wz)] * 3))
    dz, gz, cz, tz = 1.5, 1.2, 1.8, 0.8
    parts.append(sheeted("Desk", 2.2, 1.1, 0.9, (-2.6, -1.25), dz))
    parts.append(sheeted("Globe", 0.9, 1.3, 0.9, (0.0, -1.2), gz,
                         extra=[K.sphere("Crown", 0.5, [0, 0.75, 0], SHEET, scale=[1, 0.8, 1])]))
    parts.append(sheeted("Cabinet", 1.2, 2.6, 0.6, (1.5, -0.4), cz))
    parts.append(sheeted("TeaTable", 1.4, 0.7, 1.0, (-0.9, -1.95), tz))
    # The lift gate, back to the cabin.
    lz = 2.0
    parts.append(obj("LiftGate", [
        comp("Trovask.Vorn.LiftCallDoor", target="Room_Elevator", soundEffect="SoundEffect_Suite_LiftGate"),
        collider(*target_size(110, 170, lz - 0.1)),
    ], [obj("Look", (), lift_gate(lz), scale=[S(lz)] * 3)], pos=P(3.3, -0.35, lz)))
    parts += [
        closeup_trigger("Trigger_Desk", V, R + "/CloseUp_Desk", 150, 80, (-2.6, -1.25), dz - 0.5),
        closeup_trigger("Trigger_Globe", V, GL, 72, 100, (0.0, -1.0), gz - 0.5),
        closeup_trigger("Trigger_Cabinet", V, R + "/CloseUp_EmptyCabinet", 80, 160, (1.5, -0.4), cz - 0.3),
        remark("Remark_TeaTable", "Feedback_Suite_TeaTable", 100, 56, (-0.9, -1.95), tz - 0.5),
    ]
    return obj("Room_Suite", (), parts, active=False)


# --- The desk ------------------------------------------------------------------------------------

def briefcase_small(kit, s):
    """The closed briefcase as it lies on the desk (also its look in the room's desk close-up)."""
    return [kit.box("Case", [2.6 * s, 1.6 * s, 0.5 * s], [0, 0, 0], LEATHER),
            kit.box("Seam", [2.62 * s, 0.06 * s, 0.52 * s], [0, 0.45 * s, 0], LEATHER_DARK),
            kit.box("Handle", [0.8 * s, 0.14 * s, 0.14 * s], [0, 0.9 * s, 0], LEATHER_DARK),
            kit.box("LatchL", [0.22 * s, 0.2 * s, 0.06 * s], [-0.9 * s, 0.45 * s, -0.27 * s], C["brass"]),
            kit.box("LatchR", [0.22 * s, 0.2 * s, 0.06 * s], [0.9 * s, 0.45 * s, -0.27 * s], C["brass"]),
            kit.box("LockPlate", [0.9 * s, 0.3 * s, 0.05 * s], [0, 0.1 * s, -0.27 * s], C["brassDark"])]


def closeup_desk():
    z = 0.4
    parts = [back_wall(2.6, wainscot_top=-0.6, floor=-3.2),
             K.box("DeskTop", [14, 0.3, 4.0], [0, -1.9, 1.2], C["wood"]),
             K.box("DeskFront", [14, 2.0, 0.2], [0, -3.0, -0.6], C["woodDark"]),
             K.box("Blotter", [3.0, 0.05, 1.8], [-1.0, -1.73, 0.6], "#2d4a2a")]
    # The briefcase lies at the left; a tap opens its lock.
    bz = 0.4
    parts.append(obj("Briefcase", (), [obj("Look", (), briefcase_small(K, 1.0), rot=[-8, 0, 0], scale=[S(bz)] * 3)],
                     pos=P(-1.6, -0.6, bz)))
    parts.append(closeup_trigger("Trigger_Briefcase", R + "/CloseUp_Desk", BC, 200, 130, (-1.6, -0.6), bz - 0.3))
    # The pen tray at the right: empty for now, a marker will lie at its spot.
    tz = 0.2
    tray = [K.box("Tray", [1.6, 0.12, 0.5], [0, 0, 0], C["brass"], emission=GLOW["soft"]),
            K.box("Groove", [1.4, 0.05, 0.3], [0, 0.05, -0.02], C["brassDark"]),
            K.cyl("Inkwell", 0.22, 0.35, [1.2, 0.12, 0.1], "#1c2030", segments=16)]
    parts.append(obj("PenTray", (), [obj("Look", (), tray, rot=[-20, 0, 0], scale=[S(tz)] * 3),
                                     obj("PenTray_ItemSpot", pos=[0, 0.15, -0.1])], pos=P(2.4, -1.5, tz)))
    parts.append(remark("Remark_PenTray", "Feedback_Suite_PenTray", 130, 64, (2.4, -1.5), tz - 0.2))
    # Edda's marker lies in the tray (in front of the tray's remark, which answers once it is taken).
    parts.append(marker_in_room((2.4, -1.42), tz - 0.35))
    return closeup("CloseUp_Desk", V, parts)


# --- The briefcase lock --------------------------------------------------------------------------

# Ring symbols, entry 0 first (docs/content.md, the briefcase).
RING_SYMBOLS = [
    ["CircleCircle", "CircleTriangle", "CirclePentagon", "TriangleCircle", "TriangleTriangle", "TrianglePentagon",
     "PentagonCircle", "PentagonTriangle"],
    ["PentagonPentagon", "PentagonUDPentagon", "PentagonUDTriangle", "PentagonUDCircle", "TriangleUDPentagon",
     "TriangleUDTriangle", "CirclCircle", "CirclePentagon"],
    ["TriangleTriangle", "TriangleUDCircle", "PentagonUDCircle", "CircleCircle", "TriangleUDTriangle",
     "PentagonTriangle", "CirclCircle", "TriangleCircle"],
]
CASE_CODE = ["CircleTriangle", "PentagonUDPentagon", "TriangleUDCircle"]
SHAPES = ("Circle", "Triangle", "Pentagon")


def split_symbol(name):
    """"PentagonUDTriangle" -> [("Pentagon", True), ("Triangle", False)]: top shape, then bottom;
    "UD" turns the shape before it upside down. "CirclCircle" is the pair of touching rings."""
    if name == "CirclCircle":
        return None
    out = []
    rest = name
    while rest:
        shape = next(s for s in SHAPES if rest.startswith(s))
        rest = rest[len(shape):]
        ud = rest.startswith("UD")
        if ud:
            rest = rest[2:]
        out.append((shape, ud))
    return out


def polygon_points(n, r, ud):
    a0 = -90 if ud else 90
    return [(r * math.cos(math.radians(a0 + k * 360.0 / n)), r * math.sin(math.radians(a0 + k * 360.0 / n)))
            for k in range(n)]


def glyph(kit, name, shape, ud, x, y, r, z, color):
    """One shape of a pair: a ringed dot, a triangle or a pentagon (point up, or down when turned)."""
    if shape == "Circle":
        return [kit.torus(name + "Ring", r * 0.78, r * 0.14, [x, y, z], color, rot=[90, 0, 0], segments=20, rings=4),
                kit.cyl(name + "Dot", r * 0.26, 0.01, [x, y, z], color, rot=[90, 0, 0], segments=12)]
    n = 3 if shape == "Triangle" else 5
    scale = 1.05 if n == 3 else 0.92
    pts = [(px + x, py + y) for px, py in polygon_points(n, r * scale, ud)]
    return [kit.extrude(name + shape, pts, 0.01, [0, 0, z], color)]


def symbol_parts(kit, symbol, size, z, color, prefix="G", ox=0.0, oy=0.0):
    """A ring symbol drawn top shape over bottom shape, `size` high in all, centred at (ox, oy)."""
    r = size * 0.24
    if symbol == "CirclCircle":
        return [kit.torus(prefix + "RingTop", r * 0.9, r * 0.12, [ox, oy + r * 0.9, z], color, rot=[90, 0, 0],
                          segments=20, rings=4),
                kit.torus(prefix + "RingBottom", r * 0.9, r * 0.12, [ox, oy - r * 0.9, z], color, rot=[90, 0, 0],
                          segments=20, rings=4)]
    (top, top_ud), (bottom, bottom_ud) = split_symbol(symbol)
    return (glyph(kit, prefix + "Top", top, top_ud, ox, oy + size * 0.25, r, z, color) +
            glyph(kit, prefix + "Bottom", bottom, bottom_ud, ox, oy - size * 0.25, r, z, color))


DRUM_R = 1.2
RING_W = 1.3
RING_GAP = 0.45
RING_Y = -0.2
SNAP_EASE = [[0, 0, 0, 2.2], [1, 1, 0, 0]]


def shape_drum(symbols):
    """A drum of eight faces about x; face k shows symbol k, turned where the ring's area k reads."""
    n = len(symbols)
    step = 360.0 / n
    apothem = DRUM_R * math.cos(math.pi / n)
    face_h = 2 * DRUM_R * math.sin(math.pi / n)
    faces = []
    for k, symbol in enumerate(symbols):
        faces.append(obj("Face%d_%s" % (k, symbol), (), [
            K.box("Slat", [RING_W, face_h * 0.97, 0.06], [0, 0, -apothem], C["ivory"] if k % 2 == 0 else "#e3d8bc",
                  emission="#3a3024", children=symbol_parts(K, symbol, face_h * 0.9, -0.05, C["ink"]))],
            rot=[k * step, 0, 0]))
    ends = [K.cyl("EndL", DRUM_R * 1.03, 0.08, [-RING_W / 2 - 0.04, 0, 0], C["brassDark"], rot=[0, 0, 90], segments=16),
            K.cyl("EndR", DRUM_R * 1.03, 0.08, [RING_W / 2 + 0.04, 0, 0], C["brassDark"], rot=[0, 0, 90], segments=16),
            K.cyl("Core", apothem * 0.96, RING_W, [0, 0, 0], LEATHER_DARK, rot=[0, 0, 90], segments=n)]
    return faces + ends


def case_ring(index, x):
    name = "Ring%d" % (index + 1)
    path = CASE + "/Closed/Rings/" + name
    symbols = RING_SYMBOLS[index]
    return obj(name, [
        comp("Trovask.Vorn.Rotatable1DRing", drum=path, input=CASE, areaCount=len(symbols), inverseAreas=True,
             snapAnimationDuration=0.25, snapeAnimationEase=SNAP_EASE),
        comp("Trovask.Vorn.BriefcaseLockRing", rotatable=path + "#Trovask.Vorn.Rotatable1DRing", combinationLock=CASE,
             symbolPassedSound="SoundEffect_Suite_RingTick", symbolSelectedSound="SoundEffect_Suite_RingSettle",
             symbols=symbols),
        collider(RING_W * MARGIN, 170 * DP * MARGIN),
    ], shape_drum(symbols), pos=[x, RING_Y, 0])


def time_machine_look(kit, s):
    parts = [kit.box("Base", [1.4 * s, 0.12 * s, 0.5 * s], [0, -0.32 * s, 0], "#6e5424"),
             kit.box("CheekL", [0.06 * s, 0.6 * s, 0.5 * s], [-0.68 * s, 0, 0], "#b8913f"),
             kit.box("CheekR", [0.06 * s, 0.6 * s, 0.5 * s], [0.68 * s, 0, 0], "#b8913f")]
    for i in range(4):
        parts.append(kit.cyl("Drum%d" % i, 0.25 * s, 0.26 * s, [(-0.45 + 0.3 * i) * s, 0, 0], "#b8913f", rot=[0, 0, 90],
                             segments=14, emission="#241808"))
        parts.append(kit.box("Tile%d" % i, [0.2 * s, 0.16 * s, 0.02 * s], [(-0.45 + 0.3 * i) * s, 0, -0.25 * s], "#efe8d6"))
    return parts


def notebook_look(kit, s):
    return [kit.box("Cover", [1.0 * s, 1.35 * s, 0.16 * s], [0, 0, 0], "#4a2c18"),
            kit.box("Pages", [0.92 * s, 1.28 * s, 0.12 * s], [0.04 * s, 0, 0.03 * s], C["paper"]),
            kit.text("Initials", [0, 0.3 * s, -0.09 * s], 0.22 * s, "#d8b66a", text="E. L.")]


def notice_feedback():
    return comp("Trovask.Vorn.BriefcaseNotSolveableFeedback", panelID="Panel_NoAccelerometer",
                briefcaseLock=CASE + "#Trovask.Vorn.BriefcaseLock")


def closeup_briefcase():
    parts = [K.box("DeskTop", [16, 10, 0.2], [0, 0, 3.0], C["wood"]),
             K.box("Blotter", [6, 4, 0.05], [-4.0, 2.0, 2.85], "#2d4a2a")]
    total = 3 * RING_W + 2 * RING_GAP
    xs = [-total / 2 + RING_W / 2 + i * (RING_W + RING_GAP) for i in range(3)]
    body = [K.box("Front", [9.4, 4.6, 0.3], [0, -0.3, 1.6], LEATHER),
            K.box("Side", [9.4, 4.6, 1.2], [0, -0.3, 2.3], LEATHER_DARK),
            K.box("Window", [total + 0.6, 2.5, 0.05], [0, RING_Y, 1.35], C["soot"]),
            K.box("LockPlate", [total + 1.0, 2.9, 0.06], [0, RING_Y, 1.42], C["brassDark"]),
            K.extrude("MarkL", [(-0.2, 0.16), (0.12, 0.0), (-0.2, -0.16)], 0.08, [-total / 2 - 0.5, RING_Y, 1.3], C["brass"]),
            K.extrude("MarkR", [(0.2, 0.16), (-0.12, 0.0), (0.2, -0.16)], 0.08, [total / 2 + 0.5, RING_Y, 1.3], C["brass"]),
            K.box("Stitch", [9.2, 0.05, 0.02], [0, 1.75, 1.43], "#8a6a4a")]
    closed = obj("Closed", (), [
        K.box("Handle", [2.4, 0.35, 0.4], [0, 2.25, 1.8], LEATHER_DARK),
        obj("Latches", (), [K.box("LatchL", [0.6, 0.5, 0.15], [-3.6, 1.3, 1.4], C["brass"], emission=GLOW["soft"]),
                            K.box("LatchR", [0.6, 0.5, 0.15], [3.6, 1.3, 1.4], C["brass"], emission=GLOW["soft"])]),
        obj("Rings", (), [case_ring(i, x) for i, x in enumerate(xs)]),
    ])
    iz = 0.6
    opened = [K.box("Lid", [9.4, 2.6, 0.3], [0, 2.4, 2.2], LEATHER, rot=[-20, 0, 0]),
              K.box("LidLining", [9.0, 2.3, 0.05], [0, 2.35, 2.0], "#6a1c24", rot=[-20, 0, 0]),
              K.box("Velvet", [9.0, 0.2, 2.0], [0, 1.2, 1.4], "#6a1c24"),
              K.box("Hollow", [9.0, 3.2, 0.1], [0, -0.4, 1.2], "#4a1218")]
    opened.append(item_object("Item_TimeMachine", 110, 80, (-1.8, 0.1), iz - 0.3,
                              [obj("Look", (), time_machine_look(K, 1.5), rot=[-15, 0, 0], scale=[S(iz)] * 3)]))
    opened.append(item_object("Item_Notebook_02", 96, 110, (1.8, 0.1), iz - 0.3,
                              [obj("Look", (), notebook_look(K, 1.3), rot=[-10, 0, 8], scale=[S(iz)] * 3)]))
    case = obj("Briefcase", [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.BriefcaseLock",
             rings=[CASE + "/Closed/Rings/Ring%d#Trovask.Vorn.BriefcaseLockRing" % (i + 1) for i in range(3)],
             code=CASE_CODE, solveDelay=1.0, startOrientation="Landscape", targetOrientations=["LandscapeUpsideDown"],
             accelerometerInput="Accelerometer#Trovask.Vorn.UI.AccelerometerInput", openAnimationDuration=0.6,
             unlockOrientationSound="SoundEffect_Suite_Latch"),
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="BriefcaseLockSaveData",
             openVisuals=CASE + "/Open", closedVisuals=CASE + "/Closed", blackFade="CloseUpFade"),
        comp("Trovask.Vorn.InteractionElementSolvedSound", interactionElementType="BriefcaseLockSaveData",
             solvedSound="SoundEffect_Suite_Latch"),
    ], [obj("Body", (), body), closed, obj("Open", (), opened, active=False)])
    view = closeup("CloseUp_Briefcase", R + "/CloseUp_Desk", [case])
    view["components"].append(notice_feedback())
    return view


# --- The globe -----------------------------------------------------------------------------------

GLOBE_X, GLOBE_R = -2.7, 1.8
DIAL_R = 0.72
DIAL_Y = 0.3
DIAL_XS = [0.85, 2.4, 3.95]
DIAL_MARKS = ["N", "N", "W"]
LABEL_Z = -1.8  # the label lies in the open lower half, in front of the ball's centre


def number_dial(i, x):
    """A brass dial of the digits 0-9 facing the camera: digit d stands where the dial's area d
    points, so the digit under the mark above it is the number it reports."""
    name = "Dial%d" % (i + 1)
    path = GLOBE + "/Dials/" + name
    parts = [K.cyl("Face", DIAL_R, 0.08, [0, 0, 0.04], "#e9dcb6", rot=[90, 0, 0], segments=32, emission="#2a2418"),
             K.torus("Rim", DIAL_R, 0.06, [0, 0, 0], C["brass"], rot=[90, 0, 0], segments=32, rings=6,
                     emission=GLOW["soft"]),
             K.cyl("Knob", 0.18, 0.12, [0, 0, -0.05], C["brassDark"], rot=[90, 0, 0], segments=16),
             K.box("Grip", [0.06, 0.3, 0.06], [0, 0, -0.12], C["brass"])]
    for d in range(10):
        a = math.radians(36 * d)
        # Digit d stands where the dial's area d points: the top turned 36 d degrees to the left
        # reads d, so the digits run clockwise round the face.
        parts.append(K.text("Digit%d" % d, [0.62 * DIAL_R * math.sin(a), 0.62 * DIAL_R * math.cos(a), -0.03], 0.34,
                            C["ink"], text=str(d), rot=[0, 0, -36 * d]))
    return obj(name, [
        comp("Trovask.Vorn.RotatableDial", input=GLOBE, areaCount=10, snapAnimationDuration=0.2,
             snapeAnimationEase=SNAP_EASE),
        comp("Trovask.Vorn.NumberDial", rotatable=path + "#Trovask.Vorn.RotatableDial",
             numberPassedSound="SoundEffect_Suite_DialTick", numberLockInSound="SoundEffect_Suite_RingSettle"),
        collider(2 * DIAL_R * MARGIN, 2 * DIAL_R * MARGIN),
    ], parts, pos=[x, DIAL_Y, 0])


def globe_ball(kit, r, open_=False):
    parts = []
    if open_:
        # Opened along the equator: the lower half holds the label, the upper half tipped back.
        parts += [kit.sphere("Bottom", r, [0, -0.5, 0], OCEAN, scale=[1, 0.5, 1]),
                  kit.cyl("Hollow", r * 0.97, 0.05, [0, -0.45, 0.0], "#1a1410", segments=28),
                  kit.sphere("Top", r, [0, r * 0.75, r * 0.9], OCEAN, scale=[1, 0.5, 1], rot=[-70, 0, 0])]
    else:
        parts.append(kit.sphere("Ball", r, [0, 0, 0], OCEAN, segments=28, rings=16))
        for i, (x, y, w, h) in enumerate(((-0.6, 0.7, 0.9, 0.7), (0.4, 0.2, 0.6, 1.1), (-0.2, -0.8, 0.8, 0.5))):
            parts.append(kit.sphere("Land%d" % i, 0.5, [x * r / 2, y * r / 2, -r * 0.82], LAND, scale=[w, h, 0.3]))
        parts.append(kit.torus("Equator", r * 1.0, 0.02, [0, 0, 0], "#d8c89a", segments=36, rings=4))
    return parts


def closeup_globe():
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.2), floor(-3.2, -1.0, 3.0)]
    stand = [K.cyl("Pillar", 0.18, 1.5, [GLOBE_X, -2.6, 0.6], C["woodDark"], segments=14),
             K.cyl("Foot", 0.9, 0.15, [GLOBE_X, -3.2, 0.6], C["woodDark"], segments=20),
             K.torus("Meridian", GLOBE_R + 0.25, 0.09, [GLOBE_X, 0, 0.4], C["brass"], rot=[90, 0, 0], segments=40,
                     rings=6, emission=GLOW["soft"]),
             # The meridian's arm reaching to the dials, and their plate.
             K.box("Arm", [1.0, 0.2, 0.1], [-0.5, DIAL_Y, 0.3], C["brass"], emission=GLOW["soft"]),
             K.box("DialPlate", [4.8, 2.6, 0.1], [2.4, DIAL_Y - 0.25, 0.3], C["brassDark"])]
    marks = []
    for i, x in enumerate(DIAL_XS):
        marks.append(K.extrude("Mark%d" % (i + 1), [(-0.15, 0.2), (0.15, 0.2), (0, -0.05)], 0.05,
                               [x, DIAL_Y + DIAL_R + 0.2, 0.1], "#7a1c14"))
        marks.append(K.text("Letter%d" % (i + 1), [x, DIAL_Y - DIAL_R - 0.38, 0.2], 0.5, C["ivory"], text=DIAL_MARKS[i]))
    closed = obj("Closed", (), globe_ball(K, GLOBE_R))
    iz = 0.0
    opened = obj("Open", (), globe_ball(K, GLOBE_R, open_=True) + [
        item_object("Item_LuggageLabel", 110, 80, (GLOBE_X, -0.2), LABEL_Z,
                    [obj("Look", (), label_parts(K, 1.3, False), rot=[-30, 0, -10], scale=[S(LABEL_Z)] * 3)])],
        active=False)
    globe = obj("Globe", [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.GlobeDial", code=[5, 2, 7],
             dials=[GLOBE + "/Dials/Dial%d#Trovask.Vorn.NumberDial" % (i + 1) for i in range(3)]),
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="GlobeDialSaveData",
             openVisuals=GLOBE + "/Open", closedVisuals=GLOBE + "/Closed", blackFade="CloseUpFade"),
        comp("Trovask.Vorn.InteractionElementSolvedSound", interactionElementType="GlobeDialSaveData",
             solvedSound="SoundEffect_Suite_GlobeOpen"),
    ], [obj("Stand", (), stand + marks), closed, opened,
        obj("Dials", (), [number_dial(i, x) for i, x in enumerate(DIAL_XS)])])
    # The ball and the open globe sit round the globe's own centre.
    globe["children"][1]["position"] = [GLOBE_X, 0, 0.4]
    globe["children"][2]["position"] = [GLOBE_X, 0, 0.4]
    world = P(GLOBE_X, -0.2, LABEL_Z)
    globe["children"][2]["children"][-1]["position"] = r4([world[0] - GLOBE_X, world[1], world[2] - 0.4])
    return closeup("CloseUp_Globe", V, [globe])


# --- The empty cabinet -----------------------------------------------------------------------------

def closeup_empty_cabinet():
    z = 0.6
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.2)]
    cab = [K.box("Back", [4.4, 5.6, 0.1], [0, 0, 0.6], "#4a2e1a"),
           K.box("FrameL", [0.2, 5.8, 0.9], [-2.2, 0, 0.2], C["woodDark"]),
           K.box("FrameR", [0.2, 5.8, 0.9], [2.2, 0, 0.2], C["woodDark"]),
           K.box("Top", [4.6, 0.25, 0.9], [0, 2.9, 0.2], C["woodDark"]),
           K.box("Glass", [4.2, 5.4, 0.02], [0, 0, -0.3], "#cfe3e630", emission="#10161a")]
    for i, y in enumerate((-2.0, -0.4, 1.2)):
        cab.append(K.box("Shelf%d" % i, [4.2, 0.08, 0.8], [0, y, 0.2], C["wood"]))
    # The ring lies on the lowest shelf, below the eye, so its top shows.
    cab.append(K.torus("DustRing", 0.4, 0.06, [0, -1.92, 0.1], "#d8d0c0", segments=28, rings=4))
    cab.append(K.cyl("Clean", 0.35, 0.01, [0, -1.95, 0.1], "#6a4a2a", segments=24))
    cab.append(K.box("Dust", [4.1, 0.01, 0.75], [0, -1.955, 0.2], DUST))
    parts.append(obj("Cabinet", (), cab, pos=P(0, 0, z)))
    parts.append(remark("Remark_DustRing", "Feedback_Suite_DustRing", 160, 96, (0, -1.85), z - 0.4))
    return closeup("CloseUp_EmptyCabinet", V, parts)


# --- The notice for devices that cannot feel being turned -----------------------------------------

def notice_panel():
    """A modal card over the room: its text, and a button that closes it (which unlocks the
    briefcase's turning step)."""
    root = NOTICE
    return U.obj(root, [
        U.comp("Trovask.Engine.RectTransform"),
        U.comp("Trovask.Engine.Canvas", {"sortingOrder": 30}),
        U.comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                               "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        U.comp("Trovask.Vorn.UI.Raycaster"),
        U.group(), U.fade(0.3),
        U.comp("Trovask.Vorn.UI.TextSize"),
        U.comp("Trovask.Vorn.UI.BrokenAccelerometerPanel", {
            "identifier": "Panel_NoAccelerometer", "canvas": root, "transition": root + "#Trovask.Vorn.UI.FadeTransition",
            "panelState": "Closed", "clickBlocker": root + "/Blocker#Trovask.Vorn.UI.ClickBlocker"}),
    ], [
        U.click_blocker(root + "/Blocker", 0.6),
        U.safe_area([
            U.obj("Window", [U.rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (760, 300)), U.image(U.PANEL, raycast=True)], [
                U.obj("Text", [U.stretch(24, bottom=120, left=40, right=40), U.text("", 30), U.localized("Panel_NoAccelerometer_Text")]),
                U.button_face("CloseButton", U.rect((0.5, 0), None, (0.5, 0), (0, 20), (240, 96)), "OK", 36, [
                    U.comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": root + "#Trovask.Vorn.UI.BrokenAccelerometerPanel"})]),
            ]),
        ]),
    ])


# --- The scene ---------------------------------------------------------------------------------------

def scene():
    views = [room_view(), closeup_desk(), closeup_briefcase(), closeup_globe(), closeup_empty_cabinet()]
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#0c0a08",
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
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Suite"),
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
    # The phone's turning, which the briefcase listens to.
    accelerometer = obj("Accelerometer", [comp("Trovask.Vorn.UI.AccelerometerInput")])
    suite = lighting.light_room(obj(R, [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                    views), "Room_Suite", LIGHTS, ambient="#3c3834")
    return {"name": "Room_Suite", "objects": [camera, systems, fade, accelerometer, notice_panel(),
                                              year_wheel.hub("Room_Suite"), suite]}


_LAMP = ("Lamp", [0.0, 3.0, -1.0], "#ffd8a0", 1.1, 10.0, 0.4)
_STORM = ("Window", [-3.0, 2.0, -2.0], "#8ea6c8", 0.6, 10.0, 0.8)
LIGHTS = {
    "Room_Suite": [("Window", [-1.3, 0.9, 1.6], "#8ea6c8", 0.8, 6.0, 0.6),
                   ("Fill", [1.5, 2.4, -1.5], "#a89880", 0.6, 10.0, 1.2)],
    "CloseUp_Desk": [_LAMP, _STORM],
    "CloseUp_Briefcase": [_LAMP, _STORM],
    "CloseUp_Globe": [_LAMP, _STORM],
    "CloseUp_EmptyCabinet": [_LAMP, _STORM],
}

SOUNDS = {
    "SoundEffect_Suite_LiftGate": {"clips": ["Sfx_DoorCreak"], "volume": [0.8, 0.9], "pitch": [1.05, 1.1]},
    "SoundEffect_Suite_RingTick": {"clips": ["Sfx_Click"], "volume": [0.5, 0.6], "pitch": [1.1, 1.2]},
    "SoundEffect_Suite_RingSettle": {"clips": ["Sfx_Click"], "volume": [0.7, 0.8], "pitch": [0.8, 0.85]},
    "SoundEffect_Suite_DialTick": {"clips": ["Sfx_Click"], "volume": [0.4, 0.5], "pitch": [1.4, 1.5]},
    "SoundEffect_Suite_Latch": {"clips": ["Sfx_Click"], "volume": [0.9, 1.0], "pitch": [0.6, 0.65]},
    "SoundEffect_Suite_GlobeOpen": {"clips": ["Sfx_Chime"], "volume": [0.7, 0.8], "pitch": [0.8, 0.85]},
}


# --- The luggage label -----------------------------------------------------------------------------

def label_parts(kit, s, text=True):
    """A buff luggage label, string through its eyelet: the three shape pairs of the briefcase's
    rings, and "THIS SIDE UP" with an arrow that points to its bottom edge."""
    w, h = 1.5 * s, 1.0 * s
    card = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2 - 0.15 * s), (w / 2 - 0.15 * s, h / 2),
            (-w / 2 + 0.15 * s, h / 2), (-w / 2, h / 2 - 0.15 * s)]
    parts = [kit.extrude("Card", card, 0.02 * s, [0, 0, 0], "#d9c48e", emission="#2a2212"),
             kit.torus("Eyelet", 0.06 * s, 0.015 * s, [0, h / 2 - 0.12 * s, -0.015 * s], C["brassDark"], rot=[90, 0, 0],
                       segments=12, rings=4),
             kit.box("String", [0.02 * s, 0.4 * s, 0.01 * s], [0.1 * s, h / 2 + 0.1 * s, -0.012 * s], "#a08050",
                     rot=[0, 0, -25])]
    for i, symbol in enumerate(CASE_CODE):
        x = (-0.45 + 0.45 * i) * s
        parts.append(kit.box("Box%d" % i, [0.36 * s, 0.5 * s, 0.005 * s], [x, 0.05 * s, -0.012 * s], "#efe4c0"))
        parts += symbol_parts(kit, symbol, 0.42 * s, -0.02 * s, C["ink"], prefix="Pair%d" % i, ox=x, oy=0.05 * s)
    parts.append(kit.text("ThisSideUp", [-0.15 * s, -0.34 * s, -0.02 * s], 0.1 * s, "#7a1c14",
                          key="Item_LuggageLabel_Text" if text else None, text=None if text else "THIS SIDE UP",
                          max_width=1.0 * s))
    parts.append(kit.box("ArrowShaft", [0.04 * s, 0.16 * s, 0.005 * s], [0.55 * s, -0.3 * s, -0.02 * s], "#7a1c14"))
    parts.append(kit.extrude("ArrowHead", [(-0.09 * s, 0), (0.09 * s, 0), (0, -0.1 * s)], 0.005 * s,
                             [0.55 * s, -0.38 * s, -0.02 * s], "#7a1c14"))
    return parts


def models():
    label = item_model("LuggageLabel", [1.6, 1.2], label_parts(IK, 1.0), readable=True)
    return {"Model_LuggageLabel": label}


ITEMS = [("Item_LuggageLabel", "Regular", "Model_LuggageLabel")]

STRINGS = {
    "RoomIntro_Suite": (
        "Edda's suite. The dust sheets have not moved in a hundred years.",
        "Eddas Suite. Die Staubtücher haben sich seit hundert Jahren nicht bewegt.",
        "La suite d'Edda. Les housses n'ont pas bougé depuis cent ans.",
        "La suite di Edda. I teli non si sono mossi da cent'anni.",
        "La suite de Edda. Las sábanas no se han movido en cien años."),
    "Feedback_Suite_TeaTable": (
        "A tea table for two, laid for nobody.",
        "Ein Teetisch für zwei, für niemanden gedeckt.",
        "Une table à thé pour deux, dressée pour personne.",
        "Un tavolino da tè per due, apparecchiato per nessuno.",
        "Una mesa de té para dos, puesta para nadie."),
    "Feedback_Suite_PenTray": (
        "A brass pen tray. Whatever pen lay here has gone.",
        "Eine Federschale aus Messing. Der Stift, der hier lag, ist fort.",
        "Un plumier de laiton. Le stylo qui s'y trouvait a disparu.",
        "Un portapenne d'ottone. La penna che stava qui non c'è più.",
        "Una bandeja de latón para plumas. La pluma que había aquí ya no está."),
    "Feedback_Suite_DustRing": (
        "A clean ring in the dust. A vase stood here once.",
        "Ein sauberer Ring im Staub. Hier stand einmal eine Vase.",
        "Un cercle propre dans la poussière. Un vase se trouvait ici.",
        "Un cerchio pulito nella polvere. Qui un tempo c'era un vaso.",
        "Un círculo limpio en el polvo. Aquí hubo un jarrón."),
    "Panel_NoAccelerometer_Text": (
        "Your device can't feel being turned. The case opens its clasp for you.",
        "Dein Gerät spürt nicht, wenn es gedreht wird. Der Koffer öffnet seine Schnalle für dich.",
        "Ton appareil ne sent pas qu'on le tourne. La mallette ouvre son fermoir pour toi.",
        "Il tuo dispositivo non sente quando viene girato. La valigetta apre il fermaglio per te.",
        "Tu dispositivo no nota que lo giras. El maletín abre su cierre por ti."),
    "Item_LuggageLabel_Title": (
        "Luggage label", "Kofferanhänger", "Étiquette de bagage", "Etichetta da bagaglio", "Etiqueta de equipaje"),
    "Item_LuggageLabel_Description": (
        "Three pairs of shapes, and firm views on which way is up.",
        "Drei Formenpaare und feste Ansichten darüber, wo oben ist.",
        "Trois paires de formes, et des idées arrêtées sur le haut et le bas.",
        "Tre coppie di forme e idee precise su dove sia l'alto.",
        "Tres pares de formas y una opinión firme sobre dónde es arriba."),
    "Item_LuggageLabel_Text": (
        "THIS SIDE UP", "DIESE SEITE OBEN", "CE CÔTÉ EN HAUT", "QUESTO LATO IN ALTO", "ESTE LADO ARRIBA"),
}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    dump("scenes/Room_Suite.json", scene())
    catalog = [{"key": "Room_Suite", "file": "scenes/Room_Suite.json", "type": "scene", "labels": ["Scene", "Room"]},
               lighting.catalog_entry("Room_Suite")]
    for key, model in models().items():
        dump("models/suite/%s.json" % key, model)
        catalog.append({"key": key, "file": "models/suite/%s.json" % key, "type": "template", "labels": ["Item", "Model"]})
    for item_id, item_type, model in ITEMS:
        dump("data/suite/%s.json" % item_id, {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": item_id + "_Title", "descriptionKey": item_id + "_Description", "itemType": item_type,
            "inventoryIcon": "Icon_" + item_id[len("Item_"):], "model": model}})
        catalog.append({"key": item_id, "file": "data/suite/%s.json" % item_id, "type": "data", "labels": ["Item"]})
    # The second notebook is found here; foyer.py writes it with the other notebooks.
    catalog += [{"key": "Model_Notebook_02", "file": "models/foyer/Model_Notebook_02.json", "type": "template",
                 "labels": ["Item", "Model"]},
                {"key": "Item_Notebook_02", "file": "data/foyer/Item_Notebook_02.json", "type": "data", "labels": ["Item"]}]
    for key, fields in SOUNDS.items():
        dump("data/suite/%s.json" % key, {"type": "Trovask.Audio.Sound.SoundEffect", "fields": dict({"name": key}, **fields)})
        catalog.append({"key": key, "file": "data/suite/%s.json" % key, "type": "data", "labels": ["Sound"]})
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/suite/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Suite_" + lang, "file": "strings/suite/%s.json" % lang, "type": "data",
                        "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "suite.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
