#!/usr/bin/env python3
"""Writes the content of the bar, the second room of Hotel Kestrelmoor.

    python3 scripts/content/bar_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Bar.json          the room: views, triggers, the outlaws lock, visuals
  content/models/bar/Model_*.json       the workbench models of the bar's items
  content/data/bar/*.json               item data, the changeable items table, sound effects
  content/strings/bar/<lang>.json       the bar's texts in the five languages
  content/audio/recipes/Sfx_Bar_*.json  the bar's synthesiser recipes
  content/catalog/bar.json              the catalogue part listing all of the above

The room is laid out in "screen units": the room fitter puts the room's plane z = 0 where ten
world units fill the width of the safe area (640 dp on the reference phone, so one unit is 64 dp).
Things further back are scaled up by the perspective factor so they keep their size on screen;
colliders are sized the same way, so every tap target keeps the dp size the design asks for.

The parts: bar_kit.py (frame, scene building, shapes, palette), bar_models.py (the items' looks
and workbench models), bar_texts.py (texts in five languages, sound effects, recipes).
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
from bar_models import (button_parts, ice_cube_parts, lighter_parts, models, poster_corner_parts)
from bar_texts import LANGS, RECIPES, SOUNDS, STRINGS
import bar1921_devices as D  # noqa: E402
import lighting  # noqa: E402
import year_wheel  # noqa: E402

# --- The room view -----------------------------------------------------------------------------------

V = "Bar/Room_Bar"
ROOM_FLOOR = -2.35


def door_visuals():
    """The double door back to the foyer, panelled, with glazed tops lit from the foyer side."""
    w, h = 1.9, 3.1
    parts = [K.box("Frame", [w + 0.3, h + 0.18, 0.16], [0, 0.09, 0.1], C["trim"]),
             K.box("Opening", [w, h, 0.05], [0, 0, 0.14], C["soot"])]
    for side, sx in (("Left", -1), ("Right", 1)):
        cx = sx * w / 4
        leaf = [K.box("Leaf", [w / 2 - 0.04, h - 0.04, 0.08], [0, 0, 0], C["wood"]),
                K.box("PanelLow", [w / 2 - 0.32, 1.0, 0.04], [0, -h / 2 + 0.75, -0.05], C["woodDark"]),
                K.box("Glass", [w / 2 - 0.32, 1.2, 0.03], [0, 0.55, -0.05], C["lampGlow"], emission=GLOW["window"]),
                K.box("Mullion", [0.05, 1.2, 0.05], [0, 0.55, -0.07], C["woodDark"]),
                K.box("Transom", [w / 2 - 0.32, 0.05, 0.05], [0, 0.55, -0.07], C["woodDark"]),
                K.sphere("Knob", 0.06, [-sx * (w / 4 - 0.15), -0.2, -0.09], C["brass"])]
        parts.append(obj("Leaf" + side, (), leaf, pos=[cx, 0, 0]))
    parts.append(K.box("Mat", [w + 0.2, 0.03, 0.5], [0, -h / 2 - 0.04, -0.2], C["woodDark"]))
    return parts


def fireplace_visuals(small):
    """Stone fireplace with a mantel; `small` for the room view (screen 2.34 x 1.9 units)."""
    w, h, d = (2.3, 1.85, 0.45) if small else (7.0, 4.6, 1.0)
    open_w, open_h = w * 0.55, h * 0.58
    parts = []
    rows = 5 if small else 7
    cols = 6 if small else 9
    sw, sh = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            # Running bond: odd rows shift by half a stone, the ends cut to the outline.
            left = -w / 2 + (c - (0.5 if r % 2 else 0)) * sw
            right = min(left + sw, w / 2)
            left = max(left, -w / 2)
            x = (left + right) / 2
            y = -h / 2 + (r + 0.5) * sh
            if abs(x) < open_w / 2 + sw * 0.3 and y < -h / 2 + open_h:
                continue
            shade = C["stone"] if (r * 7 + c * 3) % 3 else C["stoneDark"]
            parts.append(K.box("Stone%d_%d" % (r, c), [(right - left) - sw * 0.06, sh * 0.9, d], [x, y, 0], shade))
        if r % 2:
            left = w / 2 - sw * 0.5
            parts.append(K.box("Stone%d_end" % r, [sw * 0.44, sh * 0.9, d], [w / 2 - sw * 0.25, -h / 2 + (r + 0.5) * sh, 0],
                               C["stoneDark"]))
    # Jambs fill the sides of the opening, their faces a little behind the stones' (which overlap
    # them), so no two faces of different colour share a plane.
    for side, sx in (("L", -1), ("R", 1)):
        parts.append(K.box("Jamb" + side, [sw * 0.7, open_h, d * 0.96], [sx * (open_w / 2 + sw * 0.35), -h / 2 + open_h / 2, 0],
                           C["stoneDark"]))
    parts.append(K.box("Firebox", [open_w, open_h, 0.1], [0, -h / 2 + open_h / 2, d * 0.45], C["soot"]))
    parts.append(K.box("Hearth", [w * 1.05, 0.12 if small else 0.3, d * 1.6], [0, -h / 2 + 0.02, -d * 0.2], C["stoneDark"]))
    mantel_y = h / 2 + (0.06 if small else 0.15)
    parts.append(K.box("Mantel", [w * 1.15, 0.12 if small else 0.3, d * 1.5], [0, mantel_y, -d * 0.15], C["woodDark"]))
    return parts, mantel_y


def piano_visuals():
    """The broken upright piano: tall case, music desk, keys with gaps, a leg off true."""
    w, h = 1.85, 1.5
    key_y = -0.2
    parts = [K.box("Case", [w, h, 0.55], [0, 0, 0.3], C["wood"]),
             K.box("Top", [w + 0.08, 0.07, 0.62], [0, h / 2 + 0.03, 0.3], C["wood"]),
             K.box("Upper", [w - 0.24, h / 2 - 0.1, 0.04], [0, key_y + h / 4 + 0.25, 0.0], C["woodDark"]),
             K.box("Felt", [w - 0.3, 0.05, 0.04], [0, key_y + 0.04, -0.04], C["velvet"]),
             K.box("Desk", [w - 0.6, 0.22, 0.05], [0, key_y + 0.38, -0.06], C["woodLight"], rot=[-12, 0, 0]),
             K.box("CheekL", [0.12, 0.3, 0.5], [-w / 2 + 0.06, key_y - 0.05, -0.12], C["woodDark"]),
             K.box("CheekR", [0.12, 0.3, 0.5], [w / 2 - 0.06, key_y - 0.05, -0.12], C["woodDark"]),
             K.box("KeyBed", [w - 0.1, 0.14, 0.42], [0, key_y - 0.12, -0.12], C["woodDark"]),
             K.box("Lower", [w - 0.24, h / 2 - 0.15, 0.04], [0, -h / 2 + 0.35, 0.02], C["woodDark"])]
    keys = 16
    missing = {2, 3, 6, 9, 10, 13}
    span = w - 0.3
    for k in range(keys):
        x = -span / 2 + (k + 0.5) * span / keys
        if k in missing:
            parts.append(K.box("Gap%d" % k, [span / keys * 0.8, 0.02, 0.3], [x, key_y - 0.06, -0.2], C["soot"]))
            continue
        tilt = [8, 0, 0] if k % 5 == 1 else None
        parts.append(K.box("Key%d" % k, [span / keys * 0.9, 0.1, 0.32], [x, key_y - 0.03, -0.21], C["ivory"], rot=tilt,
                           emission="#202020"))
        if k % 7 not in (2, 6) and k + 1 not in missing and k not in missing:
            parts.append(K.box("Sharp%d" % k, [span / keys * 0.45, 0.08, 0.18], [x + span / keys * 0.5, key_y + 0.04, -0.14],
                               C["black"]))
    parts.append(K.box("LegL", [0.1, 0.4, 0.1], [-w / 2 + 0.15, -h / 2 - 0.05, -0.2], C["woodDark"]))
    parts.append(K.box("LegR", [0.1, 0.38, 0.1], [w / 2 - 0.15, -h / 2 - 0.06, -0.2], C["woodDark"], rot=[0, 0, 14]))
    parts.append(K.box("Candle", [0.06, 0.22, 0.06], [0.6, h / 2 + 0.18, 0.2], C["ivory"]))
    parts.append(K.box("Sheet", [0.5, 0.36, 0.01], [0.1, key_y + 0.58, -0.08], C["paper"], rot=[-12, 0, 6]))
    return parts


def poster_polygon(w, h, tear):
    """The poster's outline with its bottom-right corner torn off along a ragged line."""
    tx, ty = tear
    pts = [(-w / 2, -h / 2), (w / 2 - tx, -h / 2)]
    # Ragged tear from the bottom edge up to the right edge.
    steps = 6
    for i in range(1, steps):
        t = i / steps
        jag = (0.06 if i % 2 else -0.05) * (tx + ty)
        pts.append((w / 2 - tx * (1 - t) + jag * 0.4, -h / 2 + ty * t - jag * 0.3))
    pts += [(w / 2, -h / 2 + ty), (w / 2, h / 2), (-w / 2, h / 2)]
    return pts


