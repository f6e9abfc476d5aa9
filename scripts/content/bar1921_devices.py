#!/usr/bin/env python3
"""Writes the 1921 bar's two devices and what they need: the piano and the gramophone as
templates the bar's room places (content/models/bar1921/Device_*.json), the piano's 25 notes and
the waltz as synthesiser recipes, the band's note (Item_BandNote) with its model, and the texts in
the five languages. The catalogue part is content/catalog/bar1921_devices.json.

    python3 scripts/content/bar1921_devices.py

A room script embeds the devices with `piano_device(base)` / `gramophone_device(base)`, where
`base` is the path of the device's object in that scene (references inside are built from it).

The piano: G flat 3 to G flat 5 in the plane z = 0, white keys 0.42 wide, the black ones nearer the
camera so they take the finger first; Edda's stickers name C4 to C5 (C D E F G A B C'). Every key
sounds Sfx_Piano_<note>, a struck string drawn from exact partials of the note's equal-tempered
pitch (A4 = 440 Hz), so each key is in tune without sampling. The melody: p E4, p G4, mf A4, mf G4,
f C5, f E4.

The gramophone: the platter in the middle, the records on the table to its right. Each record's
label carries its hour as a shape and its name (a word per language): Dusk a setting sun, Midnight
a clock, Dawn a rising sun, like the inlays of the rim (setting sun left, clock below, rising sun
right). The label's kestrel points up at 0 degrees; angles count counter-clockwise as seen, so the
kestrels of the solution look at the inlays: Dusk 90, Midnight 180, Dawn 270, 15 either way.
"""
import json
import math
import os

from bar_kit import CONTENT, IK, K, comp, obj
from bar_models import item_model

LANGS = ["en", "de", "fr", "it", "es"]

# --- The piano -----------------------------------------------------------------------------------

NOTES = ["Gb3", "G3", "Ab3", "A3", "Bb3", "B3", "C4", "Db4", "D4", "Eb4", "E4", "F4",
         "Gb4", "G4", "Ab4", "A4", "Bb4", "B4", "C5", "Db5", "D5", "Eb5", "E5", "F5", "Gb5"]
MELODY = [("Piano", "E4"), ("Piano", "G4"), ("MezzoForte", "A4"), ("MezzoForte", "G4"), ("Forte", "C5"), ("Forte", "E4")]
STICKERS = {"C4": "C", "D4": "D", "E4": "E", "F4": "F", "G4": "G", "A4": "A", "B4": "B", "C5": "C'"}
WHITE_W, WHITE_H = 0.42, 2.2
BLACK_W, BLACK_H = 0.26, 1.35
IVORY, EBONY, WOOD, BRASS, INK, PAPER = "#efe6cf", "#1c1714", "#4a2a18", "#b8913f", "#231a12", "#f3ead6"


def frequency(note):
    """Equal temperament from A4 = 440 Hz, as the game's note table."""
    return 440.0 * 2 ** ((NOTES.index(note) - NOTES.index("A4")) / 12.0)


def is_black(note):
    return "b" in note


