#!/usr/bin/env python3
"""Writes the 1921 foyer's devices and the telegram they lead to: the Morse table the telegraph and
the main menu's lamp share, the lamp's timing, the telegraph and the safe as templates for the
room to place, their sounds, and the item Item_Telegram (data, workbench model, texts in the five
languages).

    python3 scripts/content/foyer1921_devices.py

Everything is the part content/catalog/foyer1921_devices.json. The room (Room_Foyer1921) places
the devices with `telegraph()` and `safe()` below, giving the path its root gets in the scene, or
instantiates the templates Template_Telegraph and Template_Safe. The sounds are synthesiser
recipes in content/audio/recipes, rendered at build time.

The telegraph (about 2.4 x 1.6 units, facing -z): a wooden base, the brass key on its lever (the
key's cap takes the presses), the sounder, a glass lamp that blinks the valley office's question
"who dug the tunnel", and the ticker, a paper strip showing the letter being keyed and the last
letters decoded. Solved, the ticker has printed the reply: the strip the room turns into
Item_Telegram.

The safe (about 2.6 x 2.6 units, facing -z): the iron door, its hundred-number dial turning about
the view axis (numbers rise to the left, as on a real safe) and the reading mark at the top.
"""
import json
import math
import os

from bar_kit import CONTENT, IK, comp, obj
from bar_models import item_model

# --- Morse ---------------------------------------------------------------------------------------

LETTERS = {
    "a": ".-", "b": "-...", "c": "-.-.", "d": "-..", "e": ".", "f": "..-.", "g": "--.", "h": "....", "i": "..",
    "j": ".---", "k": "-.-", "l": ".-..", "m": "--", "n": "-.", "o": "---", "p": ".--.", "q": "--.-", "r": ".-.",
    "s": "...", "t": "-", "u": "..-", "v": "...-", "w": ".--", "x": "-..-", "y": "-.--", "z": "--..",
    "0": "-----", "1": ".----", "2": "..---", "3": "...--", "4": "....-", "5": ".....", "6": "-....",
    "7": "--...", "8": "---..", "9": "----.",
}
UNIT = 0.2
MESSAGE_END = 5.0
QUESTION = "who dug the tunnel"
ANSWER = "harrow"
EGG_WORD = "kestrel"
SAFE_CODE = [(20, "Whatever"), (65, "Counterclockwise"), (40, "Clockwise")]

TABLE_KEY = "TelegraphTranslationTable"
SETTINGS_KEY = "TelegraphLightSettings"

BRASS = "#c9a04a"
BRASS_DARK = "#7a5a22"
BRASS_GLOW = "#241808"
WOOD = "#5a3418"
WOOD_DARK = "#3a2010"
IRON = "#3a3d40"
IRON_DARK = "#22252a"
PAPER = "#efe6cc"
INK = "#2b1c10"
LAMP_ON = "#ffd27a"
LAMP_OFF = "#4a3a22"


def translation_table():
    return {"type": "Trovask.Vorn.TelegraphTranslationTable", "fields": {
        "translationTable": [{"Character": c, "Code": code} for c, code in LETTERS.items()]}}


def light_settings():
    rows = [("Short", UNIT), ("Long", 3 * UNIT), ("CharEnd", 3 * UNIT), ("WordEnd", 7 * UNIT), ("MessageEnd", MESSAGE_END)]
    return {"type": "Trovask.Vorn.TelegraphLightSettings", "fields": {
        "shortSymbolLength": UNIT, "messageEndDelay": MESSAGE_END,
        "morseSettings": [{"Code": code, "Duration": round(d, 4)} for code, d in rows]}}


# --- Sounds --------------------------------------------------------------------------------------

def click(name, freq, length, seed, peak=0.6):
    return {"name": name, "duration": length + 0.03, "peak": peak, "layers": [
        {"wave": "white", "delay": 0.0, "length": 0.008, "lowpass": 5000, "gain": 0.7, "seed": seed,
         "envelope": {"attack": 0.001, "decay": 0.005, "sustain": 0.0, "release": 0.002}},
        {"wave": "sine", "freq": freq, "sweepTo": freq * 0.7, "length": length, "gain": 0.5,
         "envelope": {"attack": 0.001, "decay": length * 0.7, "sustain": 0, "release": length * 0.2}}]}


