#!/usr/bin/env python3
"""Writes the items of the 1921 suite: their data, workbench models and texts in the five
languages, and the two device boards the suite places (the insurance form, the zodiac stand) as
templates.

    python3 scripts/content/suite1921_items.py

Items: Item_Vase (breaks into Item_ElevatorButton_B), Item_FortuneCookie (cracks into
Item_FortuneSlip), Item_SheetMusic. A breakable item and its changed item share one model: the
model shows its changed state when the changed item is held (the table is in bar_room.py). The
part is content/catalog/suite1921_items.json.

The form's properties, targets and the zodiac code are those of the puzzle chain (PROPERTIES,
TARGETS, ZODIAC_CODE below); the room script reads them from here.
"""
import json
import math
import os

from bar_kit import C, CONTENT, IK, ITEM_LAYER, comp, obj
from bar_models import NOTE_READ_ZOOM, button_parts, item_model

LANGS = ["en", "de", "fr", "it", "es"]

PROPERTIES = ["BlueGlaze", "GoldRim", "TwoHandles", "Lid", "PaintedKestrel", "Cracked", "SignedBase", "SquareFoot"]
TARGETS = ["BlueGlaze", "TwoHandles", "PaintedKestrel", "SignedBase"]
# Element slot, animal: the lines of the fortune slip.
ZODIAC_CODE = [("Fire", "Horse"), ("Water", "Rat"), ("Wood", "Rabbit"), ("Metal", "Monkey"), ("Earth", "Ox")]
ELEMENTS = ["Fire", "Earth", "Metal", "Water", "Wood"]
ANIMALS = ["Rat", "Ox", "Tiger", "Rabbit", "Dragon", "Snake", "Horse", "Goat", "Monkey", "Rooster", "Dog", "Pig"]

GLAZE = "#2f5f9e"
PORCELAIN = "#ece6d8"
CRUST = "#c98d45"


# --- The vase -----------------------------------------------------------------------------------

def vase_profile():
    """Half the vase's outline (radius, height), foot to mouth."""
    return [[0.16, -0.45], [0.2, -0.42], [0.3, -0.2], [0.32, 0.0], [0.26, 0.2], [0.14, 0.34], [0.13, 0.42], [0.17, 0.46]]


def vase_model():
    """The vase as eight shards round its body, two handles, the kestrel painted on its front, the
    branch that looks like a crack, "E. L." under the base; lift button B inside."""
    shards = []
    for i in range(8):
        angle = 45.0 * i
        a = math.radians(angle + 22.5)
        pos = [round(0.18 * math.sin(a), 4), 0, round(-0.18 * math.cos(a), 4)]
        shards.append(obj("Shard%d" % i, [comp("Trovask.Vorn.VasePiece", SimulationSpeed=1.0)], [
            IK.lathe("Glaze", vase_profile(), [-pos[0], 0, -pos[2]], GLAZE, segments=4, scale=[1, 1, 1],
                     rot=[0, angle, 0])], pos=pos))
    decor = [
        IK.torus("HandleL", 0.08, 0.018, [-0.3, 0.16, 0], GLAZE, rot=[0, 90, 0], segments=16, rings=6),
        IK.torus("HandleR", 0.08, 0.018, [0.3, 0.16, 0], GLAZE, rot=[0, 90, 0], segments=16, rings=6),
        IK.box("Kestrel", [0.12, 0.05, 0.01], [0, 0.02, -0.32], PORCELAIN, rot=[0, 0, 10]),
        IK.box("Branch", [0.2, 0.01, 0.01], [0.08, -0.18, -0.31], "#1a2030", rot=[0, 0, -30]),
        IK.text("Signature", [0, -0.455, 0], 0.07, PORCELAIN, text="E. L.", rot=[-90, 0, 0]),
    ]
    body = obj("Body", [comp("Trovask.Vorn.VaseBurstSimulation", burstStrength=1.5, newParent="Vase/Turn/Model")],
               shards + [obj("Decor", (), decor)])
    button = obj("ButtonB", (), button_parts(IK, 0.4), active=False)
    # The button's face shows "B": the parts kit draws "1", so the letter is swapped here.
    for part in button["children"]:
        for c in part.get("components", []):
            if c["type"] == "Trovask.Engine.TextRenderer":
                c["fields"]["text"] = "B"
    model_parts = [obj("Pose", [comp("Trovask.Engine.BoxCollider2D", size=[0.7, 1.0]),
                                # On the workbench the taps are read through the item's own camera.
                                comp("Trovask.Vorn.TapDetector", touchCamera="Vase/Camera#Trovask.Engine.Camera"),
                                comp("Trovask.Vorn.Vase", defaultItemID="Item_Vase", changedItemID="Item_ElevatorButton_B",
                                     anticipationPhaseCount=2, burstSimulation="Vase/Turn/Model/Pose/Body",
                                     elevatorButton="Vase/Turn/Model/Pose/ButtonB", changedItemBounds=[0.5, 0.5],
                                     overrideConeVolumeMaxRadius=0.3)],
                       [body, button], rot=[8, 0, 0])]
    return item_model("Vase", [0.7, 1.0], model_parts, readable=False, cone_radius=0.5)