def poster(scale, z, with_text_keys=True, portrait_scale=1.0):
    """The wanted poster (size 1 x 1.3 times scale), its text, the portrait and the torn corner."""
    w, h = 1.0 * scale, 1.3 * scale
    tear = (0.26 * scale, 0.22 * scale)
    ink = C["ink"]
    s = scale
    parts = [K.extrude("Paper", poster_polygon(w, h, tear), 0.02, [0, 0, 0], C["parchment"], emission="#2e2412"),
             K.sphere("Nail", 0.018 * s, [0, h / 2 - 0.018 * s, -0.02], C["iron"])]
    # The portrait: hat, face, moustache, as if printed in ink.
    face_y = 0.06 * s
    ps = portrait_scale
    parts += [
        K.box("Frame", [0.5 * s, 0.44 * s, 0.005], [0, face_y, -0.012], C["parchmentDark"]),
        K.sphere("Face", 0.12 * s, [0, face_y - 0.02 * s, -0.016], C["skin"], scale=[0.85 * ps, 1.05 * ps, 0.03]),
        K.box("HatBrim", [0.36 * s, 0.035 * s, 0.01], [0, face_y + 0.09 * s, -0.03], ink),
        K.box("HatCrown", [0.2 * s, 0.11 * s, 0.01], [0, face_y + 0.15 * s, -0.03], ink, rot=[0, 0, 3]),
        K.box("Moustache", [0.13 * s, 0.022 * s, 0.01], [0, face_y - 0.06 * s, -0.03], ink, rot=[0, 0, -4]),
        K.box("EyeL", [0.025 * s, 0.018 * s, 0.01], [-0.04 * s, face_y + 0.005 * s, -0.03], ink),
        K.box("EyeR", [0.025 * s, 0.018 * s, 0.01], [0.04 * s, face_y + 0.005 * s, -0.03], ink),
        K.box("Scar", [0.05 * s, 0.006 * s, 0.01], [0.055 * s, face_y - 0.03 * s, -0.036], ink, rot=[0, 0, 35]),
        K.box("Collar", [0.24 * s, 0.06 * s, 0.01], [0, face_y - 0.17 * s, -0.03], ink),
    ]
    if with_text_keys:
        parts += [
            K.text("Wanted", [0, 0.54 * s, -0.03], 0.15 * s, ink, key="Bar_PosterWanted", max_width=0.95 * s),
            K.text("DeadOrAlive", [0, 0.39 * s, -0.03], 0.075 * s, C["red"], key="Bar_PosterDeadOrAlive",
                   max_width=0.95 * s),
            K.text("Name", [0, -0.23 * s, -0.03], 0.07 * s, ink, key="Bar_PosterName", max_width=0.9 * s),
            K.text("Crime", [0, -0.35 * s, -0.03], 0.042 * s, ink, key="Bar_PosterCrime", max_width=0.8 * s),
            K.text("Reward", [-0.08 * s, -0.5 * s, -0.03], 0.09 * s, ink, key="Bar_PosterReward", max_width=0.75 * s),
        ]
    else:
        # Far away: bars of print instead of letters.
        parts += [K.box("PrintWanted", [0.7 * s, 0.1 * s, 0.005], [0, 0.54 * s, -0.015], ink),
                  K.box("PrintDoa", [0.6 * s, 0.045 * s, 0.005], [0, 0.39 * s, -0.015], C["red"]),
                  K.box("PrintName", [0.62 * s, 0.05 * s, 0.005], [0, -0.23 * s, -0.015], ink),
                  K.box("PrintCrime", [0.5 * s, 0.025 * s, 0.005], [0, -0.34 * s, -0.015], ink),
                  K.box("PrintReward", [0.5 * s, 0.06 * s, 0.005], [-0.08 * s, -0.5 * s, -0.015], ink)]
    return parts


def strongbox_small():
    """The strongbox as seen from across the room: iron, rivets, plate, four little drums."""
    w, h, d = 1.5, 1.1, 0.8
    parts = [K.box("Body", [w, h, d], [0, 0, 0], C["iron"]),
             K.box("Plate", [0.8, 0.12, 0.02], [0, 0.28, -d / 2 - 0.01], C["brass"]),
             # The lid lies shut until the box is solved, then stands open (the room remembers).
             obj("Closed", (), [K.box("Lid", [w + 0.06, 0.16, d + 0.06], [0, h / 2 + 0.02, 0], C["ironDark"])]),
             obj("Open", (), [K.box("LidOpen", [w + 0.06, d + 0.06, 0.16], [0, h / 2 + d / 2, d / 2 + 0.1], C["ironDark"],
                                    rot=[-12, 0, 0]),
                              K.box("Velvet", [w - 0.1, 0.04, d - 0.1], [0, h / 2 + 0.01, 0], C["velvet"])],
                 active=False)]
    for i, x in enumerate((-0.45, -0.1, 0.15, 0.4)):
        parts.append(K.box("Drum%d" % i, [0.42 if i == 0 else 0.18, 0.3, 0.06], [x, -0.1, -d / 2 - 0.03], C["brassDark"]))
    for i, (x, y) in enumerate(((-0.68, 0.45), (0.68, 0.45), (-0.68, -0.48), (0.68, -0.48))):
        parts.append(K.sphere("Rivet%d" % i, 0.04, [x, y, -d / 2 - 0.01], C["rivet"], segments=8, rings=6))
    return parts


