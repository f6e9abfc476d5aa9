#!/usr/bin/env python3
"""Writes the time travel content: the year assets, the year-wheel item (Item_TimeMachine) with
its workbench model, and its texts in the five languages.

    python3 scripts/content/time_travel.py

The symbols, the years and every room's hub are in year_wheel.py; a room script adds its hub with
`year_wheel.hub("Room_X")`. The year assets are listed in the base catalogue (content/catalog.json):
every room's hub reads them when the room starts. The item, its model and texts are the part
content/catalog/timetravel.json.

The model: four brass drums side by side on one axle, each carrying the ten enamel tiles of the
cipher. Tile d sits where the drum's area d is: turned by 36 degrees per digit about the axle, so
the tile in the reading window is the symbol the wheel reports.
"""
import json
import math
import os

from bar_kit import CONTENT, IK, comp, obj
from bar_models import item_model
import year_wheel as W

BRASS = "#b8913f"
BRASS_DARK = "#6e5424"
BRASS_GLOW = "#241808"
ENAMEL = "#efe8d6"
INK = "#231a12"

WHEEL_COUNT = 4
RADIUS = 0.26
TILE = 0.15
PITCH = 0.3
CELL = 0.062  # half the drawing's size on a tile


def stroke_parts(name, strokes, z):
    """The strokes of a symbol as thin pieces on a tile's front (facing -z)."""
    t = W.STROKE * CELL
    parts = []
    for i, s in enumerate(strokes):
        n = "%s_%d" % (name, i)
        kind = s[0]
        if kind == "dot":
            _, x, y, r = s
            parts.append(IK.cyl(n, r * CELL, 0.004, [x * CELL, y * CELL, z], INK, rot=[90, 0, 0], segments=12))
        elif kind == "ring":
            _, x, y, r = s
            parts.append(IK.torus(n, r * CELL, t / 2, [x * CELL, y * CELL, z], INK, rot=[90, 0, 0], segments=24, rings=4))
        elif kind == "line":
            _, x0, y0, x1, y1 = s
            parts.append(line(n, x0, y0, x1, y1, t, z))
        elif kind == "arc":
            _, x, y, r, a0, a1 = s
            steps = 6
            for k in range(steps):
                b0 = math.radians(a0 + (a1 - a0) * k / steps)
                b1 = math.radians(a0 + (a1 - a0) * (k + 1) / steps)
                parts.append(line("%s_%d" % (n, k), x + r * math.cos(b0), y + r * math.sin(b0),
                                  x + r * math.cos(b1), y + r * math.sin(b1), t, z))
        else:
            raise ValueError("unknown stroke " + kind)
    return parts


def line(name, x0, y0, x1, y1, t, z):
    dx, dy = (x1 - x0) * CELL, (y1 - y0) * CELL
    length = math.hypot(dx, dy) + t * 0.9
    angle = math.degrees(math.atan2(dy, dx))
    return IK.box(name, [length, t, 0.004], [(x0 + x1) / 2 * CELL, (y0 + y1) / 2 * CELL, z], INK, rot=[0, 0, angle])


def wheel(index):
    """One drum: the turning object holds the ring control and the wheel; face d is area d."""
    faces = []
    for d, name in enumerate(W.NAMES):
        tile = IK.box("Tile", [TILE + 0.02, TILE, 0.012], [0, 0, -RADIUS - 0.004], ENAMEL, emission="#2a261c",
                      children=stroke_parts("Mark", W.strokes(name), -0.008))
        # The pivot turns the tile to where the control's area d points (36 degrees a digit the
        # way the areas count), so the symbol shown is the one reported.
        faces.append(obj("Face%d_%s" % (d, name), (), [tile], rot=[-36.0 * d, 0, 0]))
    drum = IK.cyl("Drum", RADIUS - 0.01, TILE + 0.04, [0, 0, 0], BRASS, rot=[0, 0, 90], segments=30, emission=BRASS_GLOW)
    root = "TimeMachine/Turn/Model/Pose/Wheel%d" % index
    return obj("Wheel%d" % index, [
        comp("Trovask.Engine.BoxCollider2D", size=[TILE + 0.06, 2 * RADIUS + 0.02]),
        # On the workbench the drum reads its touches through the item's own camera.
        comp("Trovask.Vorn.RotatableRing", areaCount=10, inverseAreas=True, snapAnimationDuration=0.25,
             calculationDistanceToRing=RADIUS, calculationCamera="TimeMachine/Camera#Trovask.Engine.Camera",
             touchCamera="TimeMachine/Camera#Trovask.Engine.Camera"),
        comp("Trovask.Vorn.TimeMachineWheel", rotatable=root + "#Trovask.Vorn.RotatableRing",
             timeMachine="TimeMachine/Turn/Model#Trovask.Vorn.TimeMachine", symbols=W.NAMES),
    ], [drum] + faces, pos=[(index - (WHEEL_COUNT - 1) / 2) * PITCH, 0, 0])