def note_recipe(note):
    """A struck string: the note and two partials dying away, a soft hammer knock on top."""
    f = frequency(note)
    body = 2.2 if f < 300 else 1.7
    def partial(mult, gain, decay):
        return {"wave": "sine", "freq": round(f * mult, 4), "gain": gain,
                "envelope": {"attack": 0.004, "decay": round(decay, 3), "sustain": 0.0, "release": 0.2}}
    return {"name": "Sfx_Piano_" + note, "duration": body, "seed": NOTES.index(note) + 1, "peak": 0.8,
            "layers": [{"wave": "triangle", "freq": round(f, 4), "gain": 0.9, "lowpass": 4000,
                        "envelope": {"attack": 0.003, "decay": body - 0.2, "sustain": 0.0, "release": 0.2}},
                       partial(2, 0.35, body * 0.55), partial(3, 0.12, body * 0.3),
                       {"wave": "white", "length": 0.015, "lowpass": 1800, "gain": 0.15,
                        "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 0, "release": 0.004}}]}


def key_positions():
    """x of every key's centre: white keys side by side, each black key on the line between two."""
    xs, white = {}, 0
    whites = [n for n in NOTES if not is_black(n)]
    left = -(len(whites) - 1) * WHITE_W / 2
    for note in NOTES:
        if is_black(note):
            xs[note] = left + (white - 0.5) * WHITE_W
        else:
            xs[note] = left + white * WHITE_W
            white += 1
    return xs


def piano_device(base="Device_Piano"):
    xs = key_positions()
    keys = []
    for note in NOTES:
        black = is_black(note)
        w, h = (BLACK_W, BLACK_H) if black else (WHITE_W - 0.02, WHITE_H)
        y = (WHITE_H - BLACK_H) / 2 if black else 0
        z = -0.08 if black else 0
        colour = EBONY if black else IVORY
        path = "%s/Keys/Key_%s" % (base, note)
        up = [K.box("Top", [w, h, 0.1], [0, 0, 0], colour)]
        if note in STICKERS:
            # Edda's paper sticker with the letter, low on the key.
            up.append(K.box("Sticker", [0.26, 0.26, 0.01], [0, -h / 2 + 0.3, -0.055], PAPER))
            up.append(K.text("Letter", [0, -h / 2 + 0.3, -0.065], 0.18, INK, text=STICKERS[note]))
        down = [K.box("Top", [w, h, 0.1], [0, 0, 0.04], "#cfc4aa" if not black else "#0e0b0a")]
        keys.append(obj("Key_" + note, [
            comp("Trovask.Engine.BoxCollider2D", size=[round(w, 4), round(h, 4)]),
            comp("Trovask.Vorn.PianoKey", note=note, soundEffect="Sfx_Piano_" + note, soundFadeDuration=1.0,
                 visualsUp=path + "/Up", visualsDown=path + "/Down",
                 inputHandler=base + "#Trovask.Vorn.PointerInputHandler", piano=base + "#Trovask.Vorn.Piano",
                 audioPool=base + "/Pool#Trovask.Vorn.PianoAudioPool"),
        ], [obj("Up", (), up), obj("Down", (), down, active=False)], pos=[round(xs[note], 4), round(y, 4), z]))
    span = (len([n for n in NOTES if not is_black(n)]) + 1) * WHITE_W
    case = [K.box("KeyBed", [span, WHITE_H + 0.3, 0.2], [0, 0, 0.15], WOOD),
            K.box("Fallboard", [span, 0.5, 0.3], [0, WHITE_H / 2 + 0.35, 0.0], WOOD, emission="#140a05"),
            K.text("Maker", [0, WHITE_H / 2 + 0.35, -0.16], 0.16, BRASS, text="KESTRELMOOR")]
    return obj(base.split("/")[-1], [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.Piano", sequenceVolumes=[v for v, _ in MELODY], sequenceNotes=[n for _, n in MELODY]),
    ], case + [obj("Pool", [comp("Trovask.Vorn.PianoAudioPool", mixerGroup="Effects", startSize=12)]),
               obj("Keys", (), keys)])


# --- The gramophone ----------------------------------------------------------------------------------

RECORDS = [  # name, label colour, the hour's shape, accepted angle
    ("Dusk", "#b5552e", "sunset", 90.0),
    ("Midnight", "#2d3f73", "clock", 180.0),
    ("Dawn", "#d7a43a", "sunrise", 270.0),
]
PLATTER_R = 1.1
RECORD_R = 0.95
LABEL_R = 0.36


def hour_shape(kind, z, scale=1.0, colour=INK, kit=K):
    """The hour as strokes: a sun half under its horizon (setting: rays down, rising: rays up) or a clock."""
    s = scale
    parts = []
    if kind == "clock":
        parts.append(kit.torus("Face", 0.14 * s, 0.018 * s, [0, 0, z], colour, rot=[90, 0, 0], segments=24, rings=4))
        parts.append(kit.box("HandHour", [0.02 * s, 0.09 * s, 0.006], [0, 0.045 * s, z], colour))
        parts.append(kit.box("HandMinute", [0.02 * s, 0.12 * s, 0.006], [0, 0.06 * s, z], colour, rot=[0, 0, 8]))
        return parts
    rising = kind == "sunrise"
    parts.append(kit.box("Horizon", [0.34 * s, 0.025 * s, 0.006], [0, 0, z], colour))
    parts.append(kit.extrude("Sun", [[0.12 * s * math.cos(math.radians(a)), 0.12 * s * math.sin(math.radians(a))]
                                    for a in range(0, 181, 15)], 0.006, [0, 0.01 * s, z], colour))
    for i, a in enumerate((30, 60, 90, 120, 150)):
        r0, r1 = 0.16 * s, 0.22 * s
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        length = r1 - r0
        # Rays out of a rising sun, a setting sun's rays short and low.
        if not rising and a != 90:
            length *= 0.5
        parts.append(kit.box("Ray%d" % i, [0.02 * s, length, 0.006], [(r0 + length / 2) * dx, (r0 + length / 2) * dy, z],
                            colour, rot=[0, 0, a - 90]))
    if not rising:
        parts.append(kit.extrude("Down", [[-0.05 * s, -0.05 * s], [0.05 * s, -0.05 * s], [0, -0.12 * s]], 0.006, [0, 0, z], colour))
    else:
        parts.append(kit.extrude("Up", [[-0.05 * s, -0.12 * s], [0.05 * s, -0.12 * s], [0, -0.05 * s]], 0.006, [0, 0, z], colour))
    return parts


def kestrel(z):
    """The label's kestrel: a bird's head and beak pointing up the label (local +y)."""
    return [K.extrude("Kestrel", [[0, 0.3], [-0.07, 0.16], [-0.04, 0.17], [-0.04, 0.08], [0.04, 0.08], [0.04, 0.17],
                                   [0.07, 0.16]], 0.006, [0, 0, z], INK)]


# Where the records lie on the table (from the gramophone), apart so that each takes its own finger:
# two side by side below, one above them.
TABLE_SPOTS = [(2.75, -1.25), (4.7, -1.25), (3.72, 0.85)]


def record(base, index, name, colour, shape, angle):
    path = "%s/Records/Record_%s" % (base, name)
    label = [K.cyl("Label", LABEL_R, 0.012, [0, 0, -0.03], colour, rot=[90, 0, 0], segments=28)]
    label += kestrel(-0.04)
    shape_obj = obj("Hour", (), hour_shape(shape, -0.04, 0.9, PAPER), pos=[0, -0.17, 0])
    text = K.text("Name", [0, 0.0, -0.045], 0.085, PAPER, key="Record_%s_Label" % name, max_width=0.6)
    grooves = [K.torus("Groove%d" % g, RECORD_R - 0.12 - g * 0.12, 0.004, [0, 0, -0.026], "#2b2725", rot=[90, 0, 0],
                        segments=40, rings=3) for g in range(4)]
    return obj("Record_" + name, [
        comp("Trovask.Engine.CircleCollider2D", radius=RECORD_R),
        comp("Trovask.Vorn.Dragable"),
        comp("Trovask.Vorn.DragableAnimation", dragScale=1.1, dropSound="SoundEffect_Gramophone_RecordDown"),
        comp("Trovask.Vorn.GramophoneRecordRotator", inputHandler=base + "#Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.GramophoneRecordSolution", zRotations=[angle], rotationTolerance=15.0),
        comp("Trovask.Vorn.GramophoneRecord", sortingManager=base + "/Records#Trovask.Vorn.GramophoneRecordSortingManager"),
    ], [K.cyl("Disc", RECORD_R, 0.02, [0, 0, -0.015], "#141210", rot=[90, 0, 0], segments=40)] + grooves + label +
        [shape_obj, text], pos=[TABLE_SPOTS[index][0], TABLE_SPOTS[index][1], -0.02 * (index + 1)])


def rim_inlays(z):
    r = PLATTER_R + 0.25
    return [obj("Inlay_Sunset", (), hour_shape("sunset", z, 1.4, BRASS), pos=[-r, 0, 0]),
            obj("Inlay_Clock", (), hour_shape("clock", z, 1.4, BRASS), pos=[0, -r, 0]),
            obj("Inlay_Sunrise", (), hour_shape("sunrise", z, 1.4, BRASS), pos=[r, 0, 0])]


def gramophone_device(base="Device_Gramophone"):
    records = [record(base, i, n, c, s, a) for i, (n, c, s, a) in enumerate(RECORDS)]
    refs = ["%s/Records/Record_%s#Trovask.Vorn.GramophoneRecord" % (base, n) for n, _, _, _ in RECORDS]
    cabinet = [K.box("Cabinet", [3.4, 3.2, 0.4], [0, -0.1, 0.4], WOOD, emission="#120804"),
               K.cyl("Rim", PLATTER_R + 0.45, 0.06, [0, 0, 0.18], "#6b4226", rot=[90, 0, 0], segments=48),
               K.box("Table", [4.4, 4.6, 0.2], [3.72, -0.3, 0.45], "#5a3a22")]
    # The platter's collider lies a little behind the stack's first level, so a finger on the bottom
    # record takes the record, not the platter.
    platter = obj("Platter", [comp("Trovask.Engine.BoxCollider2D", size=[2 * PLATTER_R, 2 * PLATTER_R])],
                  [K.cyl("Felt", PLATTER_R, 0.04, [0, 0, 0.05], "#3b2b22", rot=[90, 0, 0], segments=48),
                   K.cyl("Spindle", 0.05, 0.3, [0, 0, -0.07], BRASS, rot=[90, 0, 0], segments=12)], pos=[0, 0, 0.05])
    arm = obj("Arm", [comp("Trovask.Vorn.GramophoneArm", animationDuration=4.0, loweredRotation=[0, 0, -28],
                           armSound="SoundEffect_Gramophone_Arm")],
              [K.box("Beam", [0.08, 1.5, 0.06], [0, -0.7, -0.2], BRASS), K.cyl("Head", 0.12, 0.1, [0, -1.45, -0.2], BRASS,
                                                                               rot=[90, 0, 0], segments=14)],
              pos=[PLATTER_R + 0.15, PLATTER_R + 0.3, 0], rot=[0, 0, 0])
    drawer = obj("Drawer", [comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="GramophoneSaveData",
                                 openVisuals=base + "/Drawer/Open", closedVisuals=base + "/Drawer/Closed")],
                 [obj("Closed", (), [K.box("Front", [1.6, 0.35, 0.05], [0, 0, 0], "#5c381f"),
                                     K.box("Knob", [0.18, 0.08, 0.05], [0, 0, -0.05], BRASS)]),
                  obj("Open", (), [K.box("Front", [1.6, 0.35, 0.05], [0, -0.1, -0.5], "#5c381f"),
                                   K.box("Inside", [1.5, 0.05, 0.5], [0, -0.25, -0.25], "#2a1a10")], active=False)],
                 pos=[0, -1.45, 0.15])
    return obj(base.split("/")[-1], [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.GramophoneInteractionElement", arm=base + "/Arm#Trovask.Vorn.GramophoneArm",
             dropArea=base + "/Platter#Trovask.Engine.BoxCollider2D", solutionRecordOrder=refs, records=refs,
             gramophoneMusik=base + "/Waltz#Trovask.Audio.MusicTrigger", stackOffset=[0, 0, -0.025],
             interfaceFadeInDelay=0.5),
    ], cabinet + [platter] + rim_inlays(0.12) + [arm, drawer,
        obj("Waltz", [comp("Trovask.Audio.MusicTrigger", executeInStart=False, audioClipReference="Music_KestrelWaltz")]),
        obj("Records", [comp("Trovask.Vorn.GramophoneRecordSortingManager", records=refs)], records)])


# --- Sounds ------------------------------------------------------------------------------------------

WALTZ = {
    "name": "Music_KestrelWaltz", "tempo": 138, "instrument": "pluck", "channels": 2, "peak": 0.6, "lowpass": 3200,
    "envelope": {"attack": 0.01, "decay": 0.3, "sustain": 0.5, "release": 0.5}, "gain": 0.5, "loop": False,
    # The first bar as the sheet music writes it (E G A | G C' | E), then the band carries on.
    "notes": [["C3+E4", 1], ["G3+G4", 1], ["G3+A4", 1], ["C3+G4", 2], ["E3+C5", 1], ["A2+E4", 3],
              ["F2+F4", 1], ["C3+A4", 1], ["C3+C5", 1], ["G2+B4", 2], ["D3+G4", 1], ["C3+E4", 3],
              ["C3+E4", 1], ["G3+G4", 1], ["G3+A4", 1], ["C3+G4", 2], ["E3+C5", 1], ["F2+D5", 3],
              ["G2+C5", 1], ["G3+B4", 1], ["G3+D4", 1], ["C3+G3+C4", 3], ["R", 3]],
}
ARM = {"name": "Sfx_Gramophone_Arm", "duration": 1.2, "seed": 9, "layers": [
    {"wave": "saw", "freq": 90, "sweepTo": 60, "lowpass": 600, "gain": 0.25,
     "envelope": {"attack": 0.1, "decay": 0.6, "sustain": 0.2, "release": 0.3}},
    {"wave": "white", "delay": 0.9, "length": 0.3, "lowpass": 2500, "gain": 0.4,
     "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.2}}]}
RECORD_DOWN = {"name": "Sfx_Gramophone_RecordDown", "duration": 0.12, "seed": 3, "layers": [
    {"wave": "sine", "freq": 180, "sweepTo": 110, "gain": 0.6,
     "envelope": {"attack": 0.001, "decay": 0.06, "sustain": 0, "release": 0.03}},
    {"wave": "pink", "length": 0.03, "lowpass": 1500, "gain": 0.3,
     "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.005}}]}
SOUNDS = {
    "SoundEffect_Gramophone_Arm": {"clips": ["Sfx_Gramophone_Arm"], "volume": [0.8, 0.9], "pitch": [0.98, 1.02]},
    "SoundEffect_Gramophone_RecordDown": {"clips": ["Sfx_Gramophone_RecordDown"], "volume": [0.8, 0.95], "pitch": [0.95, 1.05]},
}

# --- The band's note and the texts ------------------------------------------------------------------

STRINGS = {
    "Item_BandNote_Title": ["Note from the band", "Zettel der Kapelle", "Mot de l'orchestre", "Biglietto della banda",
                            "Nota de la orquesta"],
    "Item_BandNote_Description": [
        "Left on the gramophone's lid, in the bandleader's hand.",
        "Lag auf dem Grammophondeckel, in der Schrift des Kapellmeisters.",
        "Laissé sur le couvercle du gramophone, de la main du chef d'orchestre.",
        "Lasciato sul coperchio del grammofono, con la grafia del capobanda.",
        "Olvidada sobre la tapa del gramófono, con la letra del director."],
    "Item_BandNote_Text": [
        "One evening in three records: Dusk, Midnight, Dawn. Let each label's kestrel look at its hour.",
        "Ein Abend in drei Platten: Dämmerung, Mitternacht, Morgengrauen. Lass den Falken jedes Etiketts zu seiner Stunde schauen.",
        "Une soirée en trois disques : Crépuscule, Minuit, Aube. Que le faucon de chaque étiquette regarde son heure.",
        "Una sera in tre dischi: Tramonto, Mezzanotte, Alba. Fa' che il gheppio di ogni etichetta guardi la sua ora.",
        "Una noche en tres discos: Anochecer, Medianoche, Amanecer. Que el cernícalo de cada etiqueta mire su hora."],
    "Record_Dusk_Label": ["Dusk", "Dämmerung", "Crépuscule", "Tramonto", "Anochecer"],
    "Record_Midnight_Label": ["Midnight", "Mitternacht", "Minuit", "Mezzanotte", "Medianoche"],
    "Record_Dawn_Label": ["Dawn", "Morgengrauen", "Aube", "Alba", "Amanecer"],
}


def band_note_model():
    parts = [IK.box("Paper", [1.3, 1.0, 0.01], [0, 0, 0], PAPER, emission="#2a2418"),
             IK.text("Text", [0, 0.18, -0.01], 0.085, INK, key="Item_BandNote_Text", max_width=1.15)]
    # The three hours in their order, as on the labels.
    for i, (name, _, shape, _) in enumerate(RECORDS):
        parts.append(obj("Hour_" + name, (), hour_shape(shape, -0.012, 0.8, INK, IK), pos=[-0.4 + 0.4 * i, -0.3, 0]))
    return item_model("BandNote", [1.35, 1.05], parts, readable=True)


def dump(relative, value):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    catalog = []
    for key, model in (("Device_Piano", piano_device()), ("Device_Gramophone", gramophone_device()),
                       ("Model_BandNote", band_note_model())):
        dump("models/bar1921/%s.json" % key, model)
        labels = ["Item", "Model"] if key.startswith("Model_") else ["Device"]
        catalog.append({"key": key, "file": "models/bar1921/%s.json" % key, "type": "template", "labels": labels})
    dump("data/bar1921/Item_BandNote.json", {"type": "Trovask.Vorn.ItemUIData", "fields": {
        "titleKey": "Item_BandNote_Title", "descriptionKey": "Item_BandNote_Description", "itemType": "Regular",
        "inventoryIcon": "Icon_BandNote", "model": "Model_BandNote"}})
    catalog.append({"key": "Item_BandNote", "file": "data/bar1921/Item_BandNote.json", "type": "data", "labels": ["Item"]})
    catalog.append({"key": "Icon_BandNote", "file": "icons/Icon_BandNote.png", "type": "bytes", "labels": ["Sprite", "Icon"]})
    for key, fields in SOUNDS.items():
        dump("data/bar1921/%s.json" % key, {"type": "Trovask.Audio.Sound.SoundEffect", "fields": dict({"name": key}, **fields)})
        catalog.append({"key": key, "file": "data/bar1921/%s.json" % key, "type": "data", "labels": ["Sound"]})
    recipes = [note_recipe(n) for n in NOTES] + [WALTZ, ARM, RECORD_DOWN]
    for recipe in recipes:
        dump("audio/recipes/%s.json" % recipe["name"], recipe)
        catalog.append({"key": recipe["name"], "file": "audio/rendered/%s.wav" % recipe["name"], "type": "bytes",
                        "labels": ["Audio"]})
    keys = list(STRINGS)
    for i, lang in enumerate(LANGS):
        dump("strings/bar1921_devices/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Bar1921Devices_" + lang, "file": "strings/bar1921_devices/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "bar1921_devices.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