RECIPES = {
    "Sfx_Telegraph_KeyDown": click("Sfx_Telegraph_KeyDown", 1400, 0.04, 21),
    "Sfx_Telegraph_KeyUp": click("Sfx_Telegraph_KeyUp", 1900, 0.03, 22, 0.45),
    # The sounder's buzz while the key is held: a steady reedy tone that loops without a seam.
    "Sfx_Telegraph_Buzz": {"name": "Sfx_Telegraph_Buzz", "duration": 1.0, "peak": 0.35, "layers": [
        {"wave": "square", "freq": 700, "gain": 0.5}, {"wave": "sine", "freq": 1400, "gain": 0.2}]},
    "Sfx_Telegraph_Lamp": click("Sfx_Telegraph_Lamp", 2600, 0.015, 23, 0.25),
    "Sfx_Safe_Tick": click("Sfx_Safe_Tick", 3300, 0.012, 24, 0.5),
    "Sfx_Safe_LockIn": {"name": "Sfx_Safe_LockIn", "duration": 0.2, "peak": 0.7, "layers": [
        {"wave": "white", "delay": 0.0, "length": 0.02, "lowpass": 1800, "gain": 0.6, "seed": 25,
         "envelope": {"attack": 0.001, "decay": 0.012, "sustain": 0.0, "release": 0.006}},
        {"wave": "sine", "freq": 420, "sweepTo": 260, "length": 0.15, "gain": 0.6,
         "envelope": {"attack": 0.001, "decay": 0.1, "sustain": 0, "release": 0.04}}]},
}

SOUNDS = {
    # key: (clip, loop, volume, pitch)
    "Sound_Telegraph_KeyDown": ("Sfx_Telegraph_KeyDown", False, [0.7, 0.8], [0.95, 1.05]),
    "Sound_Telegraph_KeyUp": ("Sfx_Telegraph_KeyUp", False, [0.55, 0.65], [0.95, 1.05]),
    "Sound_Telegraph_Buzz": ("Sfx_Telegraph_Buzz", True, [0.35, 0.35], [1.0, 1.0]),
    "Sound_Telegraph_Lamp": ("Sfx_Telegraph_Lamp", False, [0.25, 0.3], [0.95, 1.05]),
    "Sound_Safe_Tick": ("Sfx_Safe_Tick", False, [0.5, 0.6], [0.92, 1.08]),
    "Sound_Safe_LockIn": ("Sfx_Safe_LockIn", False, [0.8, 0.9], [0.97, 1.03]),
}


def sound_effect(key):
    clip, loop, volume, pitch = SOUNDS[key]
    return {"type": "Trovask.Audio.Sound.SoundEffect", "fields": {
        "name": key, "group": "Effects", "clips": [clip], "loop": loop, "spatialize": True,
        "volume": volume, "pitch": pitch}}


# --- The telegraph -------------------------------------------------------------------------------

