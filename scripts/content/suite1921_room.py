#!/usr/bin/env python3
"""Writes the first shell of Room_Suite1921: Edda's suite in 1921, lived in, where the year-wheel
brings the player from the suite of 2024.

    python3 scripts/content/suite1921_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Suite1921.json        the room view: the suite as Edda left it that evening
  content/strings/suite1921/<lang>.json     its texts in the five languages
  content/catalog/suite1921.json            the catalogue part listing all of the above

The desk, globe, the glass cabinet with its vase, the lacquered stand and the tea table are simple
shapes; the remarks answer a tap. The close-ups and puzzles of 1921 come later. The room's hub
leads back to Room_Suite. Laid out in the bar's screen units (bar_kit.py).
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
import lighting  # noqa: E402
import year_wheel

LANGS = ["en", "de", "fr", "it", "es"]
R = "Suite1921"
V = R + "/Room_Suite1921"
FLOOR_Y = -2.3
PAPER = "#3a5a48"
PAPER_STRIPE = "#33503f"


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
    parts += [
        remark("Remark_Desk", "Feedback_Suite1921_Desk", 150, 80, (-2.6, -1.25), dz - 0.5),
        remark("Remark_Cabinet", "Feedback_Suite1921_Cabinet", 80, 160, (1.5, -0.4), cz - 0.3),
        remark("Remark_TeaTable", "Feedback_Suite1921_TeaTable", 100, 56, (-0.9, -1.95), tz - 0.5),
        remark("Remark_Stand", "Feedback_Suite1921_Stand", 80, 100, (3.4, -1.0), sz - 0.3),
    ]
    return obj("Room_Suite1921", (), parts, active=False)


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
    root = lighting.light_room(obj(R, [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                   [room_view()]), "Room_Suite1921", LIGHTS, ambient="#4a3e30")
    return {"name": "Room_Suite1921", "objects": [camera, systems, fade, year_wheel.hub("Room_Suite1921"), root]}


LIGHTS = {
    "Room_Suite1921": [("Lamp", [0.4, 2.0, 0.8], "#ffc880", 1.3, 8.0, 0.3),
                       ("Fill", [1.5, 2.4, -1.5], "#a89070", 0.6, 10.0, 1.2)],
}

STRINGS = {
    "RoomIntro_Suite1921": (
        "The same suite, a hundred years younger. The tea is still warm.",
        "Dieselbe Suite, hundert Jahre jünger. Der Tee ist noch warm.",
        "La même suite, cent ans plus jeune. Le thé est encore chaud.",
        "La stessa suite, cent'anni più giovane. Il tè è ancora caldo.",
        "La misma suite, cien años más joven. El té todavía está caliente."),
    "Feedback_Suite1921_Desk": (
        "Edda's desk, tidy but for a few telegram forms.",
        "Eddas Schreibtisch, ordentlich bis auf ein paar Telegrammformulare.",
        "Le bureau d'Edda, bien rangé à part quelques formulaires de télégramme.",
        "La scrivania di Edda, in ordine tranne qualche modulo per telegrammi.",
        "El escritorio de Edda, ordenado salvo unos formularios de telegrama."),
    "Feedback_Suite1921_Cabinet": (
        "A blue vase behind the glass. The cabinet is locked.",
        "Eine blaue Vase hinter dem Glas. Die Vitrine ist verschlossen.",
        "Un vase bleu derrière la vitre. La vitrine est fermée à clé.",
        "Un vaso blu dietro il vetro. La vetrina è chiusa a chiave.",
        "Un jarrón azul tras el cristal. La vitrina está cerrada con llave."),
    "Feedback_Suite1921_TeaTable": (
        "Tea for two, still steaming. Nobody has drunk it yet.",
        "Tee für zwei, er dampft noch. Niemand hat ihn getrunken.",
        "Du thé pour deux, encore fumant. Personne n'y a touché.",
        "Tè per due, ancora fumante. Nessuno l'ha ancora bevuto.",
        "Té para dos, todavía humeante. Nadie lo ha probado."),
    "Feedback_Suite1921_Stand": (
        "A lacquered stand, half hidden behind the cabinet.",
        "Ein lackierter Ständer, halb hinter der Vitrine versteckt.",
        "Un support laqué, à moitié caché derrière la vitrine.",
        "Un supporto laccato, mezzo nascosto dietro la vetrina.",
        "Un soporte lacado, medio oculto tras la vitrina."),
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
