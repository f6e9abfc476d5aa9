#!/usr/bin/env python3
"""Writes the main menu's content: the scene, its string tables and its data assets.

    python3 scripts/content/menu_content.py      (from the repository root)

Outputs (all committed; the game loads them, not this script):
  content/scenes/MainMenu.json
  content/strings/menu/<lang>.json              en, de, fr, it, es
  content/data/menu/*.json                      credits departments, intro scroll settings, intro timeline

The layout is for the 1280 x 720 reference canvas, matched to the height: everything the player
reads sits in the middle 1280 units, the backdrop stretches to any width. Tap targets are at
least 96 units (48 dp) tall.
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# --- Palette ------------------------------------------------------------------------------------
NIGHT_TOP = [0.063, 0.075, 0.110]
NIGHT_MID = [0.082, 0.094, 0.133]
NIGHT_LOW = [0.105, 0.113, 0.150]
MOOR = [0.039, 0.043, 0.055]
HOTEL = [0.027, 0.030, 0.040]
BRASS = [0.80, 0.64, 0.36]
BRASS_DARK = [0.55, 0.43, 0.23]
CREAM = [0.95, 0.91, 0.83]
MUTED = [0.62, 0.59, 0.54]
CARD = [0.115, 0.100, 0.090, 0.98]
BUTTON = [0.165, 0.140, 0.120]
DANGER = [0.46, 0.17, 0.14]
INK = [0.18, 0.14, 0.10]
PAPER = [0.90, 0.86, 0.76]
WINDOW = [0.98, 0.78, 0.42]
DIM = [0.02, 0.025, 0.035, 0.93]
CLEAR = [0, 0, 0, 0]

LANGUAGES = ["en", "de", "fr", "it", "es"]

# --- Strings --------------------------------------------------------------------------------------
STORY = {
    "en": "Hotel Kestrelmoor stands alone on the moor above the mining valley. Once it was the Kestrel Inn, "
          "later a grand hotel full of lights and music, with a telegraph at the reception desk.\n\n"
          "Its telegraphist was Edda Lorn, your great-grandaunt. One night in March 1921 she went down "
          "into the cellar and never came back.\n\n"
          "Today, a hundred years late, a telegram has found you. It bears her name and three short lines:\n\n"
          "“Check in. Find my notebook. Set the water running, and I can come home.”\n\n"
          "The hotel has been shut for decades. The storm has not let up since you arrived. "
          "The front door is not locked.",
    "de": "Das Hotel Kestrelmoor steht einsam im Moor über dem Bergbautal. Einst war es der Gasthof Kestrel, "
          "später ein Grandhotel voller Licht und Musik, mit einem Telegrafen am Empfang.\n\n"
          "Seine Telegrafistin war Edda Lorn, deine Urgroßtante. In einer Märznacht des Jahres 1921 stieg "
          "sie in den Keller hinab und kam nie zurück.\n\n"
          "Heute, hundert Jahre zu spät, hat dich ein Telegramm erreicht. Es trägt ihren Namen und drei kurze Zeilen:\n\n"
          "„Checke ein. Finde mein Notizbuch. Lass das Wasser fließen, dann kann ich nach Hause kommen.“\n\n"
          "Das Hotel ist seit Jahrzehnten geschlossen. Der Sturm hat nicht nachgelassen, seit du angekommen bist. "
          "Die Eingangstür ist nicht verschlossen.",
    "fr": "L’hôtel Kestrelmoor se dresse seul sur la lande, au-dessus de la vallée minière. Ce fut d’abord "
          "l’auberge Kestrel, puis un grand hôtel plein de lumière et de musique, avec un télégraphe à la réception.\n\n"
          "Sa télégraphiste s’appelait Edda Lorn, ton arrière-grand-tante. Une nuit de mars 1921, elle est "
          "descendue à la cave et n’est jamais revenue.\n\n"
          "Aujourd’hui, avec cent ans de retard, un télégramme t’est parvenu. Il porte son nom et trois courtes lignes :\n\n"
          "« Enregistre-toi. Trouve mon carnet. Fais couler l’eau, et je pourrai rentrer. »\n\n"
          "L’hôtel est fermé depuis des décennies. La tempête n’a pas cessé depuis ton arrivée. "
          "La porte d’entrée n’est pas verrouillée.",
    "it": "L’hotel Kestrelmoor sorge solitario nella brughiera, sopra la valle delle miniere. Un tempo era la "
          "locanda Kestrel, poi un grand hotel pieno di luci e di musica, con un telegrafo alla reception.\n\n"
          "La sua telegrafista era Edda Lorn, la tua bisprozia. Una notte di marzo del 1921 scese in cantina "
          "e non tornò mai più.\n\n"
          "Oggi, con cento anni di ritardo, un telegramma ti ha trovato. Porta il suo nome e tre brevi righe:\n\n"
          "«Fai il check-in. Trova il mio taccuino. Fai scorrere l’acqua, e potrò tornare a casa.»\n\n"
          "L’hotel è chiuso da decenni. La tempesta non si è mai calmata dal tuo arrivo. "
          "La porta d’ingresso non è chiusa a chiave.",
    "es": "El hotel Kestrelmoor se alza solitario en el páramo, sobre el valle minero. Primero fue la posada "
          "Kestrel; después, un gran hotel lleno de luces y música, con un telégrafo en la recepción.\n\n"
          "Su telegrafista era Edda Lorn, tu tía bisabuela. Una noche de marzo de 1921 bajó al sótano y "
          "nunca volvió.\n\n"
          "Hoy, con cien años de retraso, te ha llegado un telegrama. Lleva su nombre y tres líneas breves:\n\n"
          "«Regístrate. Encuentra mi cuaderno. Haz que corra el agua y podré volver a casa.»\n\n"
          "El hotel lleva décadas cerrado. La tormenta no ha parado desde tu llegada. "
          "La puerta principal no está cerrada con llave.",
}

STRINGS = {
    "MainMenu_CurrentProfile": ["Current profile", "Aktuelles Profil", "Profil actuel", "Profilo attuale", "Perfil actual"],
    "Profile_Switch": ["Switch profile", "Profil wechseln", "Changer de profil", "Cambia profilo", "Cambiar de perfil"],
    "Profile_Delete": ["Delete profile", "Profil löschen", "Supprimer le profil", "Elimina profilo", "Borrar perfil"],
    "Intro_Header": ["TELEGRAM", "TELEGRAMM", "TÉLÉGRAMME", "TELEGRAMMA", "TELEGRAMA"],
    "Intro_Story": [STORY[l] for l in LANGUAGES],
    "Intro_Continue": ["Check in", "Einchecken", "S’enregistrer", "Fai il check-in", "Registrarse"],
    "Credits_Subtitle": ["A game by the Vorn team", "Ein Spiel des Vorn-Teams", "Un jeu de l’équipe Vorn",
                         "Un gioco del team Vorn", "Un juego del equipo Vorn"],
    "Credits_Design": ["Game design", "Spieldesign", "Conception", "Game design", "Diseño"],
    "Credits_Programming": ["Programming", "Programmierung", "Programmation", "Programmazione", "Programación"],
    "Credits_Sound": ["Sound and music", "Ton und Musik", "Son et musique", "Suono e musica", "Sonido y música"],
    "Credits_Writing": ["Writing", "Texte", "Écriture", "Testi", "Guion"],
    "Credits_Testing": ["Testing", "Tests", "Tests", "Collaudo", "Pruebas"],
    "Credits_EveryGuest": ["Every guest who checked in early", "Alle Gäste, die früh eingecheckt haben",
                           "Tous les clients arrivés en avance", "Tutti gli ospiti arrivati in anticipo",
                           "Todos los huéspedes que llegaron antes de tiempo"],
    "Credits_Thanks": ["Thank you for checking in.", "Danke, dass du eingecheckt hast.",
                       "Merci d’avoir fait le check-in.", "Grazie per aver fatto il check-in.",
                       "Gracias por registrarte."],
}

DEPARTMENTS = [
    ("Design", "Credits_Design", ["Ilka Marsh", "Tobin Reyes"]),
    ("Programming", "Credits_Programming", ["Sanne Okafor", "Jurek Lindqvist", "Mara Testa"]),
    ("Writing", "Credits_Writing", ["Hedda Varga", "Luc Amberley"]),
    ("Sound", "Credits_Sound", ["Oren Blackwood", "Fenna Wilde"]),
    ("Testing", "Credits_Testing", ["Piet Novak", "Ana Ferreira", "Yusuf Demir", ("Credits_EveryGuest", True)]),
]


# --- Scene helpers --------------------------------------------------------------------------------
def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "Trovask.Engine.RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    return rect(size=(-2 * inset, -2 * inset), anchor=(0, 0), anchor_max=(1, 1))


def image(color, raycast=False):
    return {"type": "Trovask.Engine.Image", "fields": {"color": color, "raycastTarget": raycast}}


def text(content, size, color, align="MiddleCenter", wrap=False):
    return {"type": "Trovask.Engine.Text", "fields": {
        "text": content, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
        "raycastTarget": False}}


def localized(key):
    return {"type": "Trovask.MirelLocalization.LocalizedText", "fields": {"key": key}}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, key, size, color, pos=(0, 0), box=None, align="MiddleCenter", wrap=False):
    comps = [rect(pos, box) if box else stretch(), text("", size, color, align, wrap)]
    if key:
        comps.append(localized(key))
    return obj(name, comps)


def button(name, path, key, pos, size, style="secondary", extra=None, children=None, font=34):
    """A button: an image that takes the taps, tinted by state, with its label."""
    fill = {"primary": BRASS, "secondary": BUTTON, "danger": DANGER, "ink": INK}[style]
    ink = {"primary": INK, "secondary": CREAM, "danger": CREAM, "ink": PAPER}[style]
    comps = [rect(pos, size), image(fill, True),
             {"type": "Trovask.Engine.Button", "fields": {"targetGraphic": path + "#Trovask.Engine.Image"}}]
    comps += extra or []
    kids = []
    if style == "secondary":
        # A brass hairline along the top and bottom edges.
        kids.append(obj("EdgeTop", [rect((0, 0), (0, 2), (0, 1), (1, 1), (0.5, 1)), image(BRASS_DARK)]))
        kids.append(obj("EdgeBottom", [rect((0, 0), (0, 2), (0, 0), (1, 0), (0.5, 0)), image(BRASS_DARK)]))
    if key is not None:
        kids.append(label("Label", key, font, ink))
    kids += children or []
    return obj(name, comps, kids)


def panel(name, path, kind, fields, children, blocker=True, own_canvas=True, duration=0.35):
    comps = [stretch()]
    if own_canvas:
        comps.append({"type": "Trovask.Engine.Canvas"})
    comps += [
        {"type": "Trovask.Engine.CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}},
        {"type": "Trovask.Vorn.UI.FadeTransition", "fields": {"duration": duration, "canvasGroup": path}},
    ]
    f = {"transition": path + "#Trovask.Vorn.UI.FadeTransition"}
    if blocker:
        f["clickBlocker"] = "MenuCanvas/Blocker"
    f.update(fields)
    comps.append({"type": kind, "fields": f})
    return obj(name, comps, children)


def card(name, size, children, color=CARD, frame=BRASS_DARK, pos=(0, 0)):
    """A window: a thin brass frame around a dark card."""
    return obj(name, [rect(pos, size), image(frame, True)], [
        obj("Face", [stretch(2), image(color)], children)])


# --- The scene ------------------------------------------------------------------------------------
def mix(a, b, t):
    return [round(x + (y - x) * t, 4) for x, y in zip(a, b)]


def backdrop():
    rng = random.Random(1921)
    horizon = 154  # units above the bottom edge
    sky = [obj("Sky", [stretch(), image(NIGHT_TOP)])]
    # The sky lightens towards the horizon in thin steps.
    steps = 14
    for i in range(steps):
        height = round((720 - horizon) * 0.8 * (1 - i / steps))
        sky.append(obj("SkyBand%02d" % i, [rect((0, horizon), (0, height), (0, 0), (1, 0), (0.5, 0)),
                                           image(mix(NIGHT_TOP, NIGHT_LOW, (i + 1) / steps))]))
    stars = []
    for i in range(46):
        x = rng.uniform(-900, 900)
        y = rng.uniform(20, 350)
        size = rng.choice([2, 2, 3, 3, 4])
        stars.append(obj("Star%02d" % i, [rect((x, y), (size, size)), image([0.85, 0.87, 0.95, round(rng.uniform(0.15, 0.5), 2)])]))

    # The hotel on the horizon, kept near the right edge: wings, a tower, chimneys, lit windows.
    hx, base = 0, -206
    hotel = [
        obj("WingLeft", [rect((hx - 96, base + 40), (120, 80)), image(HOTEL)]),
        obj("WingRight", [rect((hx + 96, base + 40), (120, 80)), image(HOTEL)]),
        obj("Main", [rect((hx, base + 58), (104, 116)), image(HOTEL)]),
        obj("Roof", [rect((hx, base + 120), (80, 10)), image(HOTEL)]),
        obj("Tower", [rect((hx, base + 140), (40, 44)), image(HOTEL)]),
        obj("Spire", [rect((hx, base + 172), (4, 20)), image(HOTEL)]),
        obj("ChimneyA", [rect((hx - 130, base + 88), (10, 20)), image(HOTEL)]),
        obj("ChimneyB", [rect((hx + 124, base + 88), (10, 20)), image(HOTEL)]),
    ]
    lit = [(-124, 24, 0.7), (-100, 52, 0.3), (-68, 24, 0.45), (70, 24, 0.55), (122, 52, 0.75),
           (-20, 90, 0.5), (20, 56, 0.25), (0, 140, 0.9)]
    for i, (dx, dy, a) in enumerate(lit):
        hotel.append(obj("Window%d" % i, [rect((hx + dx, base + dy), (10, 14)), image(WINDOW + [a])]))

    return obj("Backdrop", [stretch()], [
        obj("SkyGradient", [stretch()], sky),
        obj("Stars", [stretch()], stars),
        obj("Hotel", [rect((-188, 0), (400, 400), (1, 0.5))], hotel),
        obj("Moor", [rect((0, 0), (0, horizon), (0, 0), (1, 0), (0.5, 0)), image(MOOR)]),
        obj("Ridge", [rect((0, horizon), (0, 2), (0, 0), (1, 0), (0.5, 1)), image(mix(MOOR, NIGHT_LOW, 0.6))]),
    ])


def telegraph_lamp(parent):
    """A signal lamp on a post at the left, blinking "check in" through the telegraph's Morse table
    (scripts/content/foyer1921_devices.py writes the table and the lamp's timing)."""
    p = parent + "/TelegraphLamp"
    light = p + "#Trovask.Vorn.TelegraphMainMenuLight"
    # Authored lit; each graphic dims to its dark alpha, the glow shrinks a little.
    lit = [("Glow/GlowOuter", 0.035, 0.0), ("Glow/GlowMiddle", 0.05, 0.0), ("Glow/GlowInner", 0.08, 0.0),
           ("Glass", 1.0, 0.1)]
    amber = [1.0, 0.62, 0.22]

    # Kept near the left edge, clear of the buttons on narrow (4:3) screens too.
    return obj("TelegraphLamp", [rect((172, -160), (200, 260), (0, 0.5)),
                                 {"type": "Trovask.Vorn.TelegraphMainMenuLight", "fields": {
                                     "settings": "TelegraphLightSettings", "graphics": [p + "/" + n for n, _, _ in lit],
                                     "offAlphas": [off for _, _, off in lit], "reflectionTransform": p + "/Glow",
                                     "minScaleX": 0.8, "minScaleY": 0.95, "fadeDuration": 0.1}},
                                 {"type": "Trovask.Vorn.TelegraphReceiverMainMenu", "fields": {
                                     "incommingMessage": "check in", "translationTable": "TelegraphTranslationTable",
                                     "telegraphLight": light}}], [
        obj("Post", [rect((0, -62), (10, 136)), image(HOTEL)]),
        obj("Foot", [rect((0, -128), (60, 8)), image(HOTEL)]),
        obj("Glow", [rect((0, 42), (132, 132))], [
            obj("GlowOuter", [rect((0, 0), (132, 132)), image(amber + [0.035])]),
            obj("GlowMiddle", [rect((0, 0), (104, 104)), image(amber + [0.05])]),
            obj("GlowInner", [rect((0, 0), (80, 80)), image(amber + [0.08])]),
        ]),
        obj("Frame", [rect((0, 42), (62, 62)), image(BRASS_DARK)]),
        obj("Housing", [rect((0, 42), (54, 54)), image([0.07, 0.065, 0.06])]),
        obj("Glass", [rect((0, 42), (36, 36)), image([1.0, 0.66, 0.26, 1.0])]),
        obj("Cap", [rect((0, 80), (76, 10)), image(BRASS_DARK)]),
        obj("Code", [rect((0, -156), (380, 32)), text("-.-. .... . -.-. -.-    .. -.", 24, BRASS_DARK)]),
    ])


def main_menu():
    p = "MenuCanvas/Panel_MainMenu"
    title = p + "/Title"
    profiles = p + "/Profiles"
    return panel("Panel_MainMenu", p, "Trovask.Vorn.MainMenuPanel", {"identifier": "MainMenu_UI"}, [
        obj("GameName", [rect((0, 296), (600, 36)), text("V O R N", 26, BRASS)]),
        obj("Title", [rect((0, 228), (1100, 100)), text("Hotel Kestrelmoor", 82, CREAM + [0.72]),
                      {"type": "Trovask.Engine.LegacyAnimation", "fields": {
                          "clip": "Glow", "playAutomatically": False, "wrapMode": "Loop",
                          "clips": [{"name": "Glow", "length": 4, "loop": True, "tracks": [{
                              "path": "", "component": "Trovask.Vorn.MainMenuGlowAnimation",
                              "property": "alphaValue",
                              "curve": [[0, 0.72, 0, 0], [2, 1, 0, 0], [4, 0.72, 0, 0]]}]}]}},
                      {"type": "Trovask.Vorn.MainMenuGlowAnimation", "fields": {
                          "text": title, "alphaValue": 0.72, "animationTarget": title, "delay": 1,
                          "clickBlocker": "MenuCanvas/Blocker"}}]),
        obj("Rule", [rect((0, 168), (320, 2)), image(BRASS + [0.8])]),
        obj("Years", [rect((0, 138), (600, 36)), text("1888  ·  1921  ·  2024", 24, MUTED)]),
        button("Start", p + "/Start", None, (0, 40), (460, 104), "primary", [
            {"type": "Trovask.Vorn.StartGameButton", "fields": {
                "loadRequest": "LoadRequest_Game", "mainUI": p, "mainUIFadeOutDuration": 2,
                "introPanel": "MenuCanvas/Panel_Intro", "introTimeline": "MenuCanvas/IntroTimeline",
                "introMusic": "Music_MenuIntro"}}], [
            obj("Label", [stretch(), text("", 40, INK),
                          {"type": "Trovask.Vorn.StartGameButtonText", "fields": {"text": p + "/Start/Label"}}])]),
        button("Profiles", profiles, None, (0, -84), (460, 104), "secondary", [
            {"type": "Trovask.Vorn.OpenPanelButton", "fields": {"panelIdentifier": "ProfileManagement"}}], [
            label("Label", "MainMenu_Profiles", 32, CREAM, (0, 18), (420, 44)),
            obj("ActiveProfile", [rect((0, -22), (420, 34)), text("", 24, BRASS),
                                  {"type": "Trovask.Vorn.ActiveProfileText",
                                   "fields": {"nameText": profiles + "/ActiveProfile"}}])]),
        button("Credits", p + "/Credits", "MainMenu_Credits", (0, -208), (460, 104), "secondary", [
            {"type": "Trovask.Vorn.OpenPanelButton", "fields": {"panelIdentifier": "Credits"}}]),
        telegraph_lamp(p),
        obj("Build", [rect((-24, 14), (240, 32), (1, 0), (1, 0), (1, 0)), text("v{0}", 24, MUTED + [0.6], "LowerRight"),
                      {"type": "Trovask.Build.BuildInfoDisplay", "fields": {"label": p + "/Build"}}]),
    ], blocker=False, duration=0.6)


def blocker():
    return obj("Blocker", [stretch(), {"type": "Trovask.Engine.CanvasGroup", "fields": {"alpha": 0, "blocksRaycasts": False}},
                           image(DIM, True),
                           {"type": "Trovask.Vorn.UI.FadeTransition", "fields": {"duration": 0.3, "canvasGroup": "MenuCanvas/Blocker"}},
                           {"type": "Trovask.Vorn.UI.SharedClickBlocker", "fields": {"canvasGroup": "MenuCanvas/Blocker"}}])


def profile_selection():
    p = "MenuCanvas/Panel_ProfileSelection"
    face = p + "/Card/Face"
    slots = []
    for i in range(3):
        slots.append(button("Slot%d" % i, face + "/Slot%d" % i, None, (0, 70 - 124 * i), (520, 104), "secondary",
                            children=[obj("Label", [stretch(), text("", 34, CREAM)])]))
    return panel("Panel_ProfileSelection", p, "Trovask.Vorn.ProfileSelectionScreen", {
        "defaultProfileNameKey": "Profile_DefaultName",
        "slotTexts": [face + "/Slot%d/Label" % i for i in range(3)],
        "slotButtons": [face + "/Slot%d" % i for i in range(3)],
        "closeButton": face + "/Close"}, [
        card("Card", (620, 540), [
            label("Title", "Profile_Title", 40, CREAM, (0, 206), (560, 60)),
            obj("Rule", [rect((0, 168), (240, 2)), image(BRASS + [0.8])]),
        ] + slots + [
            # Back to the profile hub without choosing; hidden while no profile exists to go back to.
            button("Close", face + "/Close", None, (246, 206), (96, 96), "secondary",
                   children=[obj("Label", [stretch(), text("\u2715", 36, CREAM)])]),
        ])])


def profile_management():
    p = "MenuCanvas/Panel_ProfileManagement"
    face = p + "/Card/Face"
    return panel("Panel_ProfileManagement", p, "Trovask.Vorn.ProfileManagementScreen", {
        "identifier": "ProfileManagement",
        "switchButton": face + "/Switch", "deleteButton": face + "/Delete",
        "selectionScreen": "MenuCanvas/Panel_ProfileSelection",
        "confirmDeletePanel": "MenuCanvas/Panel_ConfirmDelete"}, [
        card("Card", (620, 580), [
            label("Title", "MainMenu_Profiles", 40, CREAM, (0, 222), (560, 60)),
            obj("Rule", [rect((0, 186), (240, 2)), image(BRASS + [0.8])]),
            label("Caption", "MainMenu_CurrentProfile", 24, MUTED, (0, 154), (560, 34)),
            obj("Name", [rect((0, 116), (560, 48)), text("", 36, BRASS),
                         {"type": "Trovask.Vorn.ActiveProfileText", "fields": {"nameText": face + "/Name"}}]),
            button("Switch", face + "/Switch", "Profile_Switch", (0, 16), (520, 96)),
            button("Delete", face + "/Delete", "Profile_Delete", (0, -96), (520, 96), "danger"),
            button("Back", face + "/Back", "Button_Back", (0, -208), (520, 96), "secondary",
                   [{"type": "Trovask.Vorn.UI.ClosePanelButton", "fields": {"panel": p}}]),
    ])])


def confirm_delete():
    p = "MenuCanvas/Panel_ConfirmDelete"
    face = p + "/Card/Face"
    return panel("Panel_ConfirmDelete", p, "Trovask.Vorn.UI.ConfirmDeletePanel", {
        "questionText": face + "/Question", "acceptButton": face + "/Yes", "cancelButton": face + "/No"}, [
        card("Card", (720, 400), [
            obj("Question", [rect((0, 62), (620, 180)), text("", 32, CREAM, "MiddleCenter", True)]),
            button("Yes", face + "/Yes", "Button_Yes", (-150, -112), (270, 96), "danger"),
            button("No", face + "/No", "Button_No", (150, -112), (270, 96)),
        ])])


def credits():
    p = "MenuCanvas/Panel_Credits"
    face = p + "/Card/Face"
    view = face + "/List"
    content = view + "/Content"
    template = content + "/DepartmentTemplate"
    group = {"type": "Trovask.Engine.VerticalLayoutGroup", "fields": {
        "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": True,
        "childForceExpandHeight": False, "childAlignment": "UpperCenter"}}

    def group_with(spacing, padding=None):
        g = json.loads(json.dumps(group))
        g["fields"]["spacing"] = spacing
        if padding:
            g["fields"]["padding"] = padding
        return g

    return panel("Panel_Credits", p, "Trovask.Vorn.CreditsPanel", {
        "identifier": "Credits",
        "autoScroller": view,
        "departmentDisplayTemplate": template,
        "closingDisplayTemplate": p + "/ClosingTemplate",
        "departments": ["Department_" + d[0] for d in DEPARTMENTS]}, [
        card("Card", (940, 680), [
            label("Title", "MainMenu_Credits", 40, CREAM, (0, 292), (560, 56)),
            label("Subtitle", "Credits_Subtitle", 24, MUTED, (0, 252), (700, 32)),
            button("Close", face + "/Close", "Button_Close", (356, 282), (184, 96), "secondary",
                   [{"type": "Trovask.Vorn.ReturnToMenuButton"}], font=30),
            obj("Rule", [rect((0, 220), (840, 2)), image(BRASS_DARK)]),
            obj("List", [rect((0, -58), (860, 540)), image(CLEAR, True), {"type": "Trovask.Engine.RectMask2D"},
                         {"type": "Trovask.Engine.ScrollRect", "fields": {
                             "content": content, "viewport": view, "horizontal": False, "vertical": True,
                             "movementType": "Clamped", "inertia": True}},
                         {"type": "Trovask.Vorn.UI.AutoScroller", "fields": {
                             "target": view, "scrollSpeed": 2, "delayAfterScrollEnd": 3}}], [
                obj("Content", [rect((0, 0), (0, 600), (0, 1), (1, 1), (0.5, 1)),
                                group_with(64, {"left": 40, "right": 40, "top": 36, "bottom": 220}),
                                {"type": "Trovask.Vorn.UI.ScrollContentFitter"}], [
                    obj("DepartmentTemplate", [rect(size=(800, 100)), group_with(8),
                                               {"type": "Trovask.Vorn.DepartmentDisplay", "fields": {
                                                   "iconDisplay": template + "/Icon",
                                                   "departmentNameLabel": template + "/Name",
                                                   "contributorNameTemplate": template + "/Contributor"}}], [
                        obj("Icon", [rect(size=(64, 64)), image([1, 1, 1, 1])]),
                        obj("Name", [rect(size=(800, 36)), text("", 26, BRASS, "MiddleCenter", True)]),
                        obj("Contributor", [rect(size=(800, 44)), text("", 36, CREAM, "MiddleCenter", True)], active=False),
                    ], active=False),
                ]),
            ]),
        ]),
        obj("ClosingTemplate", [rect(size=(800, 120)), group_with(12)], [
            obj("Rule", [rect(size=(800, 2)), image(BRASS_DARK),
                         {"type": "Trovask.Engine.LayoutElement", "fields": {"preferredHeight": 2}}]),
            obj("Thanks", [rect(size=(800, 60)), text("", 38, CREAM, "MiddleCenter", True), localized("Credits_Thanks")]),
            obj("Place", [rect(size=(800, 36)), text("Hotel Kestrelmoor", 26, BRASS)]),
        ], active=False),
    ])


def intro():
    p = "MenuCanvas/Panel_Intro"
    face = p + "/Paper/Face"
    view = face + "/Text"
    content = view + "/Content"
    return panel("Panel_Intro", p, "Trovask.Vorn.IntroPanel", {
        "identifier": "Intro", "scrollRect": view, "autoScroll": view}, [
        obj("Dim", [stretch(), image([0.0, 0.0, 0.0, 0.55], True)]),
        card("Paper", (860, 640), [
            label("Header", "Intro_Header", 30, INK, (0, 270), (700, 44)),
            obj("Rule", [rect((0, 240), (760, 2)), image(INK + [0.45])]),
            obj("Text", [rect((0, 26), (760, 384)), image(CLEAR, True), {"type": "Trovask.Engine.RectMask2D"},
                         {"type": "Trovask.Engine.ScrollRect", "fields": {
                             "content": content, "viewport": view, "horizontal": False, "vertical": True,
                             "movementType": "Clamped"}},
                         {"type": "Trovask.Engine.Button", "fields": {"targetGraphic": view + "#Trovask.Engine.Image"}},
                         {"type": "Trovask.Vorn.UI.AutoScroll", "fields": {
                             "scrollRect": view, "scrollButton": view, "scrollSettings": "AutoScrollSettings_Intro"}}], [
                obj("Content", [rect((0, 0), (0, 400), (0, 1), (1, 1), (0.5, 1)),
                                {"type": "Trovask.Engine.VerticalLayoutGroup", "fields": {
                                    "padding": {"left": 8, "right": 8, "top": 8, "bottom": 24},
                                    "childControlWidth": True, "childControlHeight": True,
                                    "childForceExpandWidth": True, "childForceExpandHeight": False}},
                                {"type": "Trovask.Vorn.UI.ScrollContentFitter"}], [
                    obj("Story", [rect(size=(740, 400)), text("", 30, INK, "UpperLeft", True), localized("Intro_Story")]),
                ]),
            ]),
            # More below the cut: the last lines fade into the paper over an arrow, until the end.
            obj("MoreBelow", [rect((0, -130), (760, 72)), {"type": "Trovask.Engine.CanvasGroup", "fields": {
                "alpha": 0, "interactable": False, "blocksRaycasts": False}},
                {"type": "Trovask.Vorn.UI.MoreBelowCue", "fields": {
                    "scrollRect": view, "canvasGroup": face + "/MoreBelow#Trovask.Engine.CanvasGroup"}}],
                [obj("Fade%d" % i, [rect((0, 0), (0, 72 - i * 18), (0, 0), (1, 0), (0.5, 0)), image(PAPER + [0.45])])
                 for i in range(4)] +
                [obj("Arrow", [rect((0, 0), (60, 40), (0.5, 0), None, (0.5, 0)), text("\u25BC", 30, INK + [0.8])])]),
            button("CheckIn", face + "/CheckIn", "Intro_Continue", (0, -248), (360, 96), "ink",
                   [{"type": "Trovask.Vorn.UI.ClosePanelButton", "fields": {"panel": p}}], font=34),
        ], color=PAPER + [1.0], frame=BRASS_DARK),
    ], blocker=False, duration=0.8)


def intro_timeline():
    return obj("IntroTimeline", [stretch(), {"type": "Trovask.Engine.TimelinePlayer", "fields": {
        "timeline": "Timeline_Intro", "wrapMode": "None"}}, {"type": "Trovask.Vorn.PrewarmTimeline"}], [
        obj("Caption", [rect((0, 20), (1000, 80)), text("Hotel Kestrelmoor  ·  2024", 48, CREAM + [0.0]),
                        {"type": "Trovask.Vorn.UI.GraphicFadeIn", "fields": {"delay": 0, "fadeTime": 1.2}}], active=False),
    ])


def scene():
    s = {"name": "MainMenu", "objects": [
        obj("MainMenu", [
            {"type": "Trovask.Audio.LoadVolumeSettings", "fields": {"volumeSettings": "VolumeSettings"}},
            {"type": "Trovask.Vorn.UI.AndroidBackButton"},
            {"type": "Trovask.Audio.MusicTrigger", "fields": {"audioClipReference": "Music_Menu"}},
            {"type": "Trovask.Vorn.MainMenuManager", "fields": {
                "profileSelectScreen": "MenuCanvas/Panel_ProfileSelection",
                "mainMenu": "MenuCanvas/Panel_MainMenu"}}]),
        obj("MenuCanvas", [
            {"type": "Trovask.Engine.RectTransform"},
            {"type": "Trovask.Engine.Canvas"},
            {"type": "Trovask.Engine.CanvasScaler", "fields": {
                "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}}], [
            backdrop(),
            main_menu(),
            blocker(),
            profile_selection(),
            profile_management(),
            confirm_delete(),
            credits(),
            intro(),
            intro_timeline(),
        ]),
    ]}
    return s


# --- Data -----------------------------------------------------------------------------------------
def data_assets():
    assets = {}
    for name, key, people in DEPARTMENTS:
        contributors = []
        for person in people:
            if isinstance(person, tuple):
                contributors.append({"Name": person[0], "IsLocalized": True})
            else:
                contributors.append({"Name": person, "IsLocalized": False})
        assets["Department_" + name] = {"type": "Trovask.Vorn.Department", "fields": {
            "Icon": "", "DepartmentNameKey": key, "Contributors2": contributors}}
    # Longer translations scroll a little slower, so every language reads at about the same pace.
    speeds = {"en": 0.015, "de": 0.013, "fr": 0.013, "it": 0.014, "es": 0.014}
    assets["AutoScrollSettings_Intro"] = {"type": "Trovask.Vorn.UI.AutoScrollSettings", "fields": {
        "settingsPerLanguage": [{"LanguageCode": l, "Delay": 13.5, "Speed": speeds[l]} for l in LANGUAGES]}}
    assets["Timeline_Intro"] = {"type": "Trovask.Engine.TimelineAsset", "fields": {
        "duration": 3.5,
        "tracks": [{"path": "Caption", "component": "SceneObject", "property": "active",
                    "curve": [[0, 0], [0.2, 0], [0.25, 1], [3.5, 1]]}]}}
    return assets


def string_tables():
    tables = {}
    for i, language in enumerate(LANGUAGES):
        keys = list(STRINGS.keys())
        tables[language] = {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}}
    return tables


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def scene_text(value):
    """One object per line group, one component per line: readable in a diff, short on disk."""
    out = []

    def emit(o, depth, last):
        pad = "  " * depth
        head = {k: v for k, v in o.items() if k not in ("components", "children")}
        out.append(pad + compact(head)[:-1] + ", \"components\": [")
        comps = o.get("components", [])
        for i, c in enumerate(comps):
            out.append(pad + "    " + compact(c) + ("," if i + 1 < len(comps) else ""))
        kids = o.get("children", [])
        if kids:
            out.append(pad + "  ], \"children\": [")
            for i, k in enumerate(kids):
                emit(k, depth + 2, i + 1 == len(kids))
        out.append(pad + "  ]}" + ("" if last else ","))

    out.append('{"name": %s, "objects": [' % compact(value["name"]))
    for i, o in enumerate(value["objects"]):
        emit(o, 1, i + 1 == len(value["objects"]))
    out.append("]}")
    return "\n".join(out) + "\n"


def write(path, value, indent=1):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        if path.startswith("scenes/"):
            f.write(scene_text(value))
        else:
            json.dump(value, f, ensure_ascii=False, indent=indent)
            f.write("\n")


def main():
    write("scenes/MainMenu.json", scene())
    for language, table in string_tables().items():
        write("strings/menu/%s.json" % language, table, indent=2)
    for key, asset in data_assets().items():
        write("data/menu/%s.json" % key, asset, indent=1)


if __name__ == "__main__":
    main()