def room_view():
    # The floor lies where things standing at the back wall (z about 1.5 to 2) meet it on screen.
    parts = [back_wall(2.2, wainscot_top=-0.7, floor=ROOM_FLOOR), floor(ROOM_FLOOR, -2.0, 2.3)]
    # Ceiling beams and two lamps.
    for i, x in enumerate((-6, -3, 0, 3, 6)):
        parts.append(K.box("Beam%d" % i, [0.35, 0.3, 5.0], [x, 3.55, 0.2], C["beam"]))
    parts.append(K.box("Ceiling", [26, 0.2, 6], [0, 3.8, 0.0], C["ceiling"]))
    parts.append(lamp("LampLeft", -2.6, 2.45, 0.8))
    parts.append(lamp("LampRight", 1.7, 2.45, 0.8))

    # Door back to the foyer (left).
    dz = 1.9
    door = obj("Door_Foyer", [], [obj("Look", (), door_visuals(), scale=[S(dz), S(dz), 1])], pos=P(-4.0, -0.35, dz))
    parts.append(door)

    # Fireplace (left centre) and the gramophone on its mantel.
    fz = 1.75
    fp, mantel_y = fireplace_visuals(True)
    parts.append(obj("Fireplace", (), [obj("Look", (), fp, scale=[S(fz), S(fz), S(fz)])], pos=P(-1.75, -0.98, fz)))
    gz = 1.45
    parts.append(obj("Gramophone", (), [obj("Look", (), gramophone_parts(0.42), scale=[S(gz)] * 3)],
                     pos=P(-1.95, 0.15, gz)))
    parts.append(obj("Records", (), [
        K.cyl("Record%d" % i, 0.17, 0.015, [0, 0.012 * i, 0], C["black"] if i % 2 == 0 else "#221c18", segments=16)
        for i in range(3)], pos=P(-1.05, 0.12, gz - 0.1)))

    # Wanted poster on the wall above the piano.
    pz = 2.12
    parts.append(obj("Poster", (), [obj("Look", (), poster(1.62, pz), scale=[S(pz), S(pz), 1])],
                     pos=P(0.35, 1.0, pz)))
    # The piano in the corner under it.
    kz = 1.45
    parts.append(obj("Piano", (), [obj("Look", (), piano_visuals(), scale=[S(kz)] * 3)], pos=P(0.45, -1.12, kz)))

    # Back bar: mirror, sign, shelves with bottles, the strongbox on the top shelf.
    bz = 2.05
    back_bar = [K.box("Cabinet", [3.9, 3.7, 0.3], [0, 0.05, 0.1], C["woodDark"]),
                K.box("Mirror", [3.0, 1.0, 0.02], [0, -0.95, -0.06], C["mirror"], emission=GLOW["mirror"]),
                K.box("ShelfLow", [3.7, 0.08, 0.4], [0, -0.42, -0.1], C["wood"]),
                K.box("ShelfHigh", [3.7, 0.08, 0.45], [0, 0.15, -0.12], C["wood"]),
                K.box("Crown", [4.1, 0.2, 0.4], [0, 1.95, -0.05], C["trim"]),
                K.text("Sign", [0, 1.6, -0.08], 0.42, C["brass"], key="Bar_Sign")]
    for i, x in enumerate((-1.6, -1.35, -1.1, 0.8, 1.05, 1.3, 1.55)):
        back_bar.append(bottle("BottleLow%d" % i, [x, -0.38, -0.12],
                               [C["bottleGreen"], C["bottleAmber"], "#5a2a1a"][i % 3], 0.45 + 0.05 * (i % 2)))
    for i, x in enumerate((-1.6, -1.35, 1.45, 1.65)):
        back_bar.append(bottle("BottleHigh%d" % i, [x, 0.19, -0.12], [C["bottleAmber"], C["bottleGreen"]][i % 2], 0.4))
    parts.append(obj("BackBar", (), [obj("Look", (), back_bar, scale=[S(bz)] * 3)], pos=P(3.2, 0.0, bz)))
    sz = 1.62
    look = "Bar/Room_Bar/Strongbox/Look"
    parts.append(obj("Strongbox", [
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="OutlawsCombinationLockSaveData",
             openVisuals=look + "/Open", closedVisuals=look + "/Closed"),
    ], [obj("Look", (), strongbox_small(), scale=[S(sz)] * 3)], pos=P(3.25, 0.75, sz)))

    # The counter along the right, with glasses and the ice chest on it.
    cz = 0.35
    counter = [K.box("Front", [3.44, 1.42, 0.3], [0, -0.08, 0.15], C["wood"]),
               K.box("Top", [3.6, 0.12, 0.9], [0, 0.66, 0.35], C["woodLight"]),
               K.box("Plinth", [3.5, 0.5, 0.36], [0, -0.95, 0.12], C["woodDark"])]
    for i, x in enumerate((-1.2, -0.4, 0.4, 1.2)):
        counter.append(K.box("Panel%d" % i, [0.66, 0.9, 0.04], [x, -0.05, -0.02], C["woodDark"]))
    counter.append(K.cyl("FootRail", 0.04, 3.5, [0, -0.62, -0.2], C["brass"], rot=[0, 0, 90], segments=10))
    counter.append(glass("Glass0", [-1.1, 0.72, 0.3]))
    counter.append(glass("Glass1", [-0.8, 0.72, 0.45]))
    counter.append(bottle("Bottle", [-0.35, 0.72, 0.4], C["bottleAmber"], 0.5))
    counter.append(obj("IceChest", (), [
        K.box("Chest", [1.0, 0.55, 0.55], [0, 0, 0], C["enamel"]),
        K.box("ChestLid", [1.04, 0.08, 0.58], [0, 0.3, 0], C["frostDark"]),
        K.box("ChestFrost", [0.8, 0.05, 0.02], [0, 0.18, -0.29], C["frost"], emission=GLOW["ice"]),
        K.box("ChestLatch", [0.12, 0.12, 0.03], [0, 0.18, -0.3], C["brass"])], pos=[1.0, 1.0, 0.4]))
    parts.append(obj("Counter", (), [obj("Look", (), counter, scale=[S(cz)] * 3)], pos=P(3.25, -1.1, cz)))

    # Tap targets, each at the depth of the thing it stands for.
    parts += [
        obj("Trigger_Door", [
            comp("Trovask.Vorn.AudioRoomTransitionTrigger", target="Room_Foyer", soundEffect="SoundEffect_Bar_Door"),
            collider(*target_size(120, 200, dz - 0.15))], pos=P(-4.0, -0.35, dz - 0.15)),
        closeup_trigger("Trigger_Fireplace", V, "Bar/CloseUp_Fireplace", 150, 120, (-1.75, -0.95), fz - 0.4),
        closeup_trigger("Trigger_Shelf", V, "Bar/CloseUp_Shelf", 100, 70, (-1.75, 0.72), gz - 0.3),
        closeup_trigger("Trigger_Poster", V, "Bar/CloseUp_Poster", 110, 140, (0.35, 1.0), pz - 0.05),
        remark("Trigger_Piano", "Feedback_Bar_Piano", 120, 96, (0.45, -1.1), kz - 0.2),
        closeup_trigger("Trigger_Counter", V, "Bar/CloseUp_Counter", 220, 100, (3.25, -1.1), cz - 0.1),
        closeup_trigger("Trigger_Strongbox", V, "Bar/CloseUp_Strongbox", 100, 80, (3.25, 0.75), sz - 0.5),
        # Props with nothing to open answer a tap. The back bar's lies behind the strongbox's and
        # the counter's targets, which keep their taps.
        remark("Remark_LampLeft", "Feedback_Bar_Lamp", 60, 60, (-2.6, 2.4), 0.75),
        remark("Remark_LampRight", "Feedback_Bar_Lamp", 60, 60, (1.7, 2.4), 0.75),
        remark("Remark_BackBar", "Feedback_Bar_BackBar", 230, 230, (3.2, 0.0), bz - 0.1),
    ]
    return obj("Room_Bar", (), parts, active=False)


