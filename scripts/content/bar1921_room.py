#!/usr/bin/env python3
"""Writes Room_Bar1921: Harrow's saloon on an evening in 1921, the band's night, with the grand
piano, the bandstand behind its curtain and the gramophone the band leaves for the small hours.

    python3 scripts/content/bar1921_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Bar1921.json          the room view and its three close-ups
  content/strings/bar1921/<lang>.json       the room's texts in the five languages
  content/catalog/bar1921.json              the catalogue part listing them and the bake

The devices themselves (the piano, the gramophone, the band's note, the notes and the waltz) are
written by bar1921_devices.py and embedded here. The sheet music played right opens the curtain
(an InteractionElementVisuals on the piano's record): the gramophone stands behind it with the
band's note on its lid. The records stacked and turned open the gramophone's drawer on the third
notebook. Laid out in the bar's screen units (bar_kit.py).
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
import bar1921_devices as D
import lighting  # noqa: E402
import year_wheel

LANGS = ["en", "de", "fr", "it", "es"]
R = "Bar1921"
V = R + "/Room_Bar1921"
PIANO_VIEW = R + "/CloseUp_Piano"
STAND_VIEW = R + "/CloseUp_Bandstand"
GRAM_VIEW = R + "/CloseUp_Gramophone"
PIANO = PIANO_VIEW + "/Piano"
GRAM = GRAM_VIEW + "/Gramophone"
FLOOR_Y = -2.3
PAPER = "#6e2a22"
PAPER_STRIPE = "#5e231c"
CURTAIN = "#7a1626"
CURTAIN_FOLD = "#5e0f1c"
# The keyboard fills the close-up's width: two octaves at 48 dp a key would not fit a phone.
PIANO_SCALE = 1.45
GRAM_X = -1.3


def closeup(name, back_to, parts, components=()):
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)] + list(components), parts, active=False)


def curtain(name, w, h, z, open_):
    """Red velvet: closed it hangs in folds across the stand, open it is drawn to both sides."""
    folds = []
    if open_:
        for side in (-1, 1):
            for i in range(3):
                folds.append(K.box("Fold%s%d" % ("L" if side < 0 else "R", i), [0.18, h, 0.12],
                                   [side * (w / 2 - 0.1 - i * 0.16), 0, z - 0.02 * i],
                                   CURTAIN if i % 2 == 0 else CURTAIN_FOLD))
            folds.append(K.box("Tie%s" % ("L" if side < 0 else "R"), [0.55, 0.08, 0.15], [side * (w / 2 - 0.26), -0.2, z - 0.08],
                               C["brass"], emission=GLOW["soft"]))
        return folds
    count = 9
    for i in range(count):
        folds.append(K.box("Fold%d" % i, [w / count + 0.02, h, 0.1], [-w / 2 + (i + 0.5) * w / count, 0, z - 0.03 * (i % 2)],
                           CURTAIN if i % 2 == 0 else CURTAIN_FOLD))
    folds.append(K.box("Fringe", [w, 0.1, 0.12], [0, -h / 2 + 0.05, z - 0.06], C["brass"], emission=GLOW["soft"]))
    return folds


def small_gramophone(s):
    """The gramophone as seen from the room and the bandstand: cabinet, platter, arm and horn."""
    return [K.box("Cabinet", [1.6 * s, 0.8 * s, 1.0 * s], [0, 0, 0], C["wood"]),
            K.cyl("Platter", 0.55 * s, 0.05 * s, [0, 0.43 * s, 0], C["felt"], segments=20),
            K.box("Arm", [0.06 * s, 0.05 * s, 0.55 * s], [0.55 * s, 0.48 * s, 0], C["brass"], rot=[0, 25, 0]),
            K.lathe("Horn", [(0.0, 0.0), (0.06 * s, 0.0), (0.12 * s, 0.4 * s), (0.5 * s, 0.9 * s), (0.0, 0.9 * s)],
                    [-0.45 * s, 0.45 * s, 0.2 * s], C["brass"], rot=[0, 0, 20], segments=16, emission=GLOW["soft"])]


def grand_piano(s):
    return [K.box("Case", [2.6 * s, 0.35 * s, 1.4 * s], [0, 0.35 * s, 0], C["black"]),
            K.box("Lid", [2.4 * s, 0.05 * s, 1.3 * s], [0.1 * s, 0.9 * s, 0.3 * s], C["black"], rot=[-35, 0, 0]),
            K.box("Keys", [1.6 * s, 0.06 * s, 0.3 * s], [0, 0.45 * s, -0.75 * s], C["ivory"]),
            K.box("Music", [0.7 * s, 0.4 * s, 0.03 * s], [0, 0.75 * s, -0.55 * s], C["black"], rot=[-12, 0, 0]),
            K.box("LegL", [0.12 * s, 0.9 * s, 0.12 * s], [-1.1 * s, -0.3 * s, -0.5 * s], C["black"]),
            K.box("LegR", [0.12 * s, 0.9 * s, 0.12 * s], [1.1 * s, -0.3 * s, -0.5 * s], C["black"]),
            K.box("LegB", [0.12 * s, 0.9 * s, 0.12 * s], [0.6 * s, -0.3 * s, 0.6 * s], C["black"]),
            K.box("Stool", [0.7 * s, 0.12 * s, 0.4 * s], [0, -0.2 * s, -1.2 * s], C["velvet"])]


def foyer_door(z):
    w, h = 1.5, 2.9
    return [K.box("Frame", [w + 0.3, h + 0.15, 0.12], [0, 0.07, 0.02], C["trim"]),
            K.box("Leaf", [w, h, 0.08], [0, 0, -0.02], C["woodLight"]),
            K.box("Glass", [w * 0.7, h * 0.4, 0.02], [0, h * 0.18, -0.07], C["glass"], emission=GLOW["window"]),
            K.box("Handle", [0.1, 0.25, 0.08], [w / 2 - 0.2, -0.2, -0.1], C["brass"], emission=GLOW["soft"])]


def bandstand(z, open_):
    """The little stage: boards, a valance, and the curtain (closed) or the gramophone (open)."""
    w, h = 3.6, 2.8
    parts = [K.box("Stage", [w + 0.4, 0.35, 1.2], [0, -h / 2 - 0.15, 0.2], C["woodDark"]),
             K.box("Back", [w, h, 0.05], [0, 0, 0.7], "#2a1410"),
             K.box("Valance", [w + 0.4, 0.35, 0.15], [0, h / 2 + 0.1, -0.1], CURTAIN_FOLD),
             K.text("Sign", [0, h / 2 + 0.1, -0.19], 0.2, C["brass"], key="Bar1921_BandSign")]
    if open_:
        parts += curtain("Curtain", w, h, -0.05, True)
        parts.append(obj("Gramophone", (), small_gramophone(1.0), pos=[0, -h / 2 + 0.45, 0.2]))
    else:
        parts += curtain("Curtain", w, h, -0.05, False)
    return parts


def room_view():
    wz = 2.2
    wall = back_wall(wz, wainscot_top=-0.8, floor=FLOOR_Y)
    for part in wall["children"]:
        if part["name"] == "Paper" or part["name"].startswith("Stripe"):
            for c in part["components"]:
                if c["type"] == "Trovask.Engine.RendererMaterial":
                    c["fields"]["color"] = PAPER if part["name"] == "Paper" else PAPER_STRIPE
    parts = [wall, floor(FLOOR_Y, -2.0, 2.4), K.box("Ceiling", [26, 0.2, 6], [0, 3.8, 0.0], C["ceiling"])]
    # The evening: three lamps lit over the room.
    parts += [lamp("LampL", -2.6, 2.3, 1.2, drop=0.7), lamp("LampM", 0.6, 2.4, 1.6, drop=0.6),
              lamp("LampR", 3.0, 2.3, 1.2, drop=0.7)]
    # The grand piano at the left, the bandstand in the middle, the door to the foyer at the right.
    pz, sz, dz = 1.0, 1.9, 2.0
    parts.append(obj("GrandPiano", (), [obj("Look", (), grand_piano(1.0), rot=[8, 20, 0], scale=[S(pz)] * 3)],
                     pos=P(-2.7, -1.3, pz)))
    stand_closed = obj("Closed", (), [obj("Look", (), bandstand(sz, False), scale=[S(sz)] * 3)])
    stand_open = obj("Open", (), [obj("Look", (), bandstand(sz, True), scale=[S(sz)] * 3)], active=False)
    parts.append(obj("Bandstand", [
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="PianoSaveData",
             openVisuals=V + "/Bandstand/Open", closedVisuals=V + "/Bandstand/Closed", blackFade="CloseUpFade"),
    ], [stand_closed, stand_open], pos=P(0.7, -0.15, sz)))
    parts.append(obj("Door_Foyer1921", [
        comp("Trovask.Vorn.RoomTransitionTrigger", target="Room_Foyer1921"),
        collider(*target_size(110, 180, dz - 0.1)),
    ], [obj("Look", (), foyer_door(dz), scale=[S(dz)] * 3)], pos=P(3.6, -0.55, dz)))
    parts += [
        closeup_trigger("Trigger_Piano", V, PIANO_VIEW, 170, 110, (-2.7, -1.15), pz - 0.4),
        closeup_trigger("Trigger_Bandstand", V, STAND_VIEW, 170, 170, (0.7, -0.3), sz - 0.5),
    ]
    return obj("Room_Bar1921", (), parts, active=False)


def closeup_piano():
    parts = [back_wall(2.6, wainscot_top=-0.6, floor=-3.4)]
    # The piano's front: the fallboard and music desk above the keys, the sheet's stand empty.
    parts.append(obj("Case", (), [
        K.box("Front", [12, 2.4, 0.3], [0, 2.0, 1.2], C["black"]),
        K.box("MusicDesk", [4.0, 1.4, 0.08], [0, 1.6, 0.9], "#1a1410", rot=[-10, 0, 0]),
        K.box("Rail", [12, 0.3, 1.2], [0, -2.7, 0.8], C["black"])]))
    piano = D.piano_device(PIANO)
    piano["position"] = [0, -0.35, 0]
    piano["scale"] = [PIANO_SCALE] * 3
    parts.append(piano)
    return closeup("CloseUp_Piano", V, parts)


def closeup_bandstand():
    z = 0.6
    parts = [back_wall(2.6, wainscot_top=-1.2, floor=-3.4), floor(-3.2, -1.0, 3.0)]
    closed = obj("Closed", (), [obj("Look", (), curtain("Curtain", 8.0, 5.2, 0.0, False), pos=P(0, 0.1, z)),
                                remark("Remark_Curtain", "Feedback_Bar1921_Curtain", 300, 200, (0, 0.1), z - 0.2)])
    gz = 0.8
    opened = [obj("Look", (), curtain("Curtain", 8.0, 5.2, 0.0, True), pos=P(0, 0.1, z)),
              obj("Gramophone", (), [obj("Look", (), small_gramophone(2.2), rot=[12, 0, 0], scale=[S(gz)] * 3)],
                  pos=P(-0.3, -1.3, gz)),
              closeup_trigger("Trigger_Gramophone", STAND_VIEW + "/Curtain/Open", GRAM_VIEW, 220, 150, (-0.3, -1.2),
                              gz - 0.9),
              item_object("Item_BandNote", 110, 80, (0.3, -0.55), gz - 1.2,
                          [obj("Look", (), [K.box("Paper", [1.0, 0.7, 0.01], [0, 0, 0], D.PAPER, emission="#2a2418"),
                                            K.text("Ink", [0, 0.05, -0.01], 0.09, D.INK, text="~ ~ ~")],
                               rot=[-60, 0, 12], scale=[S(gz - 1.2)] * 3)])]
    parts.append(obj("Curtain", [
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="PianoSaveData",
             openVisuals=STAND_VIEW + "/Curtain/Open", closedVisuals=STAND_VIEW + "/Curtain/Closed", blackFade="CloseUpFade"),
    ], [closed, obj("Open", (), opened, active=False)]))
    return closeup("CloseUp_Bandstand", V, parts)


def closeup_gramophone():
    parts = [back_wall(2.6, wainscot_top=-1.2, floor=-3.4)]
    gram = D.gramophone_device(GRAM)
    gram["position"] = [GRAM_X, 0.05, 0]
    # The third notebook lies in the drawer, shown once it springs open.
    drawer = next(c for c in gram["children"] if c["name"] == "Drawer")
    drawer_open = next(c for c in drawer["children"] if c["name"] == "Open")
    drawer_world = [GRAM_X + drawer["position"][0], 0.05 + drawer["position"][1], drawer["position"][2]]
    note = item_object("Item_Notebook_03", 96, 110, (GRAM_X, -1.55), -0.7,
                       [obj("Look", (), notebook_look(1.0), rot=[-70, 0, 6], scale=[S(-0.7)] * 3)])
    note["position"] = r4([note["position"][0] - drawer_world[0], note["position"][1] - drawer_world[1],
                           note["position"][2] - drawer_world[2]])
    drawer_open["children"].append(note)
    parts.append(gram)
    return closeup("CloseUp_Gramophone", STAND_VIEW, parts)


def notebook_look(s):
    return [K.box("Cover", [0.9 * s, 1.2 * s, 0.14 * s], [0, 0, 0], "#4a2c18"),
            K.box("Pages", [0.84 * s, 1.14 * s, 0.1 * s], [0.03 * s, 0, 0.03 * s], C["paper"]),
            K.text("Initials", [0, 0.25 * s, -0.08 * s], 0.2 * s, "#d8b66a", text="E. L.")]


def scene():
    views = [room_view(), closeup_piano(), closeup_bandstand(), closeup_gramophone()]
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#0c0806",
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
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Bar1921"),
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
                                   views), "Room_Bar1921", LIGHTS, ambient="#3e3026")
    return {"name": "Room_Bar1921", "objects": [camera, systems, fade, year_wheel.hub("Room_Bar1921"), root]}


_LAMP = ("Lamp", [0.0, 3.0, -1.2], "#ffc880", 1.2, 10.0, 0.4)
_FILL = ("Fill", [2.5, 1.5, -2.0], "#a88a70", 0.5, 10.0, 1.2)
LIGHTS = {
    "Room_Bar1921": [("LampL", [-2.9, 2.3, 0.8], "#ffc070", 1.1, 7.0, 0.3),
                     ("LampM", [0.7, 2.5, 1.2], "#ffc880", 1.2, 8.0, 0.3),
                     ("LampR", [3.4, 2.3, 0.8], "#ffc070", 1.0, 7.0, 0.3),
                     ("Fill", [0.0, 1.5, -2.5], "#8a7060", 0.5, 12.0, 1.2)],
    "CloseUp_Piano": [_LAMP, _FILL],
    "CloseUp_Bandstand": [_LAMP, _FILL],
    "CloseUp_Gramophone": [_LAMP, _FILL],
}

STRINGS = {
    "RoomIntro_Bar1921": (
        "The saloon on band night. Somebody has just stopped playing.",
        "Der Saloon am Abend der Kapelle. Eben hat jemand aufgehört zu spielen.",
        "Le saloon, un soir d'orchestre. Quelqu'un vient juste d'arrêter de jouer.",
        "Il saloon nella sera della banda. Qualcuno ha appena smesso di suonare.",
        "El salón en noche de orquesta. Alguien acaba de dejar de tocar."),
    "Feedback_Bar1921_Door": (
        "The way back to the foyer.",
        "Der Weg zurück ins Foyer.",
        "Le chemin du retour vers le hall.",
        "La via per tornare all'atrio.",
        "El camino de vuelta al vestíbulo."),
    "Feedback_Bar1921_Curtain": (
        "The curtain is drawn. The band opens it when the piano plays their waltz.",
        "Der Vorhang ist zu. Die Kapelle öffnet ihn, wenn das Klavier ihren Walzer spielt.",
        "Le rideau est tiré. L'orchestre l'ouvre quand le piano joue sa valse.",
        "Il sipario è chiuso. La banda lo apre quando il pianoforte suona il suo valzer.",
        "El telón está cerrado. La orquesta lo abre cuando el piano toca su vals."),
    "Bar1921_BandSign": (
        "THE KESTREL BAND", "DIE FALKEN-KAPELLE", "L'ORCHESTRE DU FAUCON", "LA BANDA DEL GHEPPIO",
        "LA ORQUESTA DEL CERNÍCALO"),
}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    dump("scenes/Room_Bar1921.json", scene())
    catalog = [{"key": "Room_Bar1921", "file": "scenes/Room_Bar1921.json", "type": "scene", "labels": ["Scene", "Room"]},
               lighting.catalog_entry("Room_Bar1921")]
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/bar1921/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Bar1921_" + lang, "file": "strings/bar1921/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "bar1921.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