def housing():
    span = WHEEL_COUNT * PITCH + 0.1
    parts = [IK.box("Base", [span + 0.1, 0.08, 0.5], [0, -RADIUS - 0.08, 0.02], BRASS_DARK),
             IK.cyl("Axle", 0.03, span + 0.12, [0, 0, 0], BRASS_DARK, rot=[0, 0, 90], segments=12)]
    for side in (-1, 1):
        parts.append(IK.box("Cheek%s" % ("L" if side < 0 else "R"), [0.05, 2 * RADIUS + 0.12, 0.5],
                            [side * (span / 2 + 0.02), -0.02, 0.02], BRASS, emission=BRASS_GLOW))
    # The reading window: a bar above and below the front tiles, the arrow at the left.
    for name, y in (("WindowTop", TILE / 2 + 0.02), ("WindowBottom", -TILE / 2 - 0.02)):
        parts.append(IK.box(name, [span, 0.02, 0.02], [0, y, -RADIUS - 0.04], BRASS_DARK))
    parts.append(IK.extrude("Pointer", [[0, 0], [-0.07, 0.045], [-0.07, -0.045]], 0.02,
                            [-span / 2 - 0.02, 0, -RADIUS - 0.04], BRASS))
    return parts


def remark(name, key):
    return obj(name, [comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey=key, allowPointerClickInput=False,
                           allowInInventory=True)])


def model():
    base = "TimeMachine/Turn/Model"
    machine = obj("Model", [
        comp("Trovask.Vorn.TimeMachine", wheels=["%s/Pose/Wheel%d#Trovask.Vorn.TimeMachineWheel" % (base, i) for i in range(WHEEL_COUNT)],
             codeYears=list(W.YEARS), codeSymbols=[W.spell(v) for v in W.YEARS.values()], resetRotationSpeed=45.0,
             timeMachineEffects=base + "#Trovask.Vorn.TimeMachineEffects"),
        # While a finger turns a wheel the machine is the tool in hand, so the item does not turn too.
        comp("Trovask.Vorn.TimeMachineToolManager", timeMachine=base + "#Trovask.Vorn.TimeMachine"),
        comp("Trovask.Vorn.TimeMachineEffects", duration=1.5,
             failedEnvironmentFeedback=base + "/NoConnection#Trovask.Vorn.EnvironmentFeedbackTrigger",
             sameYearEnvironmentFeedback=base + "/SameYear#Trovask.Vorn.EnvironmentFeedbackTrigger"),
    ], [obj("Pose", (), housing() + [wheel(i) for i in range(WHEEL_COUNT)], rot=[-12, 0, 0]),
        remark("NoConnection", "TimeMachine_NoConnection"), remark("SameYear", "TimeMachine_SameYear")])
    root = item_model("TimeMachine", [1.45, 0.85], [], readable=False, cone_radius=0.6)
    root["children"][0]["children"] = [machine]
    return root


LANGS = ["en", "de", "fr", "it", "es"]
STRINGS = {
    "Item_TimeMachine_Title": ["Edda's year-wheel", "Eddas Jahresrad", "La roue des années d'Edda",
                               "La ruota degli anni di Edda", "La rueda de los años de Edda"],
    "Item_TimeMachine_Description": [
        "Four brass wheels of strange signs. It hums when they spell a year.",
        "Vier Messingräder mit seltsamen Zeichen. Es summt bei einer Jahreszahl.",
        "Quatre roues de laiton aux signes étranges. Elle bourdonne pour une année.",
        "Quattro ruote d'ottone con strani segni. Ronza quando formano un anno.",
        "Cuatro ruedas de latón con signos extraños. Zumba cuando forman un año."],
    "TimeMachine_NoConnection": [
        "The wheel hums, but this place remembers no other year.",
        "Das Rad summt, aber dieser Ort erinnert sich an kein anderes Jahr.",
        "La roue bourdonne, mais cet endroit ne se souvient d'aucune autre année.",
        "La ruota ronza, ma questo luogo non ricorda nessun altro anno.",
        "La rueda zumba, pero este lugar no recuerda ningún otro año."],
    "TimeMachine_SameYear": ["You are already here.", "Du bist schon hier.", "Vous y êtes déjà.", "Sei già qui.",
                             "Ya estás aquí."],
}


def dump(relative, value):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for key, value in W.YEARS.items():
        dump("data/%s.json" % key, {"type": "Trovask.Vorn.Year", "fields": {"value": value}})
    catalog = []
    dump("models/timetravel/Model_TimeMachine.json", model())
    catalog.append({"key": "Model_TimeMachine", "file": "models/timetravel/Model_TimeMachine.json", "type": "template",
                    "labels": ["Item", "Model"]})
    dump("data/timetravel/Item_TimeMachine.json", {"type": "Trovask.Vorn.ItemUIData", "fields": {
        "titleKey": "Item_TimeMachine_Title", "descriptionKey": "Item_TimeMachine_Description",
        "inventoryIcon": "Icon_TimeMachine", "itemType": "Special", "slotPositionIndex": 1, "model": "Model_TimeMachine"}})
    catalog.append({"key": "Item_TimeMachine", "file": "data/timetravel/Item_TimeMachine.json", "type": "data",
                    "labels": ["Item"]})
    keys = list(STRINGS)
    for i, lang in enumerate(LANGS):
        dump("strings/timetravel/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_TimeTravel_" + lang, "file": "strings/timetravel/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "timetravel.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