# --- Close-ups ---------------------------------------------------------------------------------------


def closeup(name, back_to, parts):
    """A close-up view: the back arrow takes the player to `back_to`."""
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)], parts, active=False)


def gramophone_parts(s):
    """A gramophone of scale s (the base is about 2 s wide): cabinet, platter, record, arm, horn."""
    parts = [
        K.box("Cabinet", [1.6 * s, 0.7 * s, 1.2 * s], [0, 0.35 * s, 0.2 * s], C["wood"]),
        K.box("Trim", [1.66 * s, 0.06 * s, 1.26 * s], [0, 0.72 * s, 0.2 * s], C["brassDark"]),
        K.cyl("Platter", 0.55 * s, 0.05 * s, [0, 0.78 * s, 0.2 * s], C["felt"], segments=24),
        K.cyl("Record", 0.5 * s, 0.02 * s, [0, 0.82 * s, 0.2 * s], C["black"], segments=24),
        K.cyl("Label", 0.16 * s, 0.025 * s, [0, 0.83 * s, 0.2 * s], C["red"], segments=16),
        K.box("ArmBase", [0.1 * s, 0.2 * s, 0.1 * s], [0.65 * s, 0.85 * s, 0.55 * s], C["brass"]),
        K.box("Arm", [0.06 * s, 0.05 * s, 0.6 * s], [0.5 * s, 0.93 * s, 0.3 * s], C["brass"], rot=[0, 25, 0]),
        K.box("Crank", [0.05 * s, 0.05 * s, 0.3 * s], [0.85 * s, 0.35 * s, -0.2 * s], C["brass"]),
        K.box("Dust", [1.5 * s, 0.01 * s, 1.1 * s], [0, 0.84 * s, 0.2 * s], "#8a8176"),
    ]
    horn_profile = [(0.05 * s, 0.0), (0.08 * s, 0.4 * s), (0.2 * s, 0.8 * s), (0.45 * s, 1.05 * s), (0.75 * s, 1.15 * s)]
    parts.append(K.cyl("HornNeck", 0.05 * s, 0.6 * s, [-0.5 * s, 1.05 * s, 0.5 * s], C["brassDark"], segments=10))
    parts.append(K.lathe("Horn", horn_profile, [-0.5 * s, 1.3 * s, 0.5 * s], C["brass"], rot=[-55, 20, 0], segments=20))
    parts.append(K.lathe("HornInside", [(0.0, 0.0), (0.7 * s, 1.1 * s)], [-0.5 * s, 1.3 * s, 0.5 * s], "#5a3f16",
                         rot=[-55, 20, 0], segments=20))
    return parts


def closeup_poster():
    z = 1.0
    parts = [back_wall(2.6, wainscot_top=-2.2, floor=-4.0)]
    scale = 3.4
    parts.append(obj("Poster", (), [obj("Look", (), poster(scale, z), scale=[S(z), S(z), 1])], pos=P(0, 0.15, z)))
    w, h = target_size(3.4 / DP, 4.4 / DP, z - 0.05)
    parts.append(obj("Remark_Poster", [comp("Trovask.Vorn.EnvironmentFeedbackTrigger",
                                            localizationKey="Feedback_Bar_Poster"), collider(w, h)],
                     pos=P(0, 0.15, z - 0.05)))
    return closeup("CloseUp_Poster", "Bar/Room_Bar", parts)