def cookie_model():
    """A folded cookie with the slip's edge showing; cracked, the slip lies open and is read."""
    whole = obj("Whole", (), [
        IK.sphere("HalfL", 0.2, [-0.09, 0, 0], CRUST, scale=[1, 0.7, 0.8]),
        IK.sphere("HalfR", 0.2, [0.09, 0, 0], CRUST, scale=[1, 0.7, 0.8]),
        IK.box("SlipEdge", [0.08, 0.02, 0.16], [0, 0.12, 0], PORCELAIN)])
    slip = obj("Slip", (), [
        IK.box("Paper", [1.3, 0.5, 0.01], [0, 0, 0], C["paper"], emission="#2a2418"),
        IK.text("Verse", [0, 0, -0.01], 0.06, C["ink"], key="Item_FortuneSlip_Text", max_width=1.2)], active=False)
    model = [obj("Pose", [comp("Trovask.Engine.BoxCollider2D", size=[0.6, 0.5]),
                          comp("Trovask.Vorn.TapDetector", touchCamera="FortuneCookie/Camera#Trovask.Engine.Camera"),
                          comp("Trovask.Vorn.ZodiacCookie", defaultItemID="Item_FortuneCookie",
                               changedItemID="Item_FortuneSlip", anticipationPhaseCount=2,
                               wholeVisuals="FortuneCookie/Turn/Model/Pose/Whole",
                               openVisuals="FortuneCookie/Turn/Model/Pose/Slip", changedItemBounds=[1.35, 0.55],
                               zoomModeChanger="FortuneCookie")],
                 [whole, slip])]
    root = item_model("FortuneCookie", [0.6, 0.5], model, readable=False, cone_radius=0.4)
    # Cracked, the slip is read: the cookie switches from its pinch-zoom camera to a read camera,
    # as the ice cube does when it has melted into its note.
    root["components"].append(comp("Trovask.Vorn.ZoomModeChanger"))
    read_camera = json.loads(json.dumps(next(c for c in root["children"] if c["name"] == "Camera")))
    read_camera["name"] = "ReadCamera"
    read_camera["active"] = False
    read_camera["components"] = [c for c in read_camera["components"]
                                 if c["type"] not in ("Trovask.Vorn.PinchZoom", "Trovask.Vorn.PinchZoomDetector")]
    read_camera["components"] += [comp("Trovask.Vorn.ReadModeScroll"), comp("Trovask.Vorn.ReadModeZoom", **NOTE_READ_ZOOM)]
    root["children"].append(read_camera)
    return root


def sheet_music_model():
    """A page of music: five bars, the notes and their loudness marks."""
    parts = [IK.box("Paper", [1.0, 1.3, 0.01], [0, 0, 0], C["paper"], emission="#2a2418"),
             IK.text("Title", [0, 0.55, -0.01], 0.07, C["ink"], key="Item_SheetMusic_Text", max_width=0.9)]
    for line in range(5):
        parts.append(IK.box("Staff%d" % line, [0.9, 0.006, 0.01], [0, 0.3 - 0.03 * line, -0.006], C["ink"]))
    return item_model("SheetMusic", [1.05, 1.35], parts, readable=True)


def button_b_model():
    parts = button_parts(IK, 1.0)
    for part in parts:
        for c in part.get("components", []):
            if c["type"] == "Trovask.Engine.TextRenderer":
                c["fields"]["text"] = "B"
    return item_model("ElevatorButtonB", [0.9, 0.9], parts, readable=False, cone_radius=0.5)


# --- Boards the room places (templates) ---------------------------------------------------------

