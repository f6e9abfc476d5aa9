#!/usr/bin/env python3
"""Writes the first shell of Room_Suite, Edda's suite on floor 1 under its dust sheets.

    python3 scripts/content/suite_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Suite.json        the room view: walls, the sheeted furniture, the lift gate
  content/data/suite/*.json             the lift gate's sound
  content/strings/suite/<lang>.json     the suite's texts in the five languages
  content/catalog/suite.json            the catalogue part listing all of the above

The desk, globe, cabinet and tea table are simple shapes that answer a tap; their close-ups come
with the suite's puzzles. Laid out in the bar's screen units (bar_kit.py).
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
import lighting  # noqa: E402
from marker import marker_in_room  # noqa: E402

LANGS = ["en", "de", "fr", "it", "es"]
V = "Suite/Room_Suite"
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
    parts.append(marker_in_room((-2.5, -0.62), dz - 0.6))  # for now on the sheet; its place is the desk's pen tray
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
        remark("Remark_Desk", "Feedback_Suite_Desk", 150, 80, (-2.6, -1.25), dz - 0.5),
        remark("Remark_Globe", "Feedback_Suite_Globe", 72, 96, (0.0, -1.0), gz - 0.5),
        remark("Remark_Cabinet", "Feedback_Suite_Cabinet", 80, 160, (1.5, -0.4), cz - 0.3),
        remark("Remark_TeaTable", "Feedback_Suite_TeaTable", 100, 56, (-0.9, -1.95), tz - 0.5),
    ]
    return obj("Room_Suite", (), parts, active=False)


def scene():
    views = [room_view()]
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#0c0a08",
             cullingMask=-1 & ~(1 << 8)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=["Suite"], mainCamera="Camera"),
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
    suite = lighting.light_room(obj("Suite", [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                    views), "Room_Suite", LIGHTS, ambient="#3c3834")
    return {"name": "Room_Suite", "objects": [camera, systems, fade, suite]}


LIGHTS = {
    "Room_Suite": [("Window", [-1.3, 0.9, 1.6], "#8ea6c8", 0.8, 6.0, 0.6),
                   ("Fill", [1.5, 2.4, -1.5], "#a89880", 0.6, 10.0, 1.2)],
}

SOUNDS = {"SoundEffect_Suite_LiftGate": {"clips": ["Sfx_DoorCreak"], "volume": [0.8, 0.9], "pitch": [1.05, 1.1]}}

STRINGS = {
    "RoomIntro_Suite": (
        "Edda's suite. The dust sheets have not moved in a hundred years.",
        "Eddas Suite. Die Staubtücher haben sich seit hundert Jahren nicht bewegt.",
        "La suite d'Edda. Les housses n'ont pas bougé depuis cent ans.",
        "La suite di Edda. I teli non si sono mossi da cent'anni.",
        "La suite de Edda. Las sábanas no se han movido en cien años."),
    "Feedback_Suite_Desk": (
        "A desk under a sheet. Whatever is on it waits a little longer.",
        "Ein Schreibtisch unter einem Tuch. Was darauf liegt, wartet noch ein wenig.",
        "Un bureau sous une housse. Ce qu'il porte attendra encore un peu.",
        "Una scrivania sotto un telo. Quello che c'è sopra aspetterà ancora un po'.",
        "Un escritorio bajo una sábana. Lo que hay encima esperará un poco más."),
    "Feedback_Suite_Globe": (
        "Round, on a stand: a globe, by the shape of the sheet.",
        "Rund, auf einem Ständer: der Form des Tuchs nach ein Globus.",
        "Rond, sur un pied : un globe, à en juger par la housse.",
        "Rotondo, su un sostegno: un mappamondo, a giudicare dal telo.",
        "Redondo, sobre un pie: un globo, por la forma de la sábana."),
    "Feedback_Suite_Cabinet": (
        "A tall glass cabinet, sheeted. Something once stood in it.",
        "Eine hohe Glasvitrine unter einem Tuch. Einst stand etwas darin.",
        "Une haute vitrine sous une housse. Quelque chose s'y trouvait autrefois.",
        "Un'alta vetrina coperta. Un tempo vi stava qualcosa.",
        "Una vitrina alta, tapada. Algo estuvo dentro alguna vez."),
    "Feedback_Suite_TeaTable": (
        "A tea table for two, laid for nobody.",
        "Ein Teetisch für zwei, für niemanden gedeckt.",
        "Une table à thé pour deux, dressée pour personne.",
        "Un tavolino da tè per due, apparecchiato per nessuno.",
        "Una mesa de té para dos, puesta para nadie."),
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