def closeup_counter():
    z = 0.4
    parts = [back_wall(3.0, wainscot_top=-0.3, floor=-3.0)]
    back = [K.box("Mirror", [9.0, 2.2, 0.05], [0, 1.4, 0], C["mirror"], emission=GLOW["mirror"]),
            K.box("Shelf", [10, 0.12, 0.5], [0, 0.1, -0.1], C["wood"])]
    for i in range(12):
        back.append(bottle("Bottle%d" % i, [-4.6 + i * 0.85, 0.16, -0.15],
                           [C["bottleGreen"], C["bottleAmber"], "#5a2a1a", "#2a3a5a"][i % 4], 0.9 + 0.15 * (i % 3), 0.16))
    parts.append(obj("BackBar", (), back, pos=[0, 0, 2.9]))
    top_y = -1.3
    counter = [K.box("Top", [14, 0.2, 3.4], [0, top_y - 0.1, 1.3], C["woodLight"]),
               K.box("Edge", [14, 0.3, 0.2], [0, top_y - 0.25, -0.4], C["wood"]),
               K.box("Front", [14, 3.0, 0.2], [0, top_y - 1.8, -0.35], C["woodDark"])]
    counter += [glass("Glass%d" % i, [x, top_y, zz], 2.2) for i, (x, zz) in enumerate(((-3.6, 0.2), (-2.9, 0.6), (-2.2, 0.1)))]
    counter.append(bottle("Whiskey", [-1.2, top_y, 0.5], C["bottleAmber"], 1.3, 0.2))
    counter.append(K.box("Towel", [0.9, 0.04, 0.5], [-4.2, top_y + 0.02, -0.1], "#c9b99a", rot=[0, 12, 0]))
    parts.append(obj("Counter", (), counter))
    # The ice chest, humming on the counter: enamel box, frosted lid and a brass latch.
    cz = z
    chest = [K.box("Chest", [2.6, 1.45, 1.4], [0, 0, 0.7], C["enamel"]),
             K.box("Band", [2.64, 0.12, 1.44], [0, 0.35, 0.7], C["iron"]),
             K.box("Lid", [2.7, 0.26, 1.5], [0, 0.85, 0.68], "#c4ced2"),
             K.box("LidHandle", [0.8, 0.1, 0.12], [0, 1.02, 0.2], C["brassDark"]),
             K.box("Frost", [2.3, 0.25, 0.02], [0, 0.55, -0.01], C["frost"], emission=GLOW["ice"]),
             K.box("RimeL", [0.5, 0.08, 0.03], [-0.9, 0.7, -0.05], "#eef8ff", emission=GLOW["ice"]),
             K.box("RimeR", [0.7, 0.07, 0.03], [0.8, 0.7, -0.05], "#eef8ff", emission=GLOW["ice"]),
             K.box("Drip0", [0.06, 0.16, 0.04], [-1.05, 0.62, -0.06], C["frost"], emission=GLOW["ice"]),
             K.box("Drip1", [0.05, 0.22, 0.04], [0.55, 0.6, -0.06], C["frost"], emission=GLOW["ice"]),
             K.box("Drip2", [0.06, 0.12, 0.04], [1.0, 0.64, -0.06], C["frost"], emission=GLOW["ice"]),
             K.box("Latch", [0.3, 0.3, 0.06], [0, 0.55, -0.04], C["brass"]),
             K.box("Label", [0.9, 0.3, 0.02], [-0.6, -0.25, -0.01], C["parchment"]),
             K.text("LabelText", [-0.6, -0.25, -0.03], 0.16, C["ink"], key="Bar_IceLabel", max_width=0.85),
             K.box("FootL", [0.2, 0.12, 1.2], [-1.1, -0.78, 0.7], C["iron"]),
             K.box("FootR", [0.2, 0.12, 1.2], [1.1, -0.78, 0.7], C["iron"])]
    parts.append(obj("IceChest", (), [obj("Look", (), chest, scale=[S(cz)] * 3)], pos=P(1.9, -0.45, cz)))
    parts.append(closeup_trigger("Trigger_IceChest", "Bar/CloseUp_Counter", "Bar/CloseUp_IceChest", 160, 110,
                                 (1.9, -0.4), cz - 0.05))
    parts.append(remark("Remark_Glasses", "Feedback_Bar_Glasses", 200, 80, (-2.6, -1.0), -0.05))
    parts.append(remark("Remark_Mirror", "Feedback_Bar_BackBar", 560, 100, (0.0, 1.05), 2.8))
    return closeup("CloseUp_Counter", "Bar/Room_Bar", parts)


def closeup_ice_chest():
    z = 0.5
    parts = [K.box("Back", [16, 10, 0.2], [0, 0, 3.5], C["frostDark"])]
    # The chest's inside, seen from above its rim: frosted walls and floor.
    inner = [K.box("Floor", [9, 0.2, 5], [0, -1.75, 1.5], C["frost"]),
             K.box("WallL", [0.3, 5, 5], [-4.6, 0, 1.5], C["frostDark"]),
             K.box("WallR", [0.3, 5, 5], [4.6, 0, 1.5], C["frostDark"]),
             K.box("Rim", [10, 0.5, 0.4], [0, -2.3, -0.9], C["enamel"]),
             K.box("RimFront", [10, 2.0, 0.2], [0, -3.4, -0.9], C["enamel"])]
    inner.append(K.box("TopRim", [10, 0.6, 0.5], [0, 3.35, 2.7], C["enamel"]))
    for i in range(9):
        x = -4 + i + 0.3 * (i % 2)
        length = 0.35 + 0.18 * (i % 3)
        inner.append(K.box("Icicle%d" % i, [0.1, length, 0.1], [x, 3.05 - length / 2, 2.45], C["frost"],
                           emission=GLOW["ice"]))
    parts.append(obj("Inside", (), inner))
    # A tin bucket of loose ice on the left.
    bz = 1.2
    bucket = [K.lathe("Tin", [(0.0, 0.0), (0.7, 0.0), (0.9, 1.3), (0.85, 1.3), (0.0, 1.3)], [0, 0, 0], "#8d9396", segments=20),
              K.torus("Handle", 0.85, 0.03, [0, 1.35, 0], "#6d7376", rot=[90, 0, 0], segments=20, rings=6)]
    for i, (x, y, zz) in enumerate(((-0.3, 1.35, -0.2), (0.25, 1.4, 0.1), (0.0, 1.5, -0.1), (0.4, 1.3, -0.3))):
        bucket.append(K.box("Chunk%d" % i, [0.38, 0.32, 0.34], [x, y, zz], "#e6f6ffc0", rot=[10 * i, 25 * i, 5 * i],
                            emission="#0c1820"))
    parts.append(obj("Bucket", (), [obj("Look", (), bucket, scale=[S(bz)] * 3)], pos=P(-2.4, -1.65 / S(bz), bz)))
    parts.append(remark("Remark_Bucket", "Feedback_Bar_Bucket", 110, 110, (-2.4, -0.6), bz - 0.1))
    # The ice cube with the note, lying in front.
    cube_z = 0.4
    parts.append(item_object("Item_IceCube", 72, 72, (1.3, (-1.65 + 0.5) / S(cube_z)), cube_z - 0.5,
                             [obj("Look", (), ice_cube_parts(0.9, K), rot=[8, 28, 0], pos=[0, 0, 0.5],
                                  scale=[S(cube_z)] * 3)]))
    return closeup("CloseUp_IceChest", "Bar/CloseUp_Counter", parts)


def closeup_fireplace():
    z = 1.0
    parts = [back_wall(2.8, wainscot_top=-1.2, floor=-3.2), floor(-3.2, -2.0, 3.0)]
    fp, _ = fireplace_visuals(False)
    fz = 1.4
    parts.append(obj("Fireplace", (), [obj("Look", (), fp, scale=[S(fz)] * 3)], pos=P(0, -0.2, fz)))
    # Cold ashes, charred logs and the grate in the firebox.
    gz = 1.2
    grate = [K.box("Bar%d" % i, [0.08, 0.08, 1.2], [-1.4 + i * 0.4, 0, 0.3], C["ironDark"]) for i in range(8)]
    grate += [K.box("RailFront", [3.2, 0.1, 0.1], [0, 0.02, -0.3], C["ironDark"]),
              K.box("LegL", [0.1, 0.45, 0.1], [-1.5, -0.25, -0.3], C["ironDark"]),
              K.box("LegR", [0.1, 0.45, 0.1], [1.5, -0.25, -0.3], C["ironDark"]),
              K.cyl("Log0", 0.18, 2.2, [-0.3, 0.2, 0.4], C["ember"], rot=[0, 10, 90], segments=8),
              K.cyl("Log1", 0.15, 1.8, [0.5, 0.45, 0.5], "#2a1e16", rot=[0, -25, 88], segments=8)]
    parts.append(obj("Grate", (), [obj("Look", (), grate, scale=[S(gz)] * 3)], pos=P(0, -1.35, gz)))
    for i, (x, sx) in enumerate(((-0.9, 1.0), (0.2, 1.3), (1.1, 0.8))):
        parts.append(K.sphere("Ash%d" % i, 0.6, P(x, -1.98, 1.1), C["ash"], scale=[sx * 1.3, 0.12, 0.8]))
    # The grate and the ashes answer a tap; the corner lies nearer and keeps its own.
    parts.append(remark("Remark_Ashes", "Feedback_Bar_Ashes", 300, 110, (0.0, -1.4), gz - 0.1))
    # The half-burnt corner on the grate.
    cz = z - 0.15
    parts.append(item_object("Item_PosterCorner", 80, 64, (0.35, -0.95), cz - 0.1,
                             [obj("Look", (), poster_corner_parts(K, 0.95, text_layer_keys=False),
                                  rot=[-38, -10, 6], scale=[S(cz)] * 3)]))
    return closeup("CloseUp_Fireplace", "Bar/Room_Bar", parts)