def insurance_form():
    """The form: eight boxes, each with its property's name and a tick; the stamp "RELEASED"."""
    root = "InsuranceForm"
    boxes = []
    for i, name in enumerate(PROPERTIES):
        key = "VaseProperty_" + name
        y = 0.42 - 0.12 * i
        boxes.append(obj("Box_" + name, [comp("Trovask.Engine.BoxCollider2D", size=[0.9, 0.11]),
                                         comp("Trovask.Vorn.VaseFormCheckbox", displayedProperty=key,
                                              checkmarkVisuals="%s/Box_%s/Tick" % (root, name))], [
            obj("Square", (), [IK.box("Frame", [0.07, 0.07, 0.005], [0, 0, 0], C["ink"])], pos=[-0.38, 0, 0]),
            obj("Tick", (), [IK.text("Mark", [0, 0, -0.01], 0.08, C["ink"], text="X")], pos=[-0.38, 0, 0], active=False),
            IK.text("Label", [-0.3, 0, -0.006], 0.05, C["ink"], key=key, align="MiddleLeft", max_width=0.7)],
            pos=[0, y, -0.01]))
    stamp = obj("Stamp", (), [IK.text("Released", [0, 0, -0.02], 0.12, "#8a1e1e", key="VaseForm_Stamp", rot=[0, 0, 12])],
                pos=[0.2, -0.5, 0], active=False)
    return obj(root, [comp("Trovask.Vorn.VaseFormInteractionElement", stamp=root + "/Stamp",
                           targetProperties=["VaseProperty_" + t for t in TARGETS])],
               [IK.box("Paper", [1.0, 1.3, 0.01], [0, 0, 0], C["paper"], emission="#2a2418"),
                IK.text("Heading", [0, 0.58, -0.01], 0.06, C["ink"], key="VaseForm_Heading", max_width=0.9)] + boxes + [stamp])


def zodiac_stand():
    """The lacquered stand: five element slots (each carries its element's name, so the
    board never reads by colour alone), the tray of twelve animal tiles, the drawer."""
    root = "ZodiacStand"
    slots = []
    for i, element in enumerate(ELEMENTS):
        x = -0.8 + 0.4 * i
        slots.append(obj("Slot_" + element, [comp("Trovask.Engine.BoxCollider2D", size=[0.3, 0.3]),
                                             comp("Trovask.Vorn.ZodiacSlot", SlotType=element)], [
            IK.box("Well", [0.3, 0.3, 0.02], [0, 0, 0.02], "#1b0f0a"),
            IK.text("Name", [0, -0.2, -0.01], 0.04, C["brass"], key="Zodiac_" + element)], pos=[x, 0.25, 0]))
    tiles = []
    for i, animal in enumerate(ANIMALS):
        x = -1.1 + 0.2 * i
        tiles.append(obj("Tile_" + animal, [comp("Trovask.Engine.BoxCollider2D", size=[0.18, 0.18]),
                                            comp("Trovask.Vorn.Dragable"),
                                            comp("Trovask.Vorn.ZodiacTile", TileType=animal)], [
            IK.box("Face", [0.18, 0.18, 0.02], [0, 0, 0], PORCELAIN),
            IK.text("Name", [0, 0, -0.012], 0.03, C["ink"], key="Zodiac_" + animal, max_width=0.17)], pos=[x, -0.35, -0.01]))
    drawer = obj("Drawer", [comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="ZodiacLockSaveData",
                                 openVisuals=root + "/Drawer/Open", closedVisuals=root + "/Drawer/Closed")], [
        obj("Closed", (), [IK.box("Front", [1.6, 0.2, 0.05], [0, -0.7, 0], "#3a1410")]),
        obj("Open", (), [IK.box("Front", [1.6, 0.2, 0.05], [0, -0.75, -0.25], "#3a1410")], active=False)])
    return obj(root, [comp("Trovask.Vorn.PointerInputHandler"),
                      comp("Trovask.Vorn.ZodiacLock", codeSlots=[s for s, _ in ZODIAC_CODE], codeTiles=[t for _, t in ZODIAC_CODE])],
               [IK.box("Board", [2.6, 1.2, 0.04], [0, 0, 0.05], "#5a1812")] + slots + tiles + [drawer])


# --- Texts --------------------------------------------------------------------------------------

