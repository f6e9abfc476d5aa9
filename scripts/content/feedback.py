"""The UI scene's reporting services: the analytics reporter (watching the puzzle manager), the
store review manager with its app-start trigger, the four-finger feedback gesture and the feedback
form it opens, with the form's texts.

Imported by ui_scene.py, which places these objects at the root of the UI scene and adds the texts
to the interface's string tables. The form is laid out for the same 1280 x 720 reference as the
main canvas (1 dp = 2 units on a 640 x 360 phone), so its controls are at least 96 units.
"""

CREAM = "#F2E8D5"
MUTED = "#BFB2A0"
BUTTON = [0.24, 0.19, 0.15, 0.95]

FORM = "Reporting/FeedbackForm"
WINDOW = FORM + "/Window"
FORM_REF = FORM + "#Trovask.Vorn.FeedbackFormPanel"
# Above the rooms' own canvases (their close-up fade is at 40), below the loading screen's fade.
FORM_SORTING_ORDER = 60


def comp(type_name, fields=None):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def obj(name, components, children=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    return o


def rect(anchor, pivot, pos, size, anchor_max=None):
    return comp("Trovask.Engine.RectTransform", {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)})


def stretch(inset=0):
    return rect((0, 0), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset), (1, 1))


def image(color, raycast=False):
    return comp("Trovask.Engine.Image", {"color": color, "raycastTarget": raycast})


def text(value, size, align="MiddleCenter", color=CREAM):
    return comp("Trovask.Engine.Text", {"text": value, "fontSize": size, "alignment": align, "wrap": True,
                                        "color": color, "raycastTarget": False})


def label(name, key, size, rect_component, align="MiddleCenter", color=CREAM):
    return obj(name, [rect_component, text("", size, align, color),
                      comp("Trovask.MirelLocalization.LocalizedText", {"key": key})])


def feedback_form():
    """The form's window: the message (a tap on it takes up the writing again), what the report
    carries besides, the confirmation line, the submit button and the close button. The message
    starts below the close button in the top-right corner, so the two never share a finger."""
    return obj("FeedbackForm", [
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", {"sortingOrder": FORM_SORTING_ORDER}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        comp("Trovask.Vorn.UI.Raycaster"),
        # The player's larger text grows the form's texts too; its boxes leave room for that.
        comp("Trovask.Vorn.UI.TextSize"),
        comp("Trovask.Engine.CanvasGroup"),
        comp("Trovask.Vorn.UI.FadeTransition", {"duration": 0.3, "canvasGroup": FORM}),
        comp("Trovask.Vorn.FeedbackFormPanel", {
            "identifier": "FeedbackForm", "canvas": FORM, "transition": FORM + "#Trovask.Vorn.UI.FadeTransition",
            "panelState": "Closed", "raycaster": FORM + "#Trovask.Vorn.UI.Raycaster",
            "messageText": WINDOW + "/Message/Text#Trovask.Engine.Text",
            "messageButton": WINDOW + "/Message#Trovask.Engine.Button",
            "submitButton": WINDOW + "/Submit#Trovask.Engine.Button",
            "statusText": WINDOW + "/Status#Trovask.Engine.Text",
            "messageColor": CREAM, "placeholderColor": MUTED, "placeholderKey": "FeedbackForm_Placeholder"}),
    ], [
        # The game behind stays visible but takes no taps; a stray one does not lose the message.
        obj("Background", [stretch(), image([0, 0, 0, 0.6], raycast=True)]),
        obj("Window", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (820, 640)), image([0.16, 0.13, 0.11, 1], raycast=True)], [
            label("Title", "FeedbackForm_Title", 34, rect((0.5, 1), (0.5, 1), (0, -20), (580, 64))),
            obj("Message", [rect((0.5, 1), (0.5, 1), (0, -120), (740, 160)), image([0.1, 0.08, 0.07, 1], raycast=True),
                            comp("Trovask.Engine.Button")], [
                obj("Text", [stretch(16), text("", 24, "UpperLeft")]),
            ]),
            label("Attached", "FeedbackForm_Attached", 20, rect((0.5, 1), (0.5, 1), (0, -292), (740, 110)), "UpperLeft", MUTED),
            obj("Status", [rect((0.5, 0), (0.5, 0), (0, 128), (740, 100)), text("", 20)]),
            obj("Submit", [rect((0.5, 0), (0.5, 0), (0, 24), (480, 96)), image(BUTTON, raycast=True),
                           comp("Trovask.Engine.Button")], [
                label("Label", "FeedbackForm_Submit", 28, stretch()),
            ]),
            obj("CloseButton", [rect((1, 1), (1, 1), (-12, -12), (96, 96)), image([0.3, 0.26, 0.22, 1], raycast=True),
                                comp("Trovask.Engine.Button"), comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": FORM_REF})], [
                obj("Label", [stretch(), text("\u2715", 36)]),
            ]),
        ]),
        # Where the player is and the save file, added to the report on submit.
        obj("Collector", [comp("Trovask.Vorn.FeedbackFormVornCollector", {
            "SectionTitle": "Game", "SortOrder": 0, "form": FORM_REF})]),
    ])


