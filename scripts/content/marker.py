#!/usr/bin/env python3
"""Writes the marker, Edda's fountain-pen marker found in the suite: its item data, its workbench
model, its texts in the five languages and the catalogue part listing them.

    python3 scripts/content/marker.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/models/marker/Model_Marker.json   the workbench model (a fountain pen, cap posted)
  content/data/marker/Item_Marker.json      the item data (a tool)
  content/strings/marker/<lang>.json        the marker's and its tutorial's texts
  content/catalog/marker.json               the catalogue part

The room that holds the marker places it with `marker_in_room(screen_xy, z)` (suite_room.py). The
tool in hand, its colour chooser and the eraser are in the interface scene (ui_scene.py); the
icons (Icon_Marker, UiIcon_Eraser) are drawn by icons.py.
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (the shape kit, palette, item objects)
from bar_models import item_model  # noqa: E402

LANGS = ["en", "de", "fr", "it", "es"]
BLACK_LACQUER = "#1d1a1f"
NIB = "#d8b25a"


def marker_parts(kit, s):
    """A fountain pen lying along x: black lacquer barrel, brass bands and clip, a gold nib."""
    r = 0.07 * s
    return [
        kit.cyl("Barrel", r, 1.0 * s, [0.05 * s, 0, 0], BLACK_LACQUER, rot=[0, 0, 90], segments=16),
        kit.cyl("Cap", r * 1.12, 0.42 * s, [0.62 * s, 0, 0], BLACK_LACQUER, rot=[0, 0, 90], segments=16),
        kit.cyl("CapBand", r * 1.16, 0.05 * s, [0.44 * s, 0, 0], C["brass"], rot=[0, 0, 90], segments=16),
        kit.cyl("EndBand", r * 1.16, 0.03 * s, [0.82 * s, 0, 0], C["brass"], rot=[0, 0, 90], segments=16),
        kit.box("Clip", [0.36 * s, 0.025 * s, 0.03 * s], [0.6 * s, r * 1.15, -r * 0.4], C["brass"]),
        kit.cyl("Section", r * 0.8, 0.16 * s, [-0.53 * s, 0, 0], "#2c2830", rot=[0, 0, 90], segments=14),
        kit.box("Nib", [0.2 * s, 0.02 * s, 0.09 * s], [-0.7 * s, 0, 0], NIB),
        kit.box("NibTip", [0.06 * s, 0.015 * s, 0.03 * s], [-0.82 * s, 0, 0], NIB),
    ]


def marker_in_room(screen_xy, z, rot=(0, 15, -6)):
    """The collectible marker in a room view, at a screen point and depth (bar_kit units)."""
    return item_object("Item_Marker", 120, 64, screen_xy, z,
                       [obj("Look", (), marker_parts(K, 0.6), rot=list(rot), scale=[S(z)] * 3)])


def model():
    return item_model("Marker", [1.9, 0.5], [obj("Pose", (), marker_parts(IK, 1.0), rot=[12, -24, -8])],
                      readable=False, cone_radius=0.6)


STRINGS = {
    "Item_Marker_Title": ("Edda's marker", "Eddas Füller", "Le stylo d'Edda", "La penna di Edda", "La pluma de Edda"),
    "Item_Marker_Description": (
        "Black lacquer, three inks. Draw on your things; the cap end rubs out.",
        "Schwarzer Lack, drei Tinten. Zeichne auf deine Sachen; die Kappe radiert.",
        "Laque noire, trois encres. Dessine sur tes objets ; le capuchon efface.",
        "Lacca nera, tre inchiostri. Disegna sulle tue cose; il cappuccio cancella.",
        "Laca negra, tres tintas. Dibuja en tus cosas; el capuchón borra."),
    "Tutorial_MarkerDraw": (
        "Tap the marker to take it in hand, then draw on the page with your finger.",
        "Tippe auf den Füller, um ihn zu nehmen, und zeichne dann mit dem Finger auf die Seite.",
        "Touche le stylo pour le prendre, puis dessine sur la page avec ton doigt.",
        "Tocca la penna per prenderla, poi disegna sulla pagina con il dito.",
        "Toca la pluma para tomarla y dibuja en la página con el dedo."),
    "Tutorial_MarkerErase": (
        "Choose the eraser beside the inks and rub out what you drew.",
        "Wähle den Radierer neben den Tinten und radiere aus, was du gezeichnet hast.",
        "Choisis la gomme à côté des encres et efface ce que tu as dessiné.",
        "Scegli la gomma accanto agli inchiostri e cancella ciò che hai disegnato.",
        "Elige la goma junto a las tintas y borra lo que dibujaste."),
    "Tutorial_MarkerPutDown": (
        "Tap the marker again to put it down.",
        "Tippe noch einmal auf den Füller, um ihn wegzulegen.",
        "Touche encore le stylo pour le poser.",
        "Tocca di nuovo la penna per posarla.",
        "Toca otra vez la pluma para dejarla."),
}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    catalog = []
    dump("models/marker/Model_Marker.json", model())
    catalog.append({"key": "Model_Marker", "file": "models/marker/Model_Marker.json", "type": "template",
                    "labels": ["Item", "Model"]})
    dump("data/marker/Item_Marker.json", {"type": "Trovask.Vorn.ItemUIData", "fields": {
        "titleKey": "Item_Marker_Title", "descriptionKey": "Item_Marker_Description", "itemType": "Tool",
        "inventoryIcon": "Icon_Marker", "model": "Model_Marker"}})
    catalog.append({"key": "Item_Marker", "file": "data/marker/Item_Marker.json", "type": "data", "labels": ["Item"]})
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/marker/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Marker_" + lang, "file": "strings/marker/%s.json" % lang, "type": "data",
                        "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "marker.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