STRINGS = {
    "Item_Vase_Title": ["Blue vase", "Blaue Vase", "Vase bleu", "Vaso blu", "Jarrón azul"],
    "Item_Vase_Description": [
        "Something inside rattles when you tip it.", "Etwas darin klappert, wenn man sie kippt.",
        "Quelque chose cliquette dedans quand on la penche.", "Qualcosa dentro tintinna se lo inclini.",
        "Algo dentro tintinea al inclinarlo."],
    "Item_ElevatorButton_B_Title": ["Lift button 'B'", "Aufzugknopf 'B'", "Bouton d'ascenseur « B »",
                                    "Pulsante dell'ascensore 'B'", "Botón del ascensor 'B'"],
    "Item_ElevatorButton_B_Description": [
        "It was in the vase. It belongs in a lift panel.", "Er war in der Vase. Er gehört in ein Aufzugpult.",
        "Il était dans le vase. Il va sur un tableau d'ascenseur.", "Era nel vaso. Va in un pannello dell'ascensore.",
        "Estaba en el jarrón. Va en un panel de ascensor."],
    "Item_FortuneCookie_Title": ["Fortune cookie", "Glückskeks", "Biscuit chinois", "Biscotto della fortuna",
                                 "Galleta de la suerte"],
    "Item_FortuneCookie_Description": [
        "A paper edge peeks out. Tap it to crack it.", "Ein Papierrand schaut heraus. Tippe, um ihn zu knacken.",
        "Un bord de papier dépasse. Touche-le pour le casser.", "Spunta un bordo di carta. Toccalo per romperlo.",
        "Asoma un borde de papel. Tócala para romperla."],
    "Item_FortuneSlip_Title": ["Fortune slip", "Glückszettel", "Message du biscuit", "Bigliettino", "Papelito"],
    "Item_FortuneSlip_Description": [
        "Five beasts, five elements.", "Fünf Tiere, fünf Elemente.", "Cinq bêtes, cinq éléments.",
        "Cinque bestie, cinque elementi.", "Cinco bestias, cinco elementos."],
    "Item_FortuneSlip_Text": [
        "The horse runs into the fire. The rat swims home. The rabbit hides in the wood. The monkey plays with coins of metal. The ox ploughs the earth.",
        "Das Pferd läuft ins Feuer. Die Ratte schwimmt heim. Der Hase versteckt sich im Holz. Der Affe spielt mit Münzen aus Metall. Der Ochse pflügt die Erde.",
        "Le cheval court dans le feu. Le rat rentre à la nage. Le lapin se cache dans le bois. Le singe joue avec des pièces de métal. Le bœuf laboure la terre.",
        "Il cavallo corre nel fuoco. Il topo torna a nuoto. Il coniglio si nasconde nel legno. La scimmia gioca con monete di metallo. Il bue ara la terra.",
        "El caballo corre hacia el fuego. La rata vuelve nadando. El conejo se esconde en la madera. El mono juega con monedas de metal. El buey ara la tierra."],
    "Item_SheetMusic_Title": ["Sheet music", "Notenblatt", "Partition", "Spartito", "Partitura"],
    "Item_SheetMusic_Description": [
        "A melody, with marks for how loud to play.", "Eine Melodie, mit Zeichen, wie laut zu spielen ist.",
        "Une mélodie, avec des signes pour la force du jeu.", "Una melodia, con segni per quanto forte suonare.",
        "Una melodía, con signos de cuán fuerte tocar."],
    "Item_SheetMusic_Text": ["For the grand piano. Play it as written.", "Für den Flügel. Spiel es, wie es dasteht.",
                             "Pour le piano à queue. Joue-le comme c'est écrit.", "Per il pianoforte a coda. Suonalo come è scritto.",
                             "Para el piano de cola. Tócalo tal como está escrito."],
    "VaseForm_Heading": ["Release of a valuable: describe the object exactly.",
                         "Freigabe eines Wertgegenstands: Beschreiben Sie ihn genau.",
                         "Levée d'un objet de valeur : décrivez-le exactement.",
                         "Svincolo di un oggetto di valore: descrivilo con esattezza.",
                         "Liberación de un objeto de valor: descríbalo con exactitud."],
    "VaseForm_Stamp": ["RELEASED", "FREIGEGEBEN", "LIBÉRÉ", "SVINCOLATO", "LIBERADO"],
    "VaseProperty_BlueGlaze": ["Blue glaze", "Blaue Glasur", "Émail bleu", "Smalto blu", "Esmalte azul"],
    "VaseProperty_GoldRim": ["Gold rim", "Goldrand", "Bord doré", "Bordo dorato", "Borde dorado"],
    "VaseProperty_TwoHandles": ["Two handles", "Zwei Henkel", "Deux anses", "Due manici", "Dos asas"],
    "VaseProperty_Lid": ["Lid", "Deckel", "Couvercle", "Coperchio", "Tapa"],
    "VaseProperty_PaintedKestrel": ["Painted kestrel", "Gemalter Turmfalke", "Crécerelle peinte", "Gheppio dipinto",
                                    "Cernícalo pintado"],
    "VaseProperty_Cracked": ["Cracked", "Gesprungen", "Fêlé", "Incrinato", "Agrietado"],
    "VaseProperty_SignedBase": ["Signed base", "Signierter Boden", "Fond signé", "Fondo firmato", "Base firmada"],
    "VaseProperty_SquareFoot": ["Square foot", "Eckiger Fuß", "Pied carré", "Piede quadrato", "Pie cuadrado"],
}
ZODIAC_NAMES = {
    "Fire": ["Fire", "Feuer", "Feu", "Fuoco", "Fuego"], "Earth": ["Earth", "Erde", "Terre", "Terra", "Tierra"],
    "Metal": ["Metal", "Metall", "Métal", "Metallo", "Metal"], "Water": ["Water", "Wasser", "Eau", "Acqua", "Agua"],
    "Wood": ["Wood", "Holz", "Bois", "Legno", "Madera"],
    "Rat": ["Rat", "Ratte", "Rat", "Topo", "Rata"], "Ox": ["Ox", "Ochse", "Bœuf", "Bue", "Buey"],
    "Tiger": ["Tiger", "Tiger", "Tigre", "Tigre", "Tigre"], "Rabbit": ["Rabbit", "Hase", "Lapin", "Coniglio", "Conejo"],
    "Dragon": ["Dragon", "Drache", "Dragon", "Drago", "Dragón"], "Snake": ["Snake", "Schlange", "Serpent", "Serpente", "Serpiente"],
    "Horse": ["Horse", "Pferd", "Cheval", "Cavallo", "Caballo"], "Goat": ["Goat", "Ziege", "Chèvre", "Capra", "Cabra"],
    "Monkey": ["Monkey", "Affe", "Singe", "Scimmia", "Mono"], "Rooster": ["Rooster", "Hahn", "Coq", "Gallo", "Gallo"],
    "Dog": ["Dog", "Hund", "Chien", "Cane", "Perro"], "Pig": ["Pig", "Schwein", "Cochon", "Maiale", "Cerdo"],
}
for _name, _values in ZODIAC_NAMES.items():
    STRINGS["Zodiac_" + _name] = _values