def telegraph(base="Telegraph"):
    """The telegraph; `base` is the path its root object has where it is placed."""
    key = base + "/Key"
    lamp = base + "/Lamp"
    ticker = base + "/Ticker"
    arm_up = IK.box("Lever", [0.9, 0.06, 0.12], [0.1, 0.32, 0], BRASS, rot=[0, 0, 4], emission=BRASS_GLOW)
    arm_down = IK.box("Lever", [0.9, 0.06, 0.12], [0.1, 0.26, 0], BRASS, rot=[0, 0, -2], emission=BRASS_GLOW)
    key_obj = obj("Key", [
        comp("Trovask.Engine.BoxCollider2D", size=[0.9, 0.7], offset=[-0.2, 0.3]),
        comp("Trovask.Vorn.TelegraphSender", expectedMessage=ANSWER, maxShortMorseDuration=float(0.30000001192092896),
             minPauseDuration=float(0.800000011920929), telegraphArmUp=key + "/ArmUp", telegraphArmDown=key + "/ArmDown",
             translationTable=TABLE_KEY, telegraphLight=lamp + "#Trovask.Vorn.TelegraphOnOffLight",
             input=base + "#Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.TelegraphSounds", senderArmDown="Sound_Telegraph_KeyDown", senderArmUp="Sound_Telegraph_KeyUp",
             morseLoop="Sound_Telegraph_Buzz", lightOn="Sound_Telegraph_Lamp",
             telegraphSender=key + "#Trovask.Vorn.TelegraphSender", telegraphLight=lamp + "#Trovask.Vorn.TelegraphOnOffLight"),
    ], [
        IK.box("Plate", [1.1, 0.05, 0.4], [0, 0.17, 0], BRASS_DARK),
        IK.cyl("Pivot", 0.05, 0.3, [0.45, 0.3, 0], BRASS_DARK, rot=[90, 0, 0], segments=12),
        obj("ArmUp", (), [arm_up, IK.cyl("Cap", 0.14, 0.08, [-0.3, 0.38, 0], "#1a1410", segments=20)]),
        obj("ArmDown", (), [arm_down, IK.cyl("Cap", 0.14, 0.08, [-0.3, 0.29, 0], "#1a1410", segments=20)], active=False),
    ], pos=[-0.5, 0, -0.1])
    lamp_obj = obj("Lamp", [
        comp("Trovask.Vorn.TelegraphOnOffLight", settings=SETTINGS_KEY, delayTillRestartAfterBreak=10.0,
             onDisplay=lamp + "/On", offDisplay=lamp + "/Off"),
        comp("Trovask.Vorn.TelegraphReceiver", interactionElementType="TelegraphSaveData", disableOnSolved=True,
             incommingMessage=QUESTION, translationTable=TABLE_KEY, telegraphLight=lamp + "#Trovask.Vorn.TelegraphOnOffLight"),
    ], [
        IK.cyl("Socket", 0.16, 0.12, [0, 0.06, 0], BRASS, segments=20, emission=BRASS_GLOW),
        obj("Off", (), [IK.sphere("Glass", 0.17, [0, 0.28, 0], LAMP_OFF)]),
        obj("On", (), [IK.sphere("Glass", 0.17, [0, 0.28, 0], LAMP_ON, emission="#ffb040")], active=False),
    ], pos=[0.75, 0.6, 0])
    ticker_obj = obj("Ticker", [
        comp("Trovask.Vorn.TelegraphDisplay", telegraphSender=key + "#Trovask.Vorn.TelegraphSender",
             codeDisplay=ticker + "/Code#Trovask.Engine.TextRenderer", maxCodeLength=12,
             messageDisplay=ticker + "/Text#Trovask.Engine.TextRenderer", maxMessageLength=5),
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="TelegraphSaveData",
             openVisuals=ticker + "/Printed", closedVisuals=ticker + "/Blank"),
    ], [
        IK.box("Roll", [0.7, 0.1, 0.1], [0, 0.05, 0.05], BRASS_DARK),
        IK.box("Strip", [0.9, 0.2, 0.01], [0, 0.2, -0.01], PAPER, emission="#2a2418"),
        IK.text("Code", [0, 0.24, -0.02], 0.07, INK, text="", max_width=0.85),
        IK.text("Text", [0, 0.16, -0.02], 0.08, INK, text="", max_width=0.85),
        obj("Blank"),
        # The reply, printed once the answer is keyed: the room's telegram item sits here.
        obj("Printed", (), [IK.box("Tape", [0.9, 0.12, 0.01], [0, -0.02, -0.015], PAPER, emission="#2a2418"),
                            IK.text("Reply", [0, -0.02, -0.025], 0.05, INK, key="Item_Telegram_Text", max_width=0.85)],
            active=False),
    ], pos=[0.1, 0.75, -0.15])
    body = [
        IK.box("Base", [2.4, 0.15, 1.0], [0, 0.075, 0.2], WOOD, emission="#1a0e06"),
        IK.box("BaseEdge", [2.42, 0.03, 1.02], [0, 0.155, 0.2], WOOD_DARK),
        IK.box("Sounder", [0.5, 0.35, 0.3], [0.15, 0.33, 0.35], BRASS_DARK, emission=BRASS_GLOW),
        IK.cyl("Coil", 0.09, 0.3, [0.15, 0.62, 0.35], "#6a2a18", segments=14),
    ]
    # The room sets the close-up switcher and CloseUp_Telegraph as the view to return to.
    eggs = comp("Trovask.Vorn.TelegraphEasterEggTrigger", telegraphSender=key + "#Trovask.Vorn.TelegraphSender",
                easterEggs=[{"saveID": "Egg_Kestrel", "expectedTelegraphMessage": EGG_WORD}])
    return obj("Telegraph", [comp("Trovask.Vorn.PointerInputHandler"), eggs], body + [key_obj, lamp_obj, ticker_obj])


# --- The safe ------------------------------------------------------------------------------------

DIAL_RADIUS = 0.7
NUMBERS = 100