def closeup_shelf():
    z = 1.0
    parts = [back_wall(2.6, wainscot_top=-2.6, floor=-4.0)]
    shelf = [K.box("Board", [12, 0.25, 2.6], [0, -1.55, 1.0], C["woodDark"]),
             K.box("BracketL", [0.2, 1.0, 1.2], [-3.9, -2.2, 1.2], C["trim"]),
             K.box("BracketR", [0.2, 1.0, 1.2], [3.9, -2.2, 1.2], C["trim"])]
    parts.append(obj("Shelf", (), shelf))
    gz = 1.2
    parts.append(obj("Gramophone", (), [obj("Look", (), gramophone_parts(1.5), scale=[S(gz)] * 3)],
                     pos=P(-0.6, -1.42, gz)))
    # Three records in sleeves beside it, grey with dust: Dusk, Midnight, Dawn (the 1921 records).
    # Once they are stacked on the gramophone of 1921, the proxy shows the top one on the platter.
    sleeves, stacked = [], []
    for i, color in enumerate(("#6a3a2a", "#2a4a5a", "#5a5a2a")):
        name, label, shape, _ = D.RECORDS[i]
        stacked.append(obj("Stacked_" + name, (), [
            K.cyl("Disc", 0.5 * 1.5, 0.02, [0, 0, 0], C["black"], segments=24),
            K.cyl("Label", 0.18 * 1.5, 0.025, [0, 0.005, 0], label, segments=16),
            obj("Hour", (), D.hour_shape(shape, 0, 0.9, D.PAPER), pos=[0, 0.02, 0], rot=[90, 0, 0])],
            pos=P(-0.6, -1.42 + 0.83 * 1.5, gz), scale=[S(gz)] * 3, active=False))
        sleeves.append(obj("Sleeve%d" % i, (), [
            K.box("Sleeve", [1.3, 1.3, 0.05], [0, 0, 0], color),
            K.cyl("Disc", 0.6, 0.04, [0.22, 0.05, 0.0], C["black"], rot=[90, 0, 0], segments=20),
            K.box("Dust", [1.3, 0.02, 0.06], [0, 0.65, 0], "#9a9286")],
            pos=P(2.6 + i * 0.12, -0.82, 1.3 + i * 0.12), rot=[0, 0, -14 + i * 6]))
    parts.append(obj("RecordStack", [comp("Trovask.Vorn.GramophoneProxy",
                                          recordsOnTable=["Bar/CloseUp_Shelf/RecordStack/Sleeve%d" % i for i in range(3)],
                                          recordsOnGramophone=["Bar/CloseUp_Shelf/RecordStack/" + o["name"] for o in stacked])],
                     sleeves + stacked))
    parts.append(remark("Remark_Gramophone", "Feedback_Bar_Gramophone", 230, 190, (-0.4, -0.4), gz - 0.75))
    parts.append(remark("Remark_Records", "Feedback_Bar_Records", 110, 110, (2.75, -0.8), 1.3))
    return closeup("CloseUp_Shelf", "Bar/Room_Bar", parts)


# --- The strongbox and its outlaws lock --------------------------------------------------------------