ITEMS = [
    # id, type, model
    ("Item_Vase", "Regular", "Model_Vase"),
    ("Item_ElevatorButton_B", "Regular", "Model_Vase"),
    ("Item_FortuneCookie", "Regular", "Model_FortuneCookie"),
    ("Item_FortuneSlip", "Regular", "Model_FortuneCookie"),
    ("Item_SheetMusic", "Regular", "Model_SheetMusic"),
]


def dump(relative, value):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    catalog = []
    models = {"Model_Vase": vase_model(), "Model_FortuneCookie": cookie_model(), "Model_SheetMusic": sheet_music_model()}
    for key, model in models.items():
        dump("models/suite1921/%s.json" % key, model)
        catalog.append({"key": key, "file": "models/suite1921/%s.json" % key, "type": "template", "labels": ["Item", "Model"]})
    for key, board in {"Board_InsuranceForm": insurance_form(), "Board_ZodiacStand": zodiac_stand()}.items():
        dump("models/suite1921/%s.json" % key, board)
        catalog.append({"key": key, "file": "models/suite1921/%s.json" % key, "type": "template", "labels": ["Board"]})
    for item_id, item_type, model in ITEMS:
        dump("data/suite1921/%s.json" % item_id, {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": item_id + "_Title", "descriptionKey": item_id + "_Description", "itemType": item_type,
            "inventoryIcon": "Icon_" + item_id[len("Item_"):], "model": model}})
        catalog.append({"key": item_id, "file": "data/suite1921/%s.json" % item_id, "type": "data", "labels": ["Item"]})
    keys = list(STRINGS)
    for i, lang in enumerate(LANGS):
        dump("strings/suite1921_items/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Suite1921Items_" + lang, "file": "strings/suite1921_items/%s.json" % lang,
                        "type": "data", "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "suite1921_items.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