def dial_face():
    """The number ring: a tick per number, a longer one and the number every 10. Number n sits
    where the dial's area n is (3.6 degrees a number, rising to the left)."""
    parts = [IK.cyl("Face", DIAL_RADIUS, 0.08, [0, 0, 0], "#2c2e31", rot=[90, 0, 0], segments=48, emission="#0a0a0c"),
             IK.cyl("Knob", 0.28, 0.2, [0, 0, -0.1], IRON, rot=[90, 0, 0], segments=32),
             IK.cyl("KnobCap", 0.22, 0.04, [0, 0, -0.21], "#5a5e62", rot=[90, 0, 0], segments=32)]
    for n in range(NUMBERS):
        angle = 3.6 * n
        a = math.radians(angle)
        long_tick = n % 10 == 0
        r = DIAL_RADIUS - (0.07 if long_tick else 0.045)
        pos = [round(-math.sin(a) * r, 4), round(math.cos(a) * r, 4), -0.045]
        parts.append(IK.box("Tick%02d" % n, [0.012, 0.1 if long_tick else 0.05, 0.01], pos, "#e8e0c8", rot=[0, 0, angle]))
        if long_tick:
            rt = DIAL_RADIUS - 0.2
            parts.append(IK.text("Number%02d" % n, [round(-math.sin(a) * rt, 4), round(math.cos(a) * rt, 4), -0.05], 0.09,
                                 "#e8e0c8", text=str(n), rot=[0, 0, angle]))
    return parts


def safe(base="Safe"):
    """The safe's door; `base` is the path its root object has where it is placed."""
    dial = base + "/Door/Dial"
    door = obj("Door", (), [
        IK.box("Plate", [2.2, 2.2, 0.12], [0, 0, 0.06], IRON, emission="#0c0d0e"),
        IK.box("Bevel", [2.0, 2.0, 0.02], [0, 0, -0.01], IRON_DARK),
        IK.box("Handle", [0.1, 0.6, 0.1], [0.8, 0, -0.08], BRASS, emission=BRASS_GLOW),
        IK.extrude("Mark", [[0, 0], [-0.05, 0.09], [0.05, 0.09]], 0.02, [0, DIAL_RADIUS + 0.01, -0.04], BRASS),
        IK.text("Maker", [0, -0.95, -0.03], 0.08, BRASS, text="KESTRELMOOR \u00b7 1921"),
        obj("Dial", [
            comp("Trovask.Engine.CircleCollider2D", radius=DIAL_RADIUS + 0.1),
            comp("Trovask.Vorn.RotatableDial", input=base + "#Trovask.Vorn.PointerInputHandler", areaCount=NUMBERS,
                 inverseAreas=True, snapAnimationDuration=0.2),
            comp("Trovask.Vorn.NumberDial", rotatable=dial + "#Trovask.Vorn.RotatableDial",
                 numberLockInSound="Sound_Safe_LockIn", numberPassedSound="Sound_Safe_Tick"),
        ], dial_face(), pos=[0, 0.1, -0.05]),
    ])
    return obj("Safe", [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.Safe", code=[{"Number": n, "RotationDirection": d} for n, d in SAFE_CODE],
             dial=dial + "#Trovask.Vorn.NumberDial"),
    ], [IK.box("Body", [2.6, 2.6, 1.6], [0, 0, 0.9], IRON_DARK, emission="#08090a"), door])


# --- The telegram --------------------------------------------------------------------------------

def telegram_parts():
    """The telegram form with the reply pasted on in strips, and the office's stamp."""
    w, h = 1.4, 1.0
    return [IK.box("Form", [w, h, 0.01], [0, 0, 0], "#e6d6a8", emission="#2a2214"),
            IK.box("Band", [w, 0.12, 0.012], [0, h / 2 - 0.1, -0.001], "#8e3a28"),
            IK.text("Office", [0, h / 2 - 0.1, -0.01], 0.06, "#f2e6c8", key="Item_Telegram_Office", max_width=1.3),
            IK.box("Tape", [w - 0.12, 0.62, 0.012], [0, -0.05, -0.002], "#f6f0dc"),
            IK.text("Reply", [0, -0.05, -0.012], 0.065, INK, key="Item_Telegram_Text", max_width=w - 0.2)]