WORDS = [("DeadOrAlive", "Bar_RingDeadOrAlive"), ("Dead", "Bar_RingDead"), ("Alive", "Bar_RingAlive")]
DIGITS = ["Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]
CODE = ["Alive", "Three", "Seven", "Five"]
SB = "Bar/CloseUp_Strongbox/Strongbox"
RING_Z = 0.55     # the drums' axis, behind the box face: only their fronts stand out of it
RING_FRONT = -0.55  # about where the digit faces meet the finger
RING_Y = -0.72
DRUM_R = 1.25     # drum radius (world); a face is 2 r sin(180 / n) high: 0.77 for ten faces
RING_SPACING = 0.32  # screen units between rings (20 dp)
WORD_WIDTH = 3.2
DIGIT_WIDTH = 1.06   # 68 dp
WORD_FONT = 0.66     # world units: 0.66 screen units (42 dp) at the word drum's front
SNAP_EASE = [[0, 0, 0, 2.2], [1, 1, 0, 0]]


def drum(width, labels, area_count):
    """A drum of `area_count` flat faces about its x axis; face k shows label k.

    The ring's progress p and the drum's turn about x move together (two controls on one object);
    the turn is p times the area size (-360 / n), so face k sits at +k * 360 / n about x and faces
    the camera exactly when the lock reads symbol k.
    """
    n = area_count
    step = 360.0 / n
    apothem = DRUM_R * math.cos(math.pi / n)
    face_h = 2 * DRUM_R * math.sin(math.pi / n)
    words = n == 3
    font = WORD_FONT if words else face_h * 0.78
    faces = []
    for k in range(n):
        label_key, label_text = labels[k]
        faces.append(obj("Face%d" % k, (), [
            K.box("Slat", [width, face_h * 0.97, 0.06], [0, 0, -apothem], C["ivory"] if k % 2 == 0 else "#e3d8bc",
                  emission="#3a3024"),
            K.text("Label", [0, 0, -apothem - 0.04], font, C["ink"], key=label_key, text=label_text,
                   max_width=width * 0.9 if words else 0, order=3)], rot=[k * step, 0, 0]))
    ends = [K.cyl("EndL", DRUM_R * 1.03, 0.08, [-width / 2 - 0.04, 0, 0], C["brassDark"], rot=[0, 0, 90], segments=20),
            K.cyl("EndR", DRUM_R * 1.03, 0.08, [width / 2 + 0.04, 0, 0], C["brassDark"], rot=[0, 0, 90], segments=20),
            K.cyl("Core", apothem * 0.96, width, [0, 0, 0], C["woodDark"], rot=[0, 0, 90], segments=max(n, 6))]
    return faces + ends


def ring(index, x, width, symbols, labels):
    """One ring of the outlaws lock: the 1-D ring the lock reads, which turns its own object as the
    drum of faces, the lock ring, and a drag area 160 dp tall."""
    name = "Ring%d" % (index + 1)
    path = SB + "/Closed/Rings/" + name
    n = len(symbols)
    rotatable = {"input": SB, "areaCount": n, "inverseAreas": True, "snapAnimationDuration": 0.25,
                 "snapeAnimationEase": SNAP_EASE}
    h = 170 * DP * S(RING_Z) * MARGIN
    return obj(name, [
        comp("Trovask.Vorn.Rotatable1DRing", drum=path, **rotatable),
        comp("Trovask.Vorn.OutlawsCombinationLockRing", rotatable=path + "#Trovask.Vorn.Rotatable1DRing",
             combinationLock=SB, symbolPassedSound="SoundEffect_Bar_RingTick",
             symbolSelectedSound="SoundEffect_Bar_RingSettle", symbols=symbols),
        collider(width * S(RING_Z), h),
    ], drum(width * S(RING_FRONT), labels, n), pos=P(x, RING_Y, RING_Z))


def ring_layout():
    widths = [WORD_WIDTH] + [DIGIT_WIDTH] * 3
    total = sum(widths) + RING_SPACING * 3
    x = -total / 2
    centres = []
    for w in widths:
        centres.append(x + w / 2)
        x += w + RING_SPACING
    return widths, centres


def static_ring(name, x, width, labels, shown):
    """The open box shows its rings as they were left: on the code."""
    n = len(labels)
    return obj(name, (), [obj("Drum", (), drum(width * S(RING_FRONT), labels, n), rot=[-shown * 360.0 / n, 0, 0])],
               pos=P(x, RING_Y, RING_Z))


def closeup_strongbox():
    z = 0.0
    parts = [back_wall(2.6, wainscot_top=-0.9, floor=-3.0),
             K.box("Shelf", [16, 0.3, 3.0], [0, -2.75, 0.8], C["wood"])]
    widths, centres = ring_layout()
    # The box: front plate, riveted corners, plate text; lid closed or opened.
    # The front ends at 1.15 so the open box's contents stay on screen on the widest phones
    # (4.6 screen units high).
    body = [K.box("Front", [9.6, 3.9, 0.3], [0, -0.8, 0.15], C["iron"]),
            K.box("Side", [9.6, 3.9, 2.0], [0, -0.8, 1.2], C["ironDark"]),
            K.box("Plate", [6.4, 0.64, 0.05], [0, 0.77, -0.03], C["brass"]),
            K.text("PlateText", [0, 0.77, -0.07], 0.24, C["ink"], key="Bar_StrongboxPlate", max_width=6.0, ppl=72),
            K.box("Window", [sum(widths) + RING_SPACING * 3 + 0.5, 2.3, 0.05], [0, RING_Y, -0.02], C["soot"]),
            K.extrude("MarkL", [(-0.2, 0.16), (0.12, 0.0), (-0.2, -0.16)], 0.08, [-4.45, RING_Y, -0.06], C["brass"]),
            K.extrude("MarkR", [(0.2, 0.16), (-0.12, 0.0), (0.2, -0.16)], 0.08, [4.45, RING_Y, -0.06], C["brass"])]
    for i, (x, y) in enumerate(((-4.5, 0.95), (4.5, 0.95), (-4.5, -2.45), (4.5, -2.45), (0, -2.45), (-3.6, 0.95),
                                (3.6, 0.95))):
        body.append(K.sphere("Rivet%d" % i, 0.1, [x, y, -0.02], C["rivet"], segments=10, rings=6))
    body.append(K.box("Keyhole", [0.12, 0.3, 0.05], [0, -1.95, -0.02], C["black"]))
    word_labels = [(k, None) for _, k in WORDS]
    digit_labels = [(None, str(d)) for d in range(10)]
    rings = [ring(0, centres[0], widths[0], [w for w, _ in WORDS], word_labels)]
    for i in range(1, 4):
        rings.append(ring(i, centres[i], widths[i], DIGITS, digit_labels))
    closed = obj("Closed", (), [
        K.box("Lid", [9.9, 0.55, 2.3], [0, 1.43, 1.1], C["ironDark"]),
        K.box("LidBand", [9.95, 0.12, 2.35], [0, 1.26, 1.1], C["iron"]),
        K.box("Hasp", [0.5, 0.4, 0.1], [0, 1.2, -0.07], C["brassDark"]),
        obj("Rings", (), rings),
    ])
    opened = [K.box("LidOpen", [9.9, 2.3, 0.4], [0, 2.5, 2.3], C["ironDark"], rot=[-12, 0, 0]),
              K.box("Velvet", [9.0, 1.4, 0.1], [0, 1.75, 1.6], C["velvet"]),
              K.box("Tray", [9.2, 0.15, 1.8], [0, 1.17, 1.0], C["velvet"])]
    opened.append(static_ring("StaticRing1", centres[0], widths[0], word_labels, [w for w, _ in WORDS].index(CODE[0])))
    opened += [static_ring("StaticRing%d" % (i + 1), centres[i], widths[i], digit_labels, DIGITS.index(CODE[i]))
               for i in range(1, 4)]
    iz = 0.55
    opened.append(item_object("Item_Lighter", 72, 72, (-1.6, 1.72), iz - 0.3,
                              [obj("Look", (), lighter_parts(K, 1.9), rot=[0, 20, -8], scale=[S(iz)] * 3)]))
    opened.append(item_object("Item_ElevatorButton_1", 72, 72, (1.6, 1.72), iz - 0.3,
                              [obj("Look", (), button_parts(K, 1.4), rot=[-20, 0, 0], scale=[S(iz)] * 3)]))
    strongbox = obj("Strongbox", [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.OutlawsCombinationLock",
             rings=[SB + "/Closed/Rings/Ring%d" % (i + 1) + "#Trovask.Vorn.OutlawsCombinationLockRing" for i in range(4)],
             code=CODE, solveDelay=1.0),
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="OutlawsCombinationLockSaveData",
             openVisuals=SB + "/Open", closedVisuals=SB + "/Closed", blackFade="CloseUpFade"),
        comp("Trovask.Vorn.InteractionElementSolvedSound", interactionElementType="OutlawsCombinationLockSaveData",
             solvedSound="SoundEffect_Bar_StrongboxOpen"),
    ], [obj("Body", (), body), closed, obj("Open", (), opened, active=False)], pos=[0, 0, z])
    parts.append(strongbox)
    return closeup("CloseUp_Strongbox", "Bar/Room_Bar", parts)


# --- The scene -----------------------------------------------------------------------------------------