def reporting_objects():
    return [{
        "name": "Reporting",
        "components": [
            comp("Trovask.Vorn.AnalyticsManager", {"puzzleManager": "PuzzleManager#Trovask.Vorn.PuzzleManager"}),
            comp("Trovask.Vorn.InAppRatingManager"),
            comp("Trovask.Vorn.InAppRatingRequestAppStart", {"appStartCount": 3, "saveID": "AppStartCount"}),
            comp("Trovask.Vorn.FeedbackFormTrigger"),
        ],
        "children": [feedback_form()],
    }]


# The form's texts, for the interface's string tables. {0} is the bundle's path (saved) or its
# file name (downloaded by the browser).
FEEDBACK_STRINGS = {
    "FeedbackForm_Title": {
        "en": "Your feedback", "de": "Deine Rückmeldung", "fr": "Ton avis", "it": "Il tuo parere", "es": "Tu opinión",
    },
    "FeedbackForm_Placeholder": {
        "en": "Write here what happened, what puzzled you or what you enjoyed.",
        "de": "Schreib hier, was passiert ist, was dich verwirrt hat oder was dir gefallen hat.",
        "fr": "Écris ici ce qui s'est passé, ce qui t'a intrigué ou ce qui t'a plu.",
        "it": "Scrivi qui cosa è successo, cosa ti ha confuso o cosa ti è piaciuto.",
        "es": "Escribe aquí qué ha pasado, qué te ha desconcertado o qué te ha gustado.",
    },
    "FeedbackForm_Attached": {
        "en": "The report also holds where you are in the game and your saved progress. Nothing is sent anywhere: "
              "the report is kept as a file on this device.",
        "de": "Der Bericht enthält auch, wo du im Spiel bist, und deinen gespeicherten Fortschritt. Nichts wird "
              "verschickt: Der Bericht bleibt als Datei auf diesem Gerät.",
        "fr": "Le rapport contient aussi l'endroit où tu es dans le jeu et ta progression enregistrée. Rien n'est "
              "envoyé : le rapport reste un fichier sur cet appareil.",
        "it": "Il rapporto contiene anche il punto del gioco in cui ti trovi e i tuoi progressi salvati. Non viene "
              "inviato nulla: il rapporto resta un file su questo dispositivo.",
        "es": "El informe incluye también dónde estás en el juego y tu progreso guardado. No se envía nada: "
              "el informe se queda como archivo en este dispositivo.",
    },
    "FeedbackForm_Submit": {
        "en": "Save report", "de": "Bericht speichern", "fr": "Enregistrer le rapport", "it": "Salva il rapporto",
        "es": "Guardar informe",
    },
    "FeedbackForm_SavedTo": {
        "en": "Thank you! Your report was saved to {0}",
        "de": "Danke! Dein Bericht wurde gespeichert unter {0}",
        "fr": "Merci ! Ton rapport a été enregistré ici : {0}",
        "it": "Grazie! Il tuo rapporto è stato salvato in {0}",
        "es": "¡Gracias! Tu informe se ha guardado en {0}",
    },
    "FeedbackForm_Downloaded": {
        "en": "Thank you! Your browser is downloading your report as {0}.",
        "de": "Danke! Dein Browser lädt deinen Bericht als {0} herunter.",
        "fr": "Merci ! Ton navigateur télécharge ton rapport sous le nom {0}.",
        "it": "Grazie! Il browser sta scaricando il tuo rapporto come {0}.",
        "es": "¡Gracias! Tu navegador está descargando tu informe como {0}.",
    },
    "FeedbackForm_Saved": {
        "en": "Thank you! Your report was saved.", "de": "Danke! Dein Bericht wurde gespeichert.",
        "fr": "Merci ! Ton rapport a été enregistré.", "it": "Grazie! Il tuo rapporto è stato salvato.",
        "es": "¡Gracias! Tu informe se ha guardado.",
    },
    "FeedbackForm_Failed": {
        "en": "Your report could not be saved. Please try again.",
        "de": "Dein Bericht konnte nicht gespeichert werden. Versuch es bitte noch einmal.",
        "fr": "Ton rapport n'a pas pu être enregistré. Réessaie, s'il te plaît.",
        "it": "Non è stato possibile salvare il tuo rapporto. Riprova.",
        "es": "No se ha podido guardar tu informe. Inténtalo de nuevo.",
    },
}