LANGS = ["en", "de", "fr", "it", "es"]
STRINGS = {
    "Item_Telegram_Title": ["Telegram", "Telegramm", "Télégramme", "Telegramma", "Telegrama"],
    "Item_Telegram_Description": [
        "Fresh off the ticker, for the desk of Kestrelmoor.",
        "Frisch vom Ticker, an den Empfang von Kestrelmoor.",
        "Tout juste sorti du télégraphe, pour la réception de Kestrelmoor.",
        "Appena uscito dalla telescrivente, per la reception di Kestrelmoor.",
        "Recién salido del teletipo, para la recepción de Kestrelmoor."],
    "Item_Telegram_Office": ["VALLEY TELEGRAPH OFFICE", "TELEGRAFENAMT IM TAL", "BUREAU TÉLÉGRAPHIQUE DE LA VALLÉE",
                             "UFFICIO TELEGRAFICO DELLA VALLE", "OFICINA DE TELÉGRAFOS DEL VALLE"],
    "Item_Telegram_Text": [
        "TO KESTRELMOOR DESK STOP SAFE TWENTY STOP LEFT UP TO SIXTY FIVE STOP RIGHT DOWN TO FORTY STOP NO FURTHER STOP",
        "AN EMPFANG KESTRELMOOR STOP TRESOR ZWANZIG STOP LINKS HOCH AUF FÜNFUNDSECHZIG STOP RECHTS RUNTER AUF VIERZIG STOP NICHT WEITER STOP",
        "À RÉCEPTION KESTRELMOOR STOP COFFRE VINGT STOP À GAUCHE EN MONTANT JUSQU'À SOIXANTE-CINQ STOP À DROITE EN DESCENDANT JUSQU'À QUARANTE STOP PAS PLUS LOIN STOP",
        "ALLA RECEPTION KESTRELMOOR STOP CASSAFORTE VENTI STOP A SINISTRA SALENDO FINO A SESSANTACINQUE STOP A DESTRA SCENDENDO FINO A QUARANTA STOP NON OLTRE STOP",
        "A RECEPCIÓN KESTRELMOOR STOP CAJA FUERTE VEINTE STOP IZQUIERDA SUBIENDO HASTA SESENTA Y CINCO STOP DERECHA BAJANDO HASTA CUARENTA STOP NO MÁS ALLÁ STOP"],
}


# --- Writing -------------------------------------------------------------------------------------

def dump(relative, value):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    catalog = []

    def add(key, relative, kind, labels=None, value=None):
        if value is not None:
            dump(relative, value)
        entry = {"key": key, "file": relative, "type": kind}
        if labels:
            entry["labels"] = labels
        catalog.append(entry)

    # The Morse table and the lamp's timing are listed in the base catalogue (content/catalog.json),
    # not in this part: the main menu's lamp blinks through them before any room's pack is there.
    dump("data/telegraph/%s.json" % TABLE_KEY, translation_table())
    dump("data/telegraph/%s.json" % SETTINGS_KEY, light_settings())
    add("Template_Telegraph", "models/foyer1921/Template_Telegraph.json", "template", ["Device"], telegraph())
    add("Template_Safe", "models/foyer1921/Template_Safe.json", "template", ["Device"], safe())
    for name, recipe in RECIPES.items():
        dump("audio/recipes/%s.json" % name, recipe)
        add(name, "audio/rendered/%s.wav" % name, "bytes", ["Audio"])
    for key in SOUNDS:
        add(key, "data/foyer1921/%s.json" % key, "data", value=sound_effect(key))

    model = item_model("Telegram", [1.5, 1.1], telegram_parts(), readable=True)
    add("Model_Telegram", "models/foyer1921/Model_Telegram.json", "template", ["Item", "Model"], model)
    add("Item_Telegram", "data/foyer1921/Item_Telegram.json", "data", ["Item"], {"type": "Trovask.Vorn.ItemUIData", "fields": {
        "titleKey": "Item_Telegram_Title", "descriptionKey": "Item_Telegram_Description", "itemType": "Regular",
        "inventoryIcon": "Icon_Telegram", "model": "Model_Telegram"}})
    # The icon is drawn by icons.py with the other item icons.
    add("Icon_Telegram", "icons/Icon_Telegram.png", "bytes", ["Sprite", "Icon"])
    keys = list(STRINGS)
    for i, lang in enumerate(LANGS):
        add("StringTable_Foyer1921Devices_" + lang, "strings/foyer1921_devices/%s.json" % lang, "data", ["StringTable", lang],
            {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
                "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
    with open(os.path.join(CONTENT, "catalog", "foyer1921_devices.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