def scene():
    views = [room_view(), closeup_poster(), closeup_counter(), closeup_ice_chest(), closeup_fireplace(),
             closeup_strongbox(), closeup_shelf()]
    camera = obj("Camera", [
        # Everything but the workbench's item layer, which only the item cameras draw.
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#120b07",
             cullingMask=-1 & ~(1 << 8)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=["Bar"], mainCamera="Camera"),
        comp("Trovask.Vorn.CameraRoomEnterAnimation", duration=1.0),
    ], tag="MainCamera")
    systems = obj("RoomSystems", [
        comp("Trovask.Vorn.CloseUpTransition", blackFade="CloseUpFade#Trovask.Vorn.BlackFade",
             defaultSource="Bar/Room_Bar"),
        comp("Trovask.Vorn.ItemLoader", lookup="ItemUIDataLookup"),
        comp("Trovask.Vorn.ItemCollectAnimation", duration=0.6, maxScale=1.4),
        comp("Trovask.Vorn.ItemCollector"),
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Bar"),
    ], [
        obj("RoomTone", [comp("Trovask.Audio.RoomTone", clip="Sfx_Bar_RoomTone")]),
        obj("Music", [comp("Trovask.Audio.MusicTrigger", executeInStart=True, audioClipReference="Music_Hall")]),
    ])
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
    add_focus(views)
    # Static geometry: merged per material by the renderer, which lets whatever moves draw alone.
    bar = lighting.light_room(obj("Bar", [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                  views), "Room_Bar", LIGHTS, ambient="#4a4038")
    return {"name": "Room_Bar", "objects": [camera, systems, fade, bar, year_wheel.hub("Room_Bar")]}


# Light: the two hanging lamps, the fire's glow and the dusk at the window; each close-up its own
# lamp (name, position, colour, intensity, range, radius; see lighting.py).
_KEY = ("Key", [-3.0, 3.4, -1.2], "#ffc890", 1.25, 11.0, 0.9)
_FILL = ("Fill", [3.8, 1.8, 0.2], "#c08a60", 0.5, 9.0, 0.8)
LIGHTS = {
    "Room_Bar": [("LampLeft", [-2.87, 2.35, 0.8], "#ffb060", 1.5, 6.0, 0.14),
                 ("LampRight", [1.88, 2.35, 0.8], "#ffb060", 1.5, 6.0, 0.14),
                 ("Fire", [-2.0, -1.3, 1.2], "#ff7030", 1.0, 3.5, 0.35),
                 ("Window", [-5.0, 0.3, 1.4], "#d09050", 0.7, 4.0, 0.5),
                 ("Fill", [0.0, 2.2, -1.8], "#a08060", 0.5, 9.0, 1.2)],
    "CloseUp_Poster": [_KEY, _FILL],
    "CloseUp_Counter": [_KEY, _FILL],
    "CloseUp_IceChest": [_KEY, ("Frost", [2.5, 2.0, 0.0], "#9cc8ff", 0.6, 8.0, 0.8)],
    "CloseUp_Fireplace": [_KEY, ("Fire", [0.0, -1.4, 0.6], "#ff7030", 1.3, 4.0, 0.4)],
    "CloseUp_Strongbox": [_KEY, _FILL],
    "CloseUp_Shelf": [_KEY, _FILL],
}


# What each view asks the player to look at beyond its tap targets (those are checked anyway):
# points local to the named part that must show inside the safe area on every landscape screen,
# and that remarks keep clear of (tests/game/rooms/RoomFramingTest.cpp).
FOCUS = {
    "Room_Bar": {
        "LampLeft": [[0, 0.25, 0], [0, -0.2, 0]],
        "LampRight": [[0, 0.25, 0], [0, -0.2, 0]],
        "BackBar": [[-0.9, 1.85, -0.08], [0.9, 1.85, -0.08]],
    },
}


def add_focus(views):
    for view in views:
        for part, points in FOCUS.get(view["name"], {}).items():
            target = next(c for c in view.get("children", []) if c["name"] == part)
            target.setdefault("components", []).append(comp("Trovask.Vorn.FramingFocus", points=points))


# --- Data, strings, sounds, catalogue -----------------------------------------------------------------

ITEMS = [
    ("Item_PosterCorner", "Regular", "Model_PosterCorner"),
    ("Item_Lighter", "Tool", "Model_Lighter"),
    ("Item_ElevatorButton_1", "Regular", "Model_ElevatorButton_1"),
    ("Item_IceCube", "Regular", "Model_IceCube"),
    ("Item_IceNote", "Regular", "Model_IceNote"),
]

def finished_hint_content():
    # The hint card's text once every puzzle built so far is solved (shown in the open first card).
    return {"name": "HintContent_Finished", "components": [
        {"type": "Trovask.Engine.RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 200]}},
        {"type": "Trovask.Engine.Text", "fields": {
            "text": "", "fontSize": 26, "alignment": "UpperCenter", "wrap": True, "color": "#F2E8D5", "raycastTarget": False}},
        {"type": "Trovask.MirelLocalization.LocalizedText", "fields": {"key": "Hint_Finished"}},
    ]}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    dump("scenes/Room_Bar.json", scene())
    catalog = [{"key": "Room_Bar", "file": "scenes/Room_Bar.json", "type": "scene", "labels": ["Scene", "Room"]},
               lighting.catalog_entry("Room_Bar")]
    for key, model in models().items():
        dump("models/bar/%s.json" % key, lighting.shine_model(model))
        catalog.append({"key": key, "file": "models/bar/%s.json" % key, "type": "template", "labels": ["Item", "Model"]})
    for item_id, item_type, model in ITEMS:
        dump("data/bar/%s.json" % item_id, {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": item_id + "_Title", "descriptionKey": item_id + "_Description", "itemType": item_type,
            # Icons are drawn by icons.py: Icon_<item without the prefix>.
            "inventoryIcon": "Icon_" + item_id[len("Item_"):], "model": model}})
        catalog.append({"key": item_id, "file": "data/bar/%s.json" % item_id, "type": "data", "labels": ["Item"]})
    # The changeable items of the whole house; the vase and the cookie are loaded only once they exist
    # and are carried or lie in a room, so naming them early costs nothing.
    dump("data/bar/ItemUIDataLookup.json", {"type": "Trovask.Vorn.ItemUIDataLookup", "fields": {
        "defaultItemIDs": ["Item_IceCube", "Item_Vase", "Item_FortuneCookie"],
        "changedItemIDs": ["Item_IceNote", "Item_ElevatorButton_B", "Item_FortuneSlip"]}})
    # Listed in the base catalogue (content/catalog.json), not in the bar's part: every room loads
    # it, and the first room must not wait for the bar's pack.
    dump("ui/hints/HintContent_Finished.json", finished_hint_content())
    # In the base catalogue too: the hint menu loads every hint content by label, in any room.
    for key, fields in SOUNDS.items():
        dump("data/bar/%s.json" % key, {"type": "Trovask.Audio.Sound.SoundEffect", "fields": dict({"name": key}, **fields)})
        catalog.append({"key": key, "file": "data/bar/%s.json" % key, "type": "data", "labels": ["Sound"]})
    for key, recipe in RECIPES.items():
        full = os.path.join(CONTENT, "audio", "recipes", key + ".json")
        with open(full, "w", encoding="utf-8") as f:
            json.dump(recipe, f, indent=1)
            f.write("\n")
        catalog.append({"key": key, "file": "audio/rendered/%s.wav" % key, "type": "bytes", "labels": ["Audio"]})
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/bar/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Bar_" + lang, "file": "strings/bar/%s.json" % lang, "type": "data",
                        "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "bar.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
