#!/usr/bin/env python3
"""Writes the in-game interface content: the "UI" scene, the hint content templates, the puzzle and
rating data, the interface's string tables and the catalogue part content/catalog/ui.json; and the
test room "Room_Test" with its item, texts and catalogue part content/test/catalog.json. The
catalogue never names that part: tests add it (Assets::SetContentRoot's extra parts), the lint
checks it, and the web package and the shipped content leave content/test/ out.

    python3 scripts/content/ui_scene.py          # from the repository root

The JSON it writes is what the game loads; edit this script, not the JSON. The layout is authored
for the 1280 x 720 reference of the main canvas (1 dp on a 640 x 360 phone = 2 canvas units), so
every tap target below is at least 96 units on its shorter side.
"""
import json
import os

from feedback import FEEDBACK_STRINGS, reporting_objects

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

LANGUAGES = ["en", "de", "fr", "it", "es"]

# --- Colours ---------------------------------------------------------------------------------

CREAM = "#F2E8D5"
MUTED = "#BFB2A0"
BRASS = [0.85, 0.66, 0.35, 1]
PANEL = [0.13, 0.105, 0.09, 0.94]
PANEL_SOFT = [0.13, 0.105, 0.09, 0.82]
BUTTON = [0.24, 0.19, 0.15, 0.95]
SLOT = [0.2, 0.16, 0.13, 1]
TOOL_ON = [1.0, 0.62, 0.25, 0.9]
CLEAR = [0, 0, 0, 0]

# The render layer of item models: item cameras draw only it, room cameras leave it out.
ITEM_LAYER = 8
ITEM_LAYER_MASK = 1 << ITEM_LAYER

# --- Scene helpers ---------------------------------------------------------------------------


def comp(type_name, fields=None, enabled=True):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=None, children=None, active=True, tag=None, position=None, rotation=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_max if anchor_max is not None else anchor_min
    return comp("Trovask.Engine.RectTransform", {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)})


def stretch(inset=0, top=None, bottom=None, left=None, right=None):
    """A rect filling its parent, less the given margins."""
    t = inset if top is None else top
    b = inset if bottom is None else bottom
    l = inset if left is None else left
    r = inset if right is None else right
    return rect((0, 0), (1, 1), (0.5, 0.5), ((l - r) / 2, (b - t) / 2), (-(l + r), -(t + b)))


def corner(anchor, pos, size):
    """A rect anchored and pivoted at one point of its parent ((1, 0) = bottom right)."""
    return rect(anchor, anchor, anchor, pos, size)


def image(color, raycast=False, enabled=True, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    fields.update(extra)
    return comp("Trovask.Engine.Image", fields, enabled)


def text(value, size, align="MiddleCenter", color=CREAM, wrap=True):
    return comp("Trovask.Engine.Text", {"text": value, "fontSize": size, "alignment": align, "wrap": wrap,
                                        "color": color, "raycastTarget": False})


def localized(key=None):
    return comp("Trovask.MirelLocalization.LocalizedText", {"key": key} if key else None)


def label(name, key_or_text, size, rect_component=None, align="MiddleCenter", color=CREAM, literal=False, wrap=True):
    components = [rect_component or stretch(), text("" if not literal else key_or_text, size, align, color, wrap)]
    if not literal:
        components.append(localized(key_or_text))
    return obj(name, components)


def canvas():
    return comp("Trovask.Engine.Canvas")


def handed():
    """Moves its control to the other side of the screen for a left-handed player (the layout is
    authored for the right hand)."""
    return comp("Trovask.Vorn.UI.HandedLayout")


def group(alpha=None):
    return comp("Trovask.Engine.CanvasGroup", {"alpha": alpha} if alpha is not None else None)


def fade(duration, group_path=None):
    fields = {"duration": duration}
    if group_path:
        fields["canvasGroup"] = group_path
    return comp("Trovask.Vorn.UI.FadeTransition", fields)


def safe_area(children):
    return obj("SafeArea", [stretch(), comp("Trovask.Vorn.UI.SafeArea")], children)


def click_blocker(path, alpha):
    """A full-screen dimmer behind a modal panel; a tap on it closes the panel."""
    return obj("Blocker", [
        stretch(), group(), fade(0.3), comp("Trovask.Vorn.TapDetector"),
        image([0, 0, 0, alpha], raycast=True),
        comp("Trovask.Vorn.UI.ClickBlocker", {"canvasGroup": path, "transition": path + "#Trovask.Vorn.UI.FadeTransition",
                                               "tapDetector": path + "#Trovask.Vorn.TapDetector"})])


# The lit colour of an attention glow: a warm light over the control, its glyph still readable.
GLOW = [1.0, 0.84, 0.5, 0.5]


def attention(identifier, path):
    """An interface attention effect, found by tutorials through its identifier. Its picture is the
    glow image at path + "/Glow" (see glow()); it is clear until the effect plays."""
    return comp("Trovask.Vorn.AttentionEffectUI", {"crossSceneIdentifier": identifier, "fadeDuration": 0.4,
                                                   "uiParticleSystem": path + "/Glow#Trovask.Engine.Image"})


def glow(rect_component=None, name="Glow"):
    """The picture of an attention effect: drawn over its control's background, under its glyph,
    so it goes first among the control's children. It never takes a tap."""
    return obj(name, [rect_component or stretch(), image(GLOW)])


def lasting(path, key, panel_id):
    """Keeps the attention effect at path glowing (also after a restart) until the panel opens."""
    return comp("Trovask.Vorn.AttentionEffectSaveStatePanel", {
        "saveKey": key, "attentionEffect": path + "#Trovask.Vorn.AttentionEffectUI", "panelID": panel_id})


def picture(name, sprite, inset=14):
    """A button's picture: one of the interface icons drawn by scripts/content/icons.py."""
    return obj(name, [stretch(inset), image([1, 1, 1, 1], sprite=sprite, preserveAspect=True)])


def button_face(name, rect_component, glyph, glyph_size=44, extra=None, color=BUTTON, children=None, glowing=False, icon=None):
    components = [rect_component, image(color, raycast=True), comp("Trovask.Engine.Button")]
    components += extra or []
    kids = [glow()] if glowing else []
    kids += [label("Label", glyph, glyph_size, literal=True)] if glyph else []
    kids += [picture(icon[0], icon[1])] if icon else []
    kids += children or []
    return obj(name, components, kids)


# --- MainUI: the always-present parts --------------------------------------------------------

INVENTORY_PANEL = "MainUI/InventoryPanel"
INVENTORY_PANEL_REF = INVENTORY_PANEL + "#Trovask.Vorn.UI.InventoryPanel"
WORKBENCH = INVENTORY_PANEL + "/Workbench"
WORKBENCH_REF = WORKBENCH + "#Trovask.Vorn.Workbench"
PANEL_SAFE = INVENTORY_PANEL + "/SafeArea"


def inventory_hud():
    # The bag in the bottom-right corner opens the inventory. Its attention effect ("InventoryButton")
    # is one the main tutorial plays at its end; from then it glows until the inventory opens. The
    # badge in its corner pulses while any item in it is new.
    bag = "MainUI/Inventory/Bag"
    return obj("Inventory", [stretch(), comp("Trovask.Vorn.UI.SafeArea"), group()], [
        obj("Bag", [
            corner((1, 0), (-20, 20), (112, 112)), handed(), image(BUTTON, raycast=True), comp("Trovask.Engine.Button"),
            comp("Trovask.Vorn.UI.MenuBarButtonCallback", {"button": bag, "openPanel": "InventoryPanel"}),
            comp("Trovask.Vorn.InventoryArrowNotificationHighlight", {
                "panel": INVENTORY_PANEL_REF, "display": {"simpleEnableImage": bag + "/NewBadge#Trovask.Engine.Image"}}),
            attention("InventoryButton", bag),
            lasting(bag, "AttentionEffect_InventoryButton", "InventoryPanel"),
        ], [
            glow(),
            obj("Handle", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -14), (48, 16)), image([0.42, 0.28, 0.16, 1])]),
            obj("Body", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (84, 62)), image([0.55, 0.36, 0.2, 1])]),
            obj("Flap", [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (84, 26)), image([0.42, 0.28, 0.16, 1])]),
            obj("Buckle", [rect((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 50), (18, 18)), image(BRASS)]),
            obj("NewBadge", [corner((1, 1), (-6, -6), (26, 26)), image([0.95, 0.78, 0.4, 1], enabled=False)]),
        ]),
    ])


def back_navigation():
    back = "MainUI/BackNavigation/BackButton"
    return obj("BackNavigation", [
        stretch(), comp("Trovask.Vorn.UI.SafeArea"), group(),
        comp("Trovask.Vorn.BackNavigation", {"button": back, "panel": back + "#Trovask.Vorn.UI.Panel",
                                             "closeWhenOpen": INVENTORY_PANEL_REF}),
    ], [
        obj("BackButton", [
            corner((0, 0), (20, 20), (104, 104)), handed(), canvas(), group(), fade(0.25),
            comp("Trovask.Vorn.UI.Panel", {"identifier": "BackArrow", "canvas": back,
                                           "transition": back + "#Trovask.Vorn.UI.FadeTransition",
                                           "panelState": "Closed", "blockInputDuringTransition": False}),
            image(BUTTON, raycast=True), comp("Trovask.Engine.Button"), attention("BackArrow", back),
        ], [glow(), label("Label", "<", 48, literal=True)]),
    ])


def menu_bar():
    bar = "MainUI/MenuBar"
    buttons = bar + "/Buttons"

    def bar_button(name, icon, x, extra, glowing=False):
        # The bar fades each button's own image in and out; it starts transparent.
        return button_face(name, rect((0.5, 0.5), None, (0.5, 0.5), (x, 0), (100, 100)), None, 40,
                           [comp("Trovask.Vorn.UI.MenuBarButtonCallback", dict({"button": buttons + "/" + name}, **extra))],
                           color=[0.24, 0.19, 0.15, 0], glowing=glowing, icon=icon)

    # The hint button's callback only folds the bar; its trigger opens the menu with the current
    # puzzle's hints on the same click.
    hint_path = buttons + "/HintButton"
    # The tutorial's words name the pictures: the light bulb gives hints.
    hint = bar_button("HintButton", ("LightBulb", "UiIcon_LightBulb"), -110, {}, glowing=True)
    hint["components"] += [comp("Trovask.Vorn.UI.HintButtonTrigger", {"hintMenuID": "HintMenu", "button": hint_path}),
                           attention("HintButton", hint_path)]
    return obj("MenuBar", [
        stretch(), comp("Trovask.Vorn.UI.SafeArea"), canvas(), group(),
        comp("Trovask.Vorn.UI.MenuBarTransition", {
            "duration": 0.8, "openButton": bar + "/OpenButton", "buttonsContainer": buttons,
            "buttons": [buttons + "/HintButton", buttons + "/NotebookButton", buttons + "/SettingsButton"],
            "buttonFadeDuration": 0.4, "staggering": 0.15, "leftPadding": 10, "rightPadding": 10,
            "buttonParentClosedWidth": 104, "mask": buttons + "#Trovask.Engine.RectMask2D"}),
        comp("Trovask.Vorn.UI.MenuBarPanel", {
            "identifier": "MenuBar", "canvas": bar, "transition": bar + "#Trovask.Vorn.UI.MenuBarTransition",
            "panelState": "Closed", "interactableWhenClosed": True, "blockInputDuringTransition": True,
            "openButton": bar + "/OpenButton",
            "buttonsExceptHint": [buttons + "/NotebookButton", buttons + "/SettingsButton"],
            "hintButton": buttons + "/HintButton"}),
    ], [
        # Its attention effect glows from the end of the main tutorial until the bar first opens.
        button_face("OpenButton", corner((1, 1), (-20, -20), (104, 104)), None, 48, [
            handed(), attention("MenuBarButton", bar + "/OpenButton"),
            lasting(bar + "/OpenButton", "AttentionEffect_MenuBarButton", "MenuBar")], glowing=True,
            icon=("ThreeBars", "UiIcon_ThreeBars")),
        obj("Buttons", [
            corner((1, 1), (-20, -20), (104, 104)), handed(), image(PANEL_SOFT),
            comp("Trovask.Engine.RectMask2D", enabled=False),
        ], [
            hint,
            bar_button("NotebookButton", ("Notebook", "UiIcon_Notebook"), 0, {"openPanel": "Notebook"}),
            bar_button("SettingsButton", ("Gear", "UiIcon_Gear"), 110, {"openPanel": "Settings"}),
        ]),
    ])


# --- The inventory panel ---------------------------------------------------------------------

SLOT_SIZE = 140
SLOT_STEP = 154
LIST_SLOTS = 6


def item_slot(name, rect_component, path, draggable, attention_id=None, tool=False):
    kind = "Trovask.Vorn.DraggableItemSlot" if draggable else "Trovask.Vorn.ItemSlot"
    components = [
        rect_component, image(SLOT),
        comp(kind, {"Image": path + "/Icon#Trovask.Engine.Image", "DisabledColor": [0.45, 0.42, 0.38, 1]}),
        comp("Trovask.Vorn.ItemSlotNotificationHighlight", {
            "itemSlot": path + "#" + kind, "display": {"highlightImage": path + "/Highlight#Trovask.Engine.Image"}}),
    ]
    # A new item's glow: a rim round the icon that pulses until the item is first selected.
    children = [obj("Highlight", [stretch(4), image(BRASS, enabled=False)])]
    if tool:
        # The tool in hand: its slot glows warm under the icon (ToolSlots shows and hides it).
        children.append(obj("On", [stretch(2), image(TOOL_ON)], active=False))
    if attention_id:
        components.append(attention(attention_id, path))
        children.append(glow())
    # The icon is the slot's tap target: it is shown only while the slot holds an item.
    children.append(obj("Icon", [stretch(12), image([0.95, 0.9, 0.8, 1], raycast=True, enabled=False)]))
    return obj(name, components, children)


def inventory_panel():
    panel = INVENTORY_PANEL
    fixed = PANEL_SAFE + "/FixedSlots"
    tools = PANEL_SAFE + "/ToolSlots"
    listing = PANEL_SAFE + "/ItemList"
    content = listing + "/Viewport/Content"
    # The first item found sits in the first slot (the tutorial's key), which has the attention effect.
    list_slots = [item_slot("Slot%d" % i, rect((0.5, 1), None, (0.5, 1), (0, -14 - i * SLOT_STEP), (SLOT_SIZE, SLOT_SIZE)),
                            content + "/Slot%d" % i, True, "InventorySlot" if i == 0 else None) for i in range(LIST_SLOTS)]
    content_height = 28 + LIST_SLOTS * SLOT_SIZE + (LIST_SLOTS - 1) * (SLOT_STEP - SLOT_SIZE)
    viewport_height = 28 + 3 * SLOT_SIZE + 2 * (SLOT_STEP - SLOT_SIZE)
    title = WORKBENCH + "/SafeArea/TitlePanel"
    return obj("InventoryPanel", [
        stretch(), canvas(), group(), fade(0.3),
        comp("Trovask.Vorn.UI.InventoryPanel", {
            "identifier": "InventoryPanel", "transition": panel + "#Trovask.Vorn.UI.FadeTransition",
            "cullGroup": [WORKBENCH + "/SafeArea/WorkbenchInput#Trovask.Vorn.PointerInputHandler",
                          "WorkbenchBackdrop#Trovask.Engine.SpriteRenderer"],
            "openCloseArrowGroup": PANEL_SAFE + "/CloseArrow#Trovask.Engine.CanvasGroup",
            "allowBackButton": True}),
    ], [
        # The workbench: the item's own camera draws the model over the whole screen; nothing of
        # the interface covers its middle. The blocker keeps taps from reaching the room.
        obj("Workbench", [
            stretch(), group(),
            comp("Trovask.Vorn.Workbench", {"inventoryPanel": INVENTORY_PANEL_REF, "canvasGroup": WORKBENCH}),
            # Drawings of items that leave the game for good are dropped from the save file.
            comp("Trovask.Vorn.MarkerToolSaveFileOptimizer"),
        ], [
            obj("Blocker", [stretch(), image(CLEAR, raycast=True),
                            comp("Trovask.Vorn.UI.SafeAreaEnvelope", {"EnvelopeUp": True, "EnvelopeDown": True,
                                                                      "EnvelopeLeft": True, "EnvelopeRight": True})]),
            safe_area([
                # Fingers that go down here turn (one) and zoom (two) the model.
                obj("WorkbenchInput", [stretch(top=20, bottom=20, left=200, right=200),
                                       comp("Trovask.Vorn.PointerInputHandler", {"inputArea": WORKBENCH + "/SafeArea/WorkbenchInput"})],
                    tag="WorkbenchInput"),
                obj("TitlePanel", [
                    rect((0.5, 1), None, (0.5, 1), (0, -16), (760, 118)), group(0),
                    comp("Trovask.Vorn.TitlePanelFade", {"group": title, "fadeDuration": 0.5, "manager": WORKBENCH_REF}),
                    comp("Trovask.Vorn.TitlePanel", {"titleText": title + "/Title#Trovask.MirelLocalization.LocalizedText",
                                                     "descriptionText": title + "/Description#Trovask.MirelLocalization.LocalizedText",
                                                     "fade": title + "#Trovask.Vorn.TitlePanelFade",
                                                     "manager": WORKBENCH_REF}),
                ], [
                    obj("Background", [stretch(), image(PANEL_SOFT)]),
                    obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 46)), text("", 34), localized()]),
                    obj("Description", [rect((0, 0), (1, 1), (0.5, 0.5), (0, -26), (-48, -64)), text("", 24, color=MUTED),
                                        localized()]),
                ]),
            ]),
        ]),
        safe_area([
            # Special items in their fixed places: 0 the notebook, 1 the time machine.
            obj("FixedSlots", [
                rect((0, 0.5), None, (0, 0), (20, 8), (164, 324)), handed(), image(PANEL_SOFT, raycast=True),
                comp("Trovask.Vorn.FixedInventoryDisplay", {"workbench": WORKBENCH_REF, "itemType": "Special",
                                                            "itemSlots": [fixed + "/Slot0#Trovask.Vorn.ItemSlot",
                                                                          fixed + "/Slot1#Trovask.Vorn.ItemSlot"]}),
            ], [
                item_slot("Slot0", rect((0.5, 1), None, (0.5, 1), (0, -14), (SLOT_SIZE, SLOT_SIZE)), fixed + "/Slot0", False),
                item_slot("Slot1", rect((0.5, 1), None, (0.5, 1), (0, -14 - SLOT_STEP), (SLOT_SIZE, SLOT_SIZE)),
                          fixed + "/Slot1", False),
            ]),
            # Tools (the lighter, the marker), in the order they were found.
            obj("ToolSlots", [
                rect((0, 0.5), None, (0, 1), (20, -8), (164, 324)), handed(), image(PANEL_SOFT, raycast=True),
                comp("Trovask.Vorn.InventoryListDisplay", {"workbench": WORKBENCH_REF, "itemType": "Tool",
                                                           "itemSlots": [tools + "/Slot0#Trovask.Vorn.ItemSlot",
                                                                         tools + "/Slot1#Trovask.Vorn.ItemSlot"]}),
                # A tap takes a tool in hand, a second puts it down; closing the bag puts it down too.
                comp("Trovask.Vorn.ToolSlots", {"display": tools + "#Trovask.Vorn.InventoryListDisplay",
                                                "toolIDs": [tool_id for tool_id, _ in TOOLS],
                                                "tools": ["Tools/%s#%s" % (name, kind) for _, (name, kind) in TOOLS]}),
            ], [
                item_slot("Slot0", rect((0.5, 1), None, (0.5, 1), (0, -14), (SLOT_SIZE, SLOT_SIZE)), tools + "/Slot0", False,
                          tool=True),
                item_slot("Slot1", rect((0.5, 1), None, (0.5, 1), (0, -14 - SLOT_STEP), (SLOT_SIZE, SLOT_SIZE)),
                          tools + "/Slot1", False, tool=True),
            ]),
            # The marker's inks and its eraser: slides out beside the tool slots while the marker is in hand.
            marker_chooser(),
            # Ordinary items: six slots, three in view; drags on a slot scroll the list a slot at a time.
            obj("ItemList", [
                rect((1, 0.5), None, (1, 0.5), (-20, 40), (164, viewport_height + 12)), handed(),
                image(PANEL_SOFT, raycast=True),
                comp("Trovask.Vorn.UI.SnappingScrollRect", {"content": content, "viewport": listing + "/Viewport",
                                                            "horizontal": False, "vertical": True, "enableSnapping": True}),
                comp("Trovask.Vorn.InventoryListDisplay", {
                    "workbench": WORKBENCH_REF, "itemType": "Regular",
                    "itemSlots": [content + "/Slot%d#Trovask.Vorn.DraggableItemSlot" % i for i in range(LIST_SLOTS)]}),
            ], [
                obj("Viewport", [stretch(6), comp("Trovask.Engine.RectMask2D")], [
                    obj("Content", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, content_height))], list_slots),
                ]),
                # Darkens the top of the list once it has scrolled away from the first slot.
                obj("TopFade", [
                    rect((0, 1), (1, 1), (0.5, 1), (0, -6), (-12, 30)), image([0.05, 0.04, 0.03, 0]),
                    comp("Trovask.Vorn.InventoryFade", {"image": listing + "/TopFade#Trovask.Engine.Image",
                                                        "scrollRect": listing + "#Trovask.Vorn.UI.SnappingScrollRect",
                                                        "fadeWindowSize": 0.1, "parentPanel": INVENTORY_PANEL_REF}),
                ]),
            ]),
            # Where the bag was: the arrow that closes the inventory.
            button_face("CloseArrow", corner((1, 0), (-20, 20), (112, 112)), "\u25BC", 44, [handed(), 
                group(), comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": INVENTORY_PANEL_REF}),
                attention("InventoryClose", PANEL_SAFE + "/CloseArrow")],
                color=BUTTON[:3] + [1], glowing=True),
        ]),
    ])


# --- Tools ---------------------------------------------------------------------------------------

# Each tool item and the component that is its tool in hand (under "Tools"). The eraser is no item
# of its own: the marker's chooser takes it up.
TOOLS = [("Item_Lighter", ("Lighter", "Trovask.Vorn.LighterTool")), ("Item_Marker", ("Marker", "Trovask.Vorn.MarkerTool"))]

# The marker's inks in colour-index order, each with a mark of its own (never colour alone).
MARKER_INKS = [("Red", [0.82, 0.12, 0.1, 1], "\u25CF"), ("Green", [0.1, 0.58, 0.2, 1], "\u25B2"),
               ("Blue", [0.13, 0.24, 0.85, 1], "\u25A0")]
MARKER_CHOOSER = PANEL_SAFE + "/MarkerColors"
INK_SIZE = 76
INK_STEP = 84


def marker_choice(name, index, face):
    """One toggle of the chooser: a ring shows the choice (the toggle's graphic)."""
    path = MARKER_CHOOSER + "/" + name
    return obj(name, [
        rect((0.5, 1), None, (0.5, 1), (0, -12 - index * INK_STEP), (INK_SIZE, INK_SIZE)),
        image([0.18, 0.14, 0.11, 1], raycast=True),
        comp("Trovask.Engine.Toggle", {"graphic": path + "/Chosen#Trovask.Engine.Image", "group": MARKER_CHOOSER}),
    ], [obj("Chosen", [stretch(-5), image(TOOL_ON, enabled=False)])] + face)


def marker_chooser():
    inks = [marker_choice("Ink" + name, i, [
        obj("Ink", [stretch(8), image(colour)]),
        obj("Mark", [stretch(8), text(mark, 34, color=[1, 1, 1, 1], wrap=False)]),
    ]) for i, (name, colour, mark) in enumerate(MARKER_INKS)]
    inks.append(marker_choice("Eraser", 3, [obj("Icon", [stretch(6), image([1, 1, 1, 1], sprite="UiIcon_Eraser",
                                                                            preserveAspect=True)])]))
    height = 24 + 3 * INK_STEP + INK_SIZE
    # Hidden under the tool slots until the marker is taken up (MarkerTool slides it out).
    return obj("MarkerColors", [
        rect((0, 0.5), None, (0, 1), (40, -8), (100, height)), image(PANEL_SOFT, raycast=True),
        comp("Trovask.Engine.CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("Trovask.Engine.ToggleGroup", {"allowSwitchOff": True}),
    ], inks)


def flame_part(name, shape_color, position, scale, order):
    return obj(name, [
        comp("Trovask.Engine.MeshRenderer", {"layer": ITEM_LAYER, "sortingOrder": order}),
        comp("Trovask.Engine.ProceduralMesh", {"shape": "Sphere", "radius": 0.5}),
        comp("Trovask.Engine.RendererMaterial", {"shader": "Unlit", "color": shape_color}),
    ], position=position, scale=scale)


def lighter_flame():
    """The lighter's flame, copied once by the lighter: a small flame burning just above the fingertip,
    0.55 units in front of the item camera, and its glow, a live light the lighter moves to the
    point of the item under the finger (so the item is lit by it, per pixel)."""
    return obj("LighterFlameTemplate", [], [
        flame_part("Outer", [1.0, 0.5, 0.12, 0.75], [0, 0.026, 0], [0.016, 0.034, 0.016], 1),
        flame_part("Core", [1.0, 0.92, 0.62, 1.0], [0, 0.02, -0.002], [0.008, 0.018, 0.008], 2),
        flame_part("Blue", [0.35, 0.45, 1.0, 0.8], [0, 0.008, -0.001], [0.007, 0.006, 0.007], 3),
        obj("Glow", [comp("Trovask.Engine.Light", {"color": [1.0, 0.62, 0.3, 1], "intensity": 3.5, "range": 2.6,
                                                   "radius": 0.05})]),
    ], active=False)


def tools():
    # Off until the slot is tapped: a tool is in hand exactly while its component is enabled.
    return obj("Tools", [], [
        obj("Lighter", [comp("Trovask.Vorn.LighterTool", {"settings": {
            "flameTemplate": "LighterFlameTemplate", "lighterOnSound": "SoundEffect_LighterOn",
            "lighterOffSound": "SoundEffect_LighterOff", "lighterLoopSound": "SoundEffect_LighterLoop"}}, enabled=False)]),
        # The marker paints with the chosen ink; its chooser's last toggle takes up the eraser.
        obj("Marker", [comp("Trovask.Vorn.MarkerTool", {
            "colorToggles": [MARKER_CHOOSER + "/Ink%s#Trovask.Engine.Toggle" % name for name, _, _ in MARKER_INKS],
            "eraserToggle": MARKER_CHOOSER + "/Eraser#Trovask.Engine.Toggle",
            "eraser": "Tools/Eraser#Trovask.Vorn.EraserTool",
            "markerColorsPanel": MARKER_CHOOSER + "#Trovask.Engine.RectTransform",
            "markerColorsGroup": MARKER_CHOOSER + "#Trovask.Engine.CanvasGroup",
            "xPositionOn": 196, "xPositionOff": 40}, enabled=False)]),
        obj("Eraser", [comp("Trovask.Vorn.EraserTool", {"partOf": "Tools/Marker#Trovask.Vorn.MarkerTool"}, enabled=False)]),
    ])


def tool_tutorials():
    """The lighter tutorial (the first time the lighter is carried with an item on the workbench) and
    the read-mode tutorial (the first readable item on the workbench), once per profile each."""
    step = lambda name, kind, key, position, fields=None: obj(name, [comp("Trovask.Vorn.Tutorials." + kind, dict(
        {"textKey": key, "panelPosition": position}, **(fields or {})))])
    return obj("ToolTutorials", [], [
        obj("LighterTutorial", [comp("Trovask.Vorn.Tutorials.ToolTutorialSequence", {
            "saveKey": "LighterTutorial", "tutorialID": "LighterTutorial", "toolID": "Item_Lighter"})], [
            step("Tutorial_Lighter", "LighterTutorial", "Tutorial_Lighter", "ToolTutorial"),
        ]),
        # The marker's: draw on the item (normally a notebook page), rub it out, put the marker down.
        obj("MarkerTutorial", [comp("Trovask.Vorn.Tutorials.MarkerTutorialSequence", {
            "saveKey": "MarkerTutorial", "tutorialID": "MarkerTutorial", "toolID": "Item_Marker"})], [
            step("Tutorial_MarkerDraw", "MarkerTutorial_UseMarker", "Tutorial_MarkerDraw", "ToolTutorial"),
            step("Tutorial_MarkerErase", "MarkerTutorial_UseEraser", "Tutorial_MarkerErase", "ToolTutorial"),
            step("Tutorial_MarkerPutDown", "MarkerTutorial_StopUsingMarker", "Tutorial_MarkerPutDown", "ToolTutorial"),
        ]),
        obj("ReadModeTutorial", [comp("Trovask.Vorn.Tutorials.ReadModeTutorialSequence", {
            "saveKey": "ReadModeTutorial", "tutorialID": "ReadModeTutorial"})], [
            step("Tutorial_ReadModeEnter", "ReadModeTutorial_Enter", "Tutorial_ReadModeEnter", "ToolTutorial"),
            step("Tutorial_ReadModeScroll", "ReadModeTutorial_Scroll", "Tutorial_ReadModeScroll", "ToolTutorial",
                 {"zoomDistanceThreshold": 0.1}),
            step("Tutorial_ReadModeExit", "ReadModeTutorial_Exit", "Tutorial_ReadModeExit", "ToolTutorial"),
        ]),
    ])


# The tools' sounds: a flint strike, the flame's soft roar (a loop) and the lid snapping shut.
TOOL_RECIPES = {
    "Sfx_LighterOn": {
        "name": "Sfx_LighterOn", "duration": 0.35, "seed": 31,
        "layers": [
            {"wave": "white", "length": 0.03, "lowpass": 7000, "gain": 0.7,
             "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.01}},
            {"wave": "pink", "delay": 0.03, "length": 0.3, "lowpass": 1800, "gain": 0.5,
             "envelope": {"attack": 0.04, "decay": 0.15, "sustain": 0.2, "release": 0.1}}]},
    "Sfx_LighterLoop": {
        "name": "Sfx_LighterLoop", "duration": 2.0, "seed": 32, "peak": 0.4,
        "layers": [
            {"wave": "pink", "lowpass": 900, "gain": 0.8},
            {"wave": "white", "lowpass": 2500, "gain": 0.15}]},
    "Sfx_LighterOff": {
        "name": "Sfx_LighterOff", "duration": 0.12, "seed": 33,
        "layers": [
            {"wave": "square", "freq": 420, "sweepTo": 180, "lowpass": 2500, "gain": 0.5,
             "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0, "release": 0.02}},
            {"wave": "white", "length": 0.02, "lowpass": 4000, "gain": 0.4,
             "envelope": {"attack": 0.001, "decay": 0.015, "sustain": 0, "release": 0.005}}]},
}
TOOL_SOUNDS = {
    "SoundEffect_LighterOn": {"clips": ["Sfx_LighterOn"], "volume": [0.8, 0.9], "pitch": [0.96, 1.04]},
    "SoundEffect_LighterLoop": {"clips": ["Sfx_LighterLoop"], "volume": [0.5, 0.5], "loop": True},
    "SoundEffect_LighterOff": {"clips": ["Sfx_LighterOff"], "volume": [0.8, 0.9], "pitch": [0.96, 1.04]},
}


# --- Text panels -----------------------------------------------------------------------------


def environment_feedback():
    panel = "MainUI/EnvironmentFeedback"
    return obj("EnvironmentFeedback", [
        stretch(), canvas(), group(), fade(0.25),
        comp("Trovask.Vorn.UI.EnvironmentFeedbackPanel", {
            "identifier": "EnvironmentFeedback", "canvas": panel,
            "transition": panel + "#Trovask.Vorn.UI.FadeTransition", "panelState": "Closed",
            "text": panel + "/SafeArea/Window/Text#Trovask.Engine.Text"}),
    ], [
        # A remark stays until it is tapped, but it steps aside (its own group fades out) for every
        # panel that opens over the room, so no two texts are ever drawn over each other.
        obj("SafeArea", [stretch(), comp("Trovask.Vorn.UI.SafeArea"), group(),
                         comp("Trovask.Vorn.UI.GiveWayToPanels", {"group": panel + "/SafeArea#Trovask.Engine.CanvasGroup",
                                                                  "panelIDs": REMARK_GIVES_WAY_TO})], [
            # A tap on the text closes it.
            # At the top, or at the bottom when the top would cover what the view asks the player
            # to look at (its focus points and items).
            obj("Window", [rect((0.5, 1), None, (0.5, 1), (0, -20), (820, 136)), image(PANEL, raycast=True),
                           comp("Trovask.Vorn.KeepClearOfFocus", {"margin": 20})], [
                obj("Text", [stretch(12, left=28, right=28), text("", 26)]),
            ]),
        ]),
    ])


# The panels that open over a room, and so over a remark at the top of the screen.
REMARK_GIVES_WAY_TO = ["InventoryPanel", "ItemPopup", "HintMenu", "Settings", "MenuBar", "Notebook"]


def tutorial_panel():
    panel = "MainUI/TutorialPanel"
    anchors = panel + "/SafeArea/Anchors"
    # The panel never takes a tap: the player does what it says on what lies beneath.
    return obj("TutorialPanel", [
        stretch(), canvas(), group(), fade(0.3),
        comp("Trovask.Vorn.UI.TutorialPanel", {
            "identifier": "TutorialPanel", "canvas": panel, "transition": panel + "#Trovask.Vorn.UI.FadeTransition",
            "panelState": "Closed", "text": anchors + "/Bottom/Body/Text#Trovask.Engine.Text",
            "panelTransform": anchors + "/Bottom/Body",
            "panelPositions": [anchors + "/Bottom", anchors + "/Top", anchors + "/ToolTutorial"]}),
    ], [
        safe_area([
            obj("Anchors", [stretch()], [
                obj("Bottom", [rect((0.5, 0), None, (0.5, 0), (0, 28), (720, 132))], [
                    obj("Body", [stretch(), image(PANEL)], [obj("Text", [stretch(10, left=28, right=28), text("", 28)])]),
                ]),
                obj("Top", [rect((0.5, 1), None, (0.5, 1), (0, -168), (720, 132))]),
                # Where the item's title is, which the tool and read-mode tutorials hide: clear of the
                # model on the workbench.
                obj("ToolTutorial", [rect((0.5, 1), None, (0.5, 1), (0, -16), (720, 132))]),
            ]),
        ]),
    ])


# --- The hint menu ---------------------------------------------------------------------------

CARD_X = [1 / 6, 0.5, 5 / 6]


def hint_card(index):
    name = "Card%d" % (index + 1)
    card = "MainUI/HintMenu/SafeArea/Cards/" + name
    extra = [attention("HintCard", card)] if index == 0 else []
    return obj(name, [
        rect((CARD_X[index], 0.5), None, (0.5, 0.5), (0, -70), (300, 320)), group(),
        comp("Trovask.Vorn.UI.HintDisplay", {
            "border": card + "/Border#Trovask.Engine.Image", "diamond": card + "/Diamond#Trovask.Engine.Image",
            "lockedNumber": card + "/Number#Trovask.Engine.Text",
            "disabledColor": [0.45, 0.42, 0.38, 1], "disabledColorBorder": [0.4, 0.36, 0.32, 0.6],
            "enabledColor": CREAM, "darkEnabledColor": [0.78, 0.62, 0.36, 1],
            "canvasGroup": card, "animationDuration": 0.6,
            "backgroundFill": card + "/Fill#Trovask.Vorn.UI.HintBackgroundFill",
            "scrollRect": card + "/Scroll#Trovask.Engine.ScrollRect",
            "open": {"position": [0, -50], "panelHeight": 560}}),
    ] + extra, [
        # The border is the whole card under the body, so only a rim of it shows; it takes the press.
        obj("Border", [stretch(), image([1, 1, 1, 1], raycast=True)]),
        obj("Body", [stretch(5), image([0.15, 0.12, 0.1, 1])]),
    ] + ([glow()] if index == 0 else []) + [
        obj("Fill", [stretch(5), comp("Trovask.Vorn.UI.HintBackgroundFill", {
            "left": card + "/Fill/Left#Trovask.Engine.Image", "right": card + "/Fill/Right#Trovask.Engine.Image"})], [
            obj("Left", [stretch(), image([0.85, 0.66, 0.35, 0.45], type="Filled", fillMethod="Horizontal", fillOrigin=0,
                                          fillAmount=0)]),
            obj("Right", [stretch(), image([0.85, 0.66, 0.35, 0.45], type="Filled", fillMethod="Horizontal", fillOrigin=1,
                                           fillAmount=0)]),
        ]),
        obj("Number", [rect((0.5, 1), None, (0.5, 1), (0, -24), (140, 96)), text(str(index + 1), 76, wrap=False)]),
        obj("Diamond", [rect((0.5, 1), None, (0.5, 1), (0, -128), (34, 34)), image(BRASS)], active=False),
        # The hint's text is built into this view when the card opens.
        obj("Scroll", [
            stretch(top=176, bottom=20, left=20, right=20),
            comp("Trovask.Engine.ScrollRect", {"viewport": card + "/Scroll/Viewport", "horizontal": False, "vertical": True,
                                               "movementType": "Clamped"}),
        ], [obj("Viewport", [stretch(), comp("Trovask.Engine.RectMask2D"), image(CLEAR, raycast=True)])]),
    ])


def hint_menu():
    menu = "MainUI/HintMenu"
    close = menu + "/SafeArea/CloseButton"
    cards = menu + "/SafeArea/Cards"
    return obj("HintMenu", [
        stretch(), canvas(), group(), fade(0.3),
        comp("Trovask.Vorn.UI.HintMenu", {
            "identifier": "HintMenu", "canvas": menu, "transition": menu + "#Trovask.Vorn.UI.FadeTransition",
            "panelState": "Closed", "clickBlocker": menu + "/Blocker#Trovask.Vorn.UI.ClickBlocker",
            "hintDisplays": [cards + "/Card%d#Trovask.Vorn.UI.HintDisplay" % (i + 1) for i in range(3)],
            "fadeOutTarget": 0.3, "fillSpeed": 0.5}),
    ], [
        click_blocker(menu + "/Blocker", 0.78),
        safe_area([
            label("Title", "Hint_Title", 40, rect((0.5, 1), None, (0.5, 1), (0, -22), (640, 56))),
            label("Instruction", "HintMenu_Instruction", 24, rect((0.5, 1), None, (0.5, 1), (0, -80), (820, 40)), color=MUTED),
            obj("Cards", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (1000, 720))], [hint_card(i) for i in range(3)]),
            button_face("CloseButton", corner((1, 1), (-20, -20), (104, 104)), "\u2715", 40, [
                comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": menu + "#Trovask.Vorn.UI.HintMenu"}),
                attention("HintMenuClose", close)], glowing=True),
        ]),
    ])


# --- Settings ---------------------------------------------------------------------------------

VOLUME_WIDTH = 440
# The volume's steps from the quietest, and where each lies along the slider.
VOLUME_STEPS = [("p", 0.0), ("mf", 0.5), ("f", 1.0)]

SETTINGS = "MainUI/Settings"
# The window's rows scroll in a list below its title: each row is a rect anchored at the list's
# top, stacked by settings_layout() in the order of settings_rows().
SETTINGS_LIST = SETTINGS + "/Window/Rows/List"
SETTINGS_WIDTH = 720
SETTINGS_HEADER = 96
SETTINGS_GAP = 12
# The window's height at most: it stays inside a landscape phone's safe area.
SETTINGS_MAX_HEIGHT = 640


def row(name, height, components, children=None, width=None):
    """One row of the settings list: full width (less a margin) unless a width is given, its top
    placed by settings_layout()."""
    if width is None:
        r = rect((0, 1), (1, 1), (0.5, 1), (0, 0), (-48, height))
    else:
        r = rect((0.5, 1), None, (0.5, 1), (0, 0), (width, height))
    return obj(name, [r] + components, children)


def sound_rows():
    slider = SETTINGS_LIST + "/VolumeSlider"
    return [
        row("VolumeLabel", 40, [text("", 26, color=MUTED), localized("Settings_Volume")], width=440),
        # The volume has three steps, p, mf and f (the piano plays at them): the handle moves
        # from step to step, each marked on the track and named below it. The whole 96-unit
        # band takes the finger; the track and its fill are drawn thin inside it.
        row("VolumeSlider", 96, [
            image(CLEAR, raycast=True),
            comp("Trovask.Engine.Slider", {"minValue": 0, "maxValue": 2, "wholeNumbers": True, "direction": "LeftToRight",
                                           "value": 2, "fillRect": slider + "/Fill", "handleRect": slider + "/Handle"}),
            comp("Trovask.Vorn.UI.SmoothSliderSnapping", {"slider": slider, "snapDuration": 0.2}),
            comp("Trovask.Vorn.UI.VolumeSlider", {
                "slider": slider, "stepLabels": [SETTINGS_LIST + "/VolumeSteps/%s#Trovask.Engine.Text" % n for n, _ in VOLUME_STEPS],
                "chosenColor": CREAM, "otherColor": MUTED}),
        ], [
            obj("Track", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 14)), image([0.3, 0.26, 0.22, 1])]),
            obj("Fill", [rect((0, 0.42), (1, 0.58), (0, 0.5), (0, 0), (0, 0)), image(BRASS)]),
        ] + [obj("Tick_" + n, [rect((x, 0.5), None, (0.5, 0.5), (0, 0), (8, 36)), image(BRASS)]) for n, x in VOLUME_STEPS] + [
            # 90 units: at least 48 dp on the smallest phone the canvas scales to (390 dp high).
            obj("Handle", [rect((1, 0.5), None, (0.5, 0.5), (0, 0), (90, 90)), image([0.95, 0.9, 0.8, 1])]),
        ], width=VOLUME_WIDTH),
        row("VolumeSteps", 44, [], [
            obj(n, [rect((x, 0.5), None, (0.5, 0.5), (0, 0), (96, 44)), text(n, 32, wrap=False, color=MUTED)])
            for n, x in VOLUME_STEPS], width=VOLUME_WIDTH),
    ]


# --- Comfort rows (handedness, motion, text size) ----------------------------------------------------

# (object name, ComfortSetting, label key): each row switches one setting, stored in the
# preferences at once.
COMFORT_ROWS = [
    ("LeftHanded", "LeftHanded", "Settings_LeftHanded"),
    ("ReduceMotion", "ReduceMotion", "Settings_ReduceMotion"),
    ("LargeText", "LargeText", "Settings_LargeText"),
]


def comfort_row(name, setting, key):
    """A whole-row toggle: the label on the left, a box on the right that shows a check mark
    (a shape as well as a colour) while the setting is on."""
    path = SETTINGS_LIST + "/" + name
    return row(name, 96, [
        image(BUTTON, raycast=True),
        comp("Trovask.Engine.Toggle", {"graphic": path + "/Box/Check#Trovask.Engine.Image"}),
        comp("Trovask.Vorn.UI.ComfortToggle", {"setting": setting}),
    ], [
        obj("Label", [stretch(0, left=24, right=120), text("", 26, align="MiddleLeft"), localized(key)]),
        obj("Box", [corner((1, 0.5), (-16, 0), (72, 72)), image([0.3, 0.26, 0.22, 1])], [
            obj("Check", [stretch(10), image([1, 1, 1, 1], sprite="UiIcon_Check", preserveAspect=True, enabled=False)]),
        ]),
    ])


def comfort_rows():
    return [comfort_row(*entry) for entry in COMFORT_ROWS]


def menu_rows():
    return [row("ReturnToMenu", 96, [image(BUTTON, raycast=True), comp("Trovask.Engine.Button"),
                                     comp("Trovask.Vorn.ReturnToMenuButton")],
                [label("Label", "MainMenu_BackToMenu", 28)], width=440)]


def settings_rows():
    return sound_rows() + comfort_rows() + player_rows() + menu_rows()


def settings_layout(rows):
    """Stacks the rows from the list's top and gives the list's height."""
    y = -SETTINGS_GAP
    for r in rows:
        fields = r["components"][0]["fields"]
        fields["anchoredPosition"] = [0, y]
        y -= fields["sizeDelta"][1] + SETTINGS_GAP
    return -y


def settings():
    panel = SETTINGS
    rows = settings_rows()
    list_height = settings_layout(rows)
    height = min(SETTINGS_MAX_HEIGHT, SETTINGS_HEADER + list_height)
    return obj("Settings", [
        stretch(), canvas(), group(), comp("Trovask.Vorn.UI.Raycaster"), fade(0.3, panel),
        comp("Trovask.Vorn.UI.SettingsPanel", {"identifier": "Settings", "canvas": panel,
                                       "transition": panel + "#Trovask.Vorn.UI.FadeTransition", "panelState": "Closed",
                                       "raycaster": panel + "#Trovask.Vorn.UI.Raycaster"}),
    ], [
        obj("Background", [stretch(), image([0, 0, 0, 0.6], raycast=True)]),
        obj("Window", [rect(size=(SETTINGS_WIDTH, height)), image([0.16, 0.13, 0.11, 1], raycast=True)], [
            label("Title", "Settings_Title", 36, rect((0, 1), (1, 1), (0.5, 1), (0, -24), (-240, 60))),
            # The rows scroll when they are taller than the window; a drag anywhere on them moves
            # the list (a drag on the volume moves the volume).
            obj("Rows", [stretch(top=SETTINGS_HEADER), comp("Trovask.Engine.RectMask2D"), image(CLEAR, raycast=True),
                         comp("Trovask.Engine.ScrollRect", {"content": SETTINGS_LIST, "viewport": panel + "/Window/Rows",
                                                            "horizontal": False, "vertical": True, "movementType": "Clamped"})], [
                obj("List", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, list_height))], rows),
            ]),
            button_face("CloseButton", corner((1, 1), (-12, -12), (96, 96)), "\u2715", 36,
                        [comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": panel + "#Trovask.Vorn.UI.SettingsPanel"})],
                        color=[0.3, 0.26, 0.22, 1]),
        ]),
    ])


# --- For every player: subtitles, the hotspot reveal and the three levels --------------------

# (object name, label key, preference key): switches kept in the preferences, on by default.
PLAYER_SWITCHES = [("Subtitles", "Settings_Subtitles", "Settings.Subtitles"),
                   ("HotspotReveal", "Settings_HotspotReveal", "Settings.HotspotReveal")]
# (object name, label key, mixer channel): the player's levels below the master step.
PLAYER_LEVELS = [("MusicLevel", "Settings_Music", "Music"), ("EffectsLevel", "Settings_Effects", "Effects"),
                 ("VoiceLevel", "Settings_Voice", "Voice")]


def player_switch(name, key, prefs_key):
    """A whole-row toggle over one preference, drawn like the comfort rows."""
    path = SETTINGS_LIST + "/" + name
    return row(name, 96, [
        image(BUTTON, raycast=True),
        comp("Trovask.Engine.Toggle", {"graphic": path + "/Box/Check#Trovask.Engine.Image"}),
        comp("Trovask.Vorn.UI.PreferenceToggle", {"toggle": path + "#Trovask.Engine.Toggle", "prefsKey": prefs_key}),
    ], [
        obj("Label", [stretch(0, left=24, right=120), text("", 26, align="MiddleLeft"), localized(key)]),
        obj("Box", [corner((1, 0.5), (-16, 0), (72, 72)), image([0.3, 0.26, 0.22, 1])], [
            obj("Check", [stretch(10), image([1, 1, 1, 1], sprite="UiIcon_Check", preserveAspect=True, enabled=False)]),
        ]),
    ])


def player_level(name, key, channel):
    """The label on the left, a 0..100 slider on the right; the whole 96-unit band takes the finger."""
    slider = SETTINGS_LIST + "/" + name + "/Slider"
    return row(name, 96, [], [
        obj("Label", [rect((0, 0.5), None, (0, 0.5), (24, 0), (180, 44)), text("", 26, align="MiddleLeft", color=MUTED),
                      localized(key)]),
        obj("Slider", [
            rect((1, 0.5), None, (1, 0.5), (-24, 0), (420, 96)), image(CLEAR, raycast=True),
            comp("Trovask.Engine.Slider", {"minValue": 0, "maxValue": 100, "wholeNumbers": True,
                                           "direction": "LeftToRight", "value": 100,
                                           "fillRect": slider + "/Fill", "handleRect": slider + "/Handle"}),
            comp("Trovask.Vorn.UI.PlayerVolumeSlider", {"slider": slider + "#Trovask.Engine.Slider", "channel": channel}),
        ], [
            obj("Track", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 10)), image([0.3, 0.26, 0.22, 1])]),
            obj("Fill", [rect((0, 0.44), (1, 0.56), (0, 0.5), (0, 0), (0, 0)), image(BRASS)]),
            obj("Handle", [rect((1, 0.5), None, (0.5, 0.5), (0, 0), (90, 90)), image([0.95, 0.9, 0.8, 1])]),
        ]),
    ])


def player_rows():
    """Subtitles and the reveal, then one slider per level (below the comfort rows)."""
    return [player_switch(*s) for s in PLAYER_SWITCHES] + [player_level(*l) for l in PLAYER_LEVELS]


def subtitle_band():
    """The voice-over's words over a dimmed band, above the inventory bar, over every panel."""
    band = "Subtitles"
    return obj(band, [
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", {"sortingOrder": 30}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        comp("Trovask.Vorn.UI.SubtitleBand", {"text": band + "/Band/Text#Trovask.Engine.Text",
                                              "group": band + "/Band#Trovask.Engine.CanvasGroup",
                                              "lineLength": 38, "linesPerPage": 2}),
    ], [
        obj("Band", [rect((0.5, 0), None, (0.5, 0), (0, 78), (760, 92)), comp("Trovask.Engine.CanvasGroup",
                                                                                {"alpha": 0, "blocksRaycasts": False}),
                     image([0, 0, 0, 0.62])], [
            obj("Text", [stretch(top=8, bottom=8, left=24, right=24), text("", 30, color=CREAM)]),
        ]),
    ])


def hotspot_reveal():
    """The glints of the hotspot reveal: under the interface, over the room."""
    reveal = "HotspotReveal"
    return obj(reveal, [
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", {"sortingOrder": 4}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        comp("Trovask.Vorn.HotspotReveal", {"holdDuration": 0.6, "glintParent": reveal + "/Glints#Trovask.Engine.RectTransform",
                                            "glintSprite": "UiIcon_Glint", "glintColor": [1, 0.93, 0.75, 0.95],
                                            "glintSize": 84, "pulsePeriod": 0.9}),
    ], [obj("Glints", [stretch()])])


# Subtitles for the voice-over lines: English and German are the words spoken (from
# content/audio/voice), the other languages read the English line in their own words.
SUBTITLE_TRANSLATIONS = {
    "VO_Intro": {
        "fr": "Le dernier visiteur a quitté ces pièces il y a bien longtemps. Chaque serrure ici a été faite pour "
              "être ouverte, si vous regardez d'assez près.",
        "it": "L'ultimo visitatore ha lasciato queste stanze molto tempo fa. Ogni serratura qui è stata fatta per "
              "essere aperta, se guardi abbastanza da vicino.",
        "es": "El último visitante dejó estas salas hace mucho tiempo. Cada cerradura de aquí se hizo para "
              "abrirse, si miras con la suficiente atención.",
    },
    "VO_Tutorial_Inventory": {
        "fr": "Ce que vous trouvez va dans votre sac. Ouvrez-le pour retourner un objet entre vos mains.",
        "it": "Ciò che trovi finisce nella tua borsa. Aprila per girare un oggetto tra le mani.",
        "es": "Lo que encuentras va a tu bolsa. Ábrela para girar un objeto entre tus manos.",
    },
    "VO_Tutorial_Look": {
        "fr": "Touchez tout ce qui attire votre regard pour l'observer de plus près.",
        "it": "Tocca tutto ciò che ti colpisce per guardarlo più da vicino.",
        "es": "Toca cualquier cosa que te llame la atención para verla más de cerca.",
    },
}


def subtitle_strings():
    """Subtitle_<clip> in every language, the spoken lines without their stress marks."""
    folder = os.path.join(CONTENT, "audio", "voice")
    out = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            line = json.load(f)
        key = line["key"]
        texts = dict(SUBTITLE_TRANSLATIONS.get(key, {}))
        texts.update(line["lines"])
        missing = [lang for lang in LANGUAGES if lang not in texts]
        if missing:
            raise SystemExit("ui_scene: no subtitle for %s in %s" % (key, ", ".join(missing)))
        out["Subtitle_" + key] = {lang: texts[lang].replace("*", "") for lang in LANGUAGES}
    return out


PLAYER_STRINGS = {
    "Settings_Subtitles": {"en": "Subtitles", "de": "Untertitel", "fr": "Sous-titres", "it": "Sottotitoli",
                           "es": "Subtítulos"},
    "Settings_HotspotReveal": {"en": "Show hotspots", "de": "Fundstellen zeigen", "fr": "Montrer les zones",
                               "it": "Mostra i punti", "es": "Mostrar zonas"},
    "Settings_Music": {"en": "Music", "de": "Musik", "fr": "Musique", "it": "Musica", "es": "Música"},
    "Settings_Effects": {"en": "Effects", "de": "Effekte", "fr": "Effets", "it": "Effetti", "es": "Efectos"},
    "Settings_Voice": {"en": "Voice", "de": "Stimme", "fr": "Voix", "it": "Voce", "es": "Voz"},
}


# --- The item popup --------------------------------------------------------------------------


def item_popup():
    popup = "MainUI/ItemPopup"
    window = popup + "/SafeArea/Window"
    return obj("ItemPopup", [
        stretch(), canvas(), group(), fade(0.3),
        comp("Trovask.Vorn.UI.ItemPopup", {
            "identifier": "ItemPopup", "transition": popup + "#Trovask.Vorn.UI.FadeTransition",
            "clickBlocker": popup + "/Blocker#Trovask.Vorn.UI.ClickBlocker", "AllowItemShortcut": True,
            "inventoryPanelID": "InventoryPanel",
            "titleText": window + "/Title#Trovask.Engine.Text", "descriptionText": window + "/Description#Trovask.Engine.Text",
            "iconImage": window + "/Icon#Trovask.Engine.Image", "button": window + "/Inspect#Trovask.Engine.Button"}),
    ], [
        click_blocker(popup + "/Blocker", 0.7),
        safe_area([
            # Taps on the window go through to the blocker behind it and close the popup; only the
            # button takes its own.
            # The icon stands left of the name and the description, never under them; the window
            # keeps clear of the remarks at the top and the tutorial's text at the bottom.
            obj("Window", [rect(size=(680, 410)), image(PANEL[:3] + [1])], [
                label("Header", "ItemPopup_Found", 24, rect((0, 1), (1, 1), (0.5, 1), (0, -18), (-40, 34)), color=MUTED),
                obj("Icon", [rect((0, 1), None, (0, 1), (32, -62), (128, 128)), image([1, 1, 1, 1], enabled=False,
                                                                                      preserveAspect=True)]),
                obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (92, -56), (-248, 84)), text("", 32, align="MiddleLeft")]),
                obj("Description", [rect((0, 1), (1, 1), (0.5, 1), (92, -146), (-248, 96)),
                                    text("", 24, align="UpperLeft", color=MUTED)]),
                button_face("Inspect", rect((0.5, 0), None, (0.5, 0), (0, 72), (320, 96)), None, extra=[], children=[
                    label("Label", "ItemPopup_Inspect", 28)]),
                # A text cannot lie under its own glow, so the "tap" line's glow is the band before it.
                # Two lines of 24 units fit its box at the largest text size.
                glow(rect((0.5, 0), None, (0.5, 0), (0, 8), (648, 64)), "TapHintGlow"),
                obj("TapHint", [rect((0.5, 0), None, (0.5, 0), (0, 8), (648, 64)), text("", 24, color=MUTED), localized(
                    "ItemPopup_TapToContinue"),
                    comp("Trovask.Vorn.AttentionEffectUI", {"crossSceneIdentifier": "ItemPopupClose", "fadeDuration": 0.4,
                                                            "uiParticleSystem": window + "/TapHintGlow#Trovask.Engine.Image"})]),
            ]),
        ]),
    ])


def ui_scene():
    main = obj("MainUI", [
        comp("Trovask.Engine.RectTransform"),
        comp("Trovask.Engine.Canvas", {"sortingOrder": 5}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        comp("Trovask.Vorn.UI.Raycaster"),
        comp("Trovask.Vorn.UI.MainUI", {"fadeDuration": 0.8, "sortingOrderForModalPanels": 10,
                                        "inventoryUI": "MainUI/Inventory#Trovask.Engine.CanvasGroup",
                                        "menuBarUI": "MainUI/MenuBar#Trovask.Engine.CanvasGroup",
                                        "backNavigationUI": "MainUI/BackNavigation#Trovask.Engine.CanvasGroup"}),
        comp("Trovask.Vorn.UI.AndroidBackButton"),
        # Every text below grows by 30 % while the player asks for large text.
        comp("Trovask.Vorn.UI.TextSize"),
    ], [
        # Drawn in this order, later ones on top: the always-present parts, the inventory, the
        # remarks, then the modal panels, and the tutorial's text above everything.
        inventory_hud(), back_navigation(), menu_bar(), inventory_panel(), environment_feedback(),
        hint_menu(), settings(), item_popup(), tutorial_panel(),
    ])
    puzzles = obj("PuzzleManager", [comp("Trovask.Vorn.PuzzleManager", {"starCalculator": "StarCalculator_Bonus"})], [
        obj("Puzzle_CheckIn", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_CheckIn", "items": ["Item_CheckInKey"],
            "interactionElementType": "CheckInCombinationLockSaveData"})]),
        obj("Puzzle_Strongbox", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Strongbox", "items": ["Item_PosterCorner"],
            "interactionElementType": "OutlawsCombinationLockSaveData"})]),
        # Solved by the first ride to floor 1; the "1" button is archived by the lift when fitted.
        obj("Puzzle_LiftUp", [comp("Trovask.Vorn.ElevatorPuzzle", {
            "hintCollection": "HintCollection_LiftUp", "targetFloor": "Floor_1"})]),
        # The suite: the globe opens onto the luggage label, the label opens the briefcase, and the
        # year-wheel from it takes the player to 1921 (solved on arrival).
        obj("Puzzle_Globe", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Globe", "items": [], "interactionElementType": "GlobeDialSaveData"})]),
        obj("Puzzle_Briefcase", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Briefcase", "items": ["Item_LuggageLabel"],
            "interactionElementType": "BriefcaseLockSaveData"})]),
        obj("Puzzle_Journey1921", [comp("Trovask.Vorn.TimeTravelPuzzle", {
            "hintCollection": "HintCollection_Journey1921", "items": [],
            "interactionElementType": "BriefcaseLockSaveData", "targetYear": "Year_1921"})]),
        # The suite of 1921: the form releases the vase, the fortune slip's beasts open the stand.
        obj("Puzzle_VaseForm", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_VaseForm", "items": [], "interactionElementType": "VaseFormSaveData"})]),
        obj("Puzzle_Zodiac", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Zodiac", "items": ["Item_FortuneSlip"],
            "interactionElementType": "ZodiacLockSaveData"})]),
        # The bar of 1921: the sheet music played opens the curtain on the gramophone, the band's
        # note stacks its records, and the drawer gives the third notebook.
        obj("Puzzle_Piano", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Piano", "items": ["Item_SheetMusic"],
            "interactionElementType": "PianoSaveData"})]),
        obj("Puzzle_Gramophone", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Gramophone", "items": ["Item_BandNote"],
            "interactionElementType": "GramophoneSaveData"})]),
        # The foyer of 1921: the answer keyed on the telegraph prints the telegram, whose directions
        # open the safe (notebook 04 and the sigil tablet).
        obj("Puzzle_Telegraph", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Telegraph", "items": [], "interactionElementType": "TelegraphSaveData"})]),
        obj("Puzzle_Safe", [comp("Trovask.Vorn.Puzzle", {
            "hintCollection": "HintCollection_Safe", "items": ["Item_Telegram"], "interactionElementType": "SafeSaveData"})]),
    ])
    return {"name": "UI", "objects": [
        obj("InputController", [comp("Trovask.Vorn.PlayerInputController")]),
        hotspot_reveal(),
        main,
        subtitle_band(),
        puzzles,
    ] + reporting_objects() + [
        obj("PuzzleSolvedSound", [comp("Trovask.Vorn.PuzzleSolvedSound", {"solvedSound": "SoundEffect_PuzzleSolved"})]),
        # A save that fails is told once, in the remark panel.
        obj("SaveProblemNotice", [comp("Trovask.Vorn.SaveProblemNotice", {"panelIdentifier": "EnvironmentFeedback"})]),
        tools(),
        lighter_flame(),
        tool_tutorials(),
        # Behind every item model (they stand at z = -2.5, their cameras in front of them), on the
        # item layer and drawn only while the inventory is open: whatever is drawn before the item
        # camera, the model is seen against the workbench.
        obj("WorkbenchBackdrop", [comp("Trovask.Engine.SpriteRenderer", {
            "size": [120, 60], "color": [0.1, 0.085, 0.075, 1], "sortingOrder": -100, "layer": ITEM_LAYER}, enabled=False)],
            position=[0, 0, 6]),
    ]}


# --- Room_Test and its item ------------------------------------------------------------------


def room_test():
    world_text = lambda name, key, size, position, color=CREAM: obj(name, [
        comp("Trovask.Engine.TextRenderer", {"text": "", "fontSize": size, "color": color, "alignment": "MiddleCenter",
                                             "sortingOrder": 6}), localized(key)], position=position)
    view = obj("Room_Test", [], [
        obj("Wall", [comp("Trovask.Engine.SpriteRenderer", {"size": [12, 7], "color": [0.2, 0.22, 0.24, 1]})],
            position=[0, 0, 0.5]),
        obj("Floor", [comp("Trovask.Engine.SpriteRenderer", {"size": [12, 1.8], "color": [0.26, 0.2, 0.15, 1],
                                                             "sortingOrder": 1})], position=[0, -2.3, 0.4]),
        # 1.3 world units = 166 px of the 1280 px reference: above the 64 dp of an item.
        obj("Item_TestBox", [
            comp("Trovask.Engine.SpriteRenderer", {"size": [0.9, 0.9], "color": [0.62, 0.42, 0.24, 1], "sortingOrder": 3}),
            comp("Trovask.Engine.BoxCollider2D", {"size": [1.3, 1.3]}),
        ], [obj("Band", [comp("Trovask.Engine.SpriteRenderer", {"size": [0.92, 0.16], "color": BRASS, "sortingOrder": 4})],
                position=[0, 0.18, 0])], tag="Item", position=[-2.6, -1.6, 0]),
        obj("Sign", [
            comp("Trovask.Engine.SpriteRenderer", {"size": [2.6, 1.1], "color": [0.45, 0.33, 0.2, 1], "sortingOrder": 3}),
            comp("Trovask.Engine.BoxCollider2D", {"size": [2.6, 1.1]}),
            comp("Trovask.Vorn.EnvironmentFeedbackTrigger", {"localizationKey": "Feedback_Test_Sign", "delay": 0}),
        ], [world_text("Label", "Room_Test_Sign", 0.36, [0, 0, -0.01])], position=[2.2, 0.9, 0]),
    ], active=False)
    return {"name": "Room_Test", "objects": [
        obj("Main Camera", [
            comp("Trovask.Engine.Camera", {"fieldOfView": 60, "clearColor": [0.08, 0.08, 0.1, 1],
                                           "cullingMask": -1 & ~ITEM_LAYER_MASK}),
            comp("Trovask.Vorn.RoomFitter", {"targets": ["Room"], "mainCamera": "Main Camera"}),
        ], tag="MainCamera"),
        obj("Room", [comp("Trovask.Vorn.ItemStateManager")], [
            view,
            obj("RoomTone", [comp("Trovask.Audio.RoomTone")]),
        ]),
        obj("RoomSystems", [
            comp("Trovask.Vorn.CloseUpTransition", {"defaultSource": "Room/Room_Test"}),
            comp("Trovask.Vorn.ItemLoader"),
            comp("Trovask.Vorn.ItemCollectAnimation", {"duration": 0.5, "maxScale": 1.4}),
            comp("Trovask.Vorn.ItemCollector", {"collectAnimation": "RoomSystems#Trovask.Vorn.ItemCollectAnimation"}),
        ]),
    ]}


def mesh(name, shape, color, position=(0, 0, 0), rotation=None, **dims):
    fields = {"shape": shape}
    fields.update(dims)
    return obj(name, [
        comp("Trovask.Engine.MeshRenderer", {"layer": ITEM_LAYER}),
        comp("Trovask.Engine.ProceduralMesh", fields),
        comp("Trovask.Engine.RendererMaterial", {"shader": "Lit", "color": color}),
    ], position=list(position), rotation=rotation)


# What the workbench's interface covers of the safe area, in reference units: the title panel at
# the top, the item columns at the sides. Every item camera's fitter keeps the model inside the rest.
WORKBENCH_PADDING = {"top": 150, "bottom": 20, "left": 200, "right": 200}


def test_box_model():
    # The reference layout of an item model (see docs/game-ui.md): the root carries the set-up,
    # the box the camera is fitted to, the turning and the title's zoom detector; "Model" is what
    # turns; the cone and the camera are direct children of the root.
    wood = [0.58, 0.38, 0.22, 1]
    return obj("TestBox", [
        comp("Trovask.Vorn.ItemSetup"),
        comp("Trovask.Vorn.BoxVolume", {"size": [1.5, 1.5]}),
        comp("Trovask.Vorn.ItemRotation", {"targetTransform": "TestBox/Model", "smoothTime": 5}),
        comp("Trovask.Vorn.PinchZoomDetector"),
    ], [
        obj("Model", [], [
            mesh("Crate", "Box", wood, size=[0.9, 0.9, 0.9]),
            mesh("BandTop", "Box", BRASS, (0, 0.26, 0), size=[0.94, 0.1, 0.94]),
            mesh("BandBottom", "Box", BRASS, (0, -0.26, 0), size=[0.94, 0.1, 0.94]),
            mesh("Knob", "Sphere", [0.3, 0.25, 0.2, 1], (0, 0, -0.47), radius=0.07),
            obj("Stencil", [comp("Trovask.Engine.TextRenderer", {"text": "TEST", "fontSize": 0.16, "color": [0.2, 0.13, 0.08, 1],
                                                                 "layer": ITEM_LAYER})], position=[0, 0.05, -0.46]),
        ], rotation=[-20, 35, 0]),
        obj("ZoomCone", [comp("Trovask.Vorn.ConeVolume", {"itemBounds": "TestBox#Trovask.Vorn.BoxVolume", "maxRadius": 0.5,
                                                          "distanceAtMaxZoomIn": 0.9})]),
        obj("ItemCamera", [
            comp("Trovask.Engine.Camera", {"fieldOfView": 40, "nearClip": 0.05, "farClip": 80, "depth": 10,
                                           "clearColor": [0.1, 0.085, 0.075, 1], "cullingMask": ITEM_LAYER_MASK}),
            comp("Trovask.Vorn.CameraItemFitter", {"useSafeArea": True, "defaultPixelPadding": WORKBENCH_PADDING}),
            comp("Trovask.Vorn.PinchZoom"),
        ], position=[0, 0, -4]),
    ])


# --- Data --------------------------------------------------------------------------------------


def data(type_name, fields):
    return {"type": type_name, "fields": fields}


HINTS = {"CheckIn": 3, "Strongbox": 3, "LiftUp": 3, "Globe": 3, "Briefcase": 3, "Journey1921": 3, "VaseForm": 3, "Zodiac": 3,
         "Piano": 3, "Gramophone": 3, "Telegraph": 3, "Safe": 3}


def hint_content(puzzle, index):
    # Built into the open card's scroll view: as wide as the view, as tall as its text.
    key = "Hint_%s_%d" % (puzzle, index)
    return obj("HintContent_%s_%d" % (puzzle, index), [
        rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)),
        text("", 26, align="UpperCenter"),
        localized(key),
    ])


# --- Strings -----------------------------------------------------------------------------------

STRINGS = {
    # The tool and read-mode tutorials.
    "Tutorial_Lighter": {
        "en": "Tap the lighter to take it in hand, then hold your finger on the item.",
        "de": "Tippe auf das Feuerzeug, um es zu nehmen, und halte dann den Finger auf den Gegenstand.",
        "fr": "Touche le briquet pour le prendre, puis garde le doigt sur l'objet.",
        "it": "Tocca l'accendino per prenderlo, poi tieni il dito sull'oggetto.",
        "es": "Toca el mechero para cogerlo y mantén el dedo sobre el objeto.",
    },
    "Tutorial_ReadModeEnter": {
        "en": "Spread two fingers on it to read it.",
        "de": "Zieh zwei Finger darauf auseinander, um es zu lesen.",
        "fr": "Écarte deux doigts dessus pour le lire.",
        "it": "Allarga due dita sopra per leggerlo.",
        "es": "Separa dos dedos encima para leerlo.",
    },
    "Tutorial_ReadModeScroll": {
        "en": "Drag one finger up or down to move along it.",
        "de": "Zieh einen Finger nach oben oder unten, um weiterzulesen.",
        "fr": "Glisse un doigt vers le haut ou le bas pour le parcourir.",
        "it": "Trascina un dito in su o in giù per scorrerlo.",
        "es": "Desliza un dedo arriba o abajo para recorrerlo.",
    },
    "Tutorial_ReadModeExit": {
        "en": "Pinch two fingers together to stop reading.",
        "de": "Zieh zwei Finger zusammen, um mit dem Lesen aufzuhören.",
        "fr": "Rapproche deux doigts pour arrêter de lire.",
        "it": "Avvicina due dita per smettere di leggere.",
        "es": "Junta dos dedos para dejar de leer.",
    },
    "Hint_CheckIn_1": {
        "en": "The box wants a guest's code. Guests carry keys.",
        "de": "Die Kiste will den Code eines Gastes. Gäste tragen Schlüssel bei sich.",
        "fr": "La boîte veut le code d'un client. Les clients ont des clés.",
        "it": "La scatola vuole il codice di un ospite. Gli ospiti hanno delle chiavi.",
        "es": "La caja quiere el código de un huésped. Los huéspedes llevan llaves.",
    },
    "Hint_CheckIn_2": {
        "en": "Open your inventory, pick the key and turn it over: the back of its tag is punched.",
        "de": "Öffne dein Inventar, wähle den Schlüssel und dreh ihn um: Die Rückseite des Anhängers ist gelocht.",
        "fr": "Ouvre ton inventaire, prends la clé et retourne-la : le dos de l'étiquette est perforé.",
        "it": "Apri l'inventario, scegli la chiave e girala: il retro della targhetta è forato.",
        "es": "Abre el inventario, elige la llave y dale la vuelta: el dorso de la etiqueta está perforado.",
    },
    "Hint_CheckIn_3": {
        "en": "Count the holes in each group: 2, 4, 1, 3. Dial 2-4-1-3 from left to right.",
        "de": "Zähle die Löcher jeder Gruppe: 2, 4, 1, 3. Stelle von links nach rechts 2-4-1-3 ein.",
        "fr": "Compte les trous de chaque groupe : 2, 4, 1, 3. Compose 2-4-1-3 de gauche à droite.",
        "it": "Conta i fori di ogni gruppo: 2, 4, 1, 3. Componi 2-4-1-3 da sinistra a destra.",
        "es": "Cuenta los agujeros de cada grupo: 2, 4, 1, 3. Marca 2-4-1-3 de izquierda a derecha.",
    },
    "Hint_Strongbox_1": {
        "en": "The box pays the reward on the warrant's terms, and the warrant hangs on the wall.",
        "de": "Die Kiste zahlt die Belohnung nach den Bedingungen des Steckbriefs, und der hängt an der Wand.",
        "fr": "La boîte paie la prime selon les termes de l'avis de recherche, et l'avis est au mur.",
        "it": "La cassa paga la taglia alle condizioni del mandato, e il mandato è appeso al muro.",
        "es": "La caja paga la recompensa según los términos de la orden, y la orden cuelga de la pared.",
    },
    "Hint_Strongbox_2": {
        "en": "The poster is missing a digit, and someone changed its terms. Find the burnt corner in the "
              "fireplace and read both sides in the inventory.",
        "de": "Dem Plakat fehlt eine Ziffer, und jemand hat seine Bedingungen geändert. Such die verbrannte Ecke "
              "im Kamin und lies im Inventar beide Seiten.",
        "fr": "Il manque un chiffre à l'affiche, et quelqu'un a changé ses termes. Trouve le coin brûlé dans la "
              "cheminée et lis ses deux faces dans l'inventaire.",
        "it": "Al manifesto manca una cifra, e qualcuno ne ha cambiato le condizioni. Trova l'angolo bruciato nel "
              "camino e leggine entrambi i lati nell'inventario.",
        "es": "Al cartel le falta una cifra, y alguien cambió sus términos. Busca la esquina quemada en la "
              "chimenea y lee ambas caras en el inventario.",
    },
    "Hint_Strongbox_3": {
        "en": "First ring ALIVE, then 3, 7, 5.",
        "de": "Erster Ring LEBENDIG, dann 3, 7, 5.",
        "fr": "Premier anneau VIVANT, puis 3, 7, 5.",
        "it": "Primo anello VIVO, poi 3, 7, 5.",
        "es": "Primer anillo VIVO, luego 3, 7, 5.",
    },
    # Puzzle titles: each puzzle's identifier + "_Title".
    "Puzzle_CheckIn_Title": {
        "en": "The check-in desk", "de": "Die Rezeption", "fr": "La réception", "it": "Il banco della reception",
        "es": "El mostrador de recepción",
    },
    "Puzzle_Strongbox_Title": {
        "en": "The outlaws' strongbox", "de": "Die Geldkassette der Gesetzlosen", "fr": "Le coffre des hors-la-loi",
        "it": "La cassaforte dei fuorilegge", "es": "La caja fuerte de los forajidos",
    },
    "Hint_LiftUp_1": {
        "en": "The panel has no buttons and the cable box is a tangle. Something cold in the bar is keeping a note.",
        "de": "Das Tableau hat keine Knöpfe, und im Kabelkasten herrscht Wirrwarr. Etwas Kaltes in der Bar hütet "
              "einen Zettel.",
        "fr": "Le tableau n'a pas de boutons et la boîte à câbles est un fouillis. Quelque chose de froid au bar "
              "garde une note.",
        "it": "Il pannello non ha pulsanti e la scatola dei cavi è un groviglio. Qualcosa di freddo nel bar custodisce "
              "un biglietto.",
        "es": "El panel no tiene botones y la caja de cables es un lío. Algo frío en el bar guarda una nota.",
    },
    "Hint_LiftUp_2": {
        "en": "Hold the lighter's flame to the ice cube on the workbench. Then open the cable box while you carry "
              "the '1' button, and wire it the way the note shows.",
        "de": "Halte die Flamme des Feuerzeugs an den Eiswürfel auf der Werkbank. Öffne dann den Kabelkasten, "
              "während du den Knopf '1' trägst, und verkable ihn, wie es der Zettel zeigt.",
        "fr": "Approche la flamme du briquet du glaçon sur l'établi. Ouvre ensuite la boîte à câbles en portant "
              "le bouton '1', et branche-la comme le montre la note.",
        "it": "Avvicina la fiamma dell'accendino al cubetto di ghiaccio sul banco. Poi apri la scatola dei cavi "
              "mentre porti il pulsante '1' e collegala come mostra il biglietto.",
        "es": "Acerca la llama del mechero al cubito de hielo en el banco. Luego abre la caja de cables mientras "
              "llevas el botón '1' y conéctala como muestra la nota.",
    },
    "Hint_LiftUp_3": {
        "en": "Sockets left to right: red ✚, empty, green ●, purple ▲, empty. Then press '1'.",
        "de": "Buchsen von links nach rechts: rot ✚, leer, grün ●, lila ▲, leer. Dann drück '1'.",
        "fr": "Prises de gauche à droite : rouge ✚, vide, vert ●, violet ▲, vide. Puis appuie sur '1'.",
        "it": "Prese da sinistra a destra: rosso ✚, vuota, verde ●, viola ▲, vuota. Poi premi '1'.",
        "es": "Enchufes de izquierda a derecha: rojo ✚, vacío, verde ●, morado ▲, vacío. Luego pulsa '1'.",
    },
    "Puzzle_LiftUp_Title": {
        "en": "The first ride", "de": "Die erste Fahrt", "fr": "Le premier trajet", "it": "La prima corsa",
        "es": "El primer viaje",
    },
    "Hint_Globe_1": {
        "en": "The globe's meridian has three number wheels. Where in the world is Kestrelmoor?",
        "de": "Der Meridian des Globus hat drei Zahlenräder. Wo auf der Welt liegt Kestrelmoor?",
        "fr": "Le méridien du globe porte trois molettes à chiffres. Où se trouve Kestrelmoor dans le monde ?",
        "it": "Il meridiano del mappamondo ha tre rotelle numerate. Dove si trova Kestrelmoor nel mondo?",
        "es": "El meridiano del globo tiene tres ruedas de números. ¿Dónde está Kestrelmoor en el mundo?",
    },
    "Hint_Globe_2": {
        "en": "Edda's letter in your notebook is written on hotel paper. Read the letterhead.",
        "de": "Eddas Brief in deinem Notizbuch ist auf Hotelpapier geschrieben. Lies den Briefkopf.",
        "fr": "La lettre d'Edda dans ton carnet est écrite sur du papier de l'hôtel. Lis l'en-tête.",
        "it": "La lettera di Edda nel tuo taccuino è scritta su carta dell'hotel. Leggi l'intestazione.",
        "es": "La carta de Edda en tu cuaderno está escrita en papel del hotel. Lee el membrete.",
    },
    "Hint_Globe_3": {
        "en": "52° N and 7° W: set the wheels to 5, 2, 7.",
        "de": "52° N und 7° W: Stell die Räder auf 5, 2, 7.",
        "fr": "52° N et 7° O : règle les molettes sur 5, 2, 7.",
        "it": "52° N e 7° O: imposta le rotelle su 5, 2, 7.",
        "es": "52° N y 7° O: pon las ruedas en 5, 2, 7.",
    },
    "Puzzle_Globe_Title": {
        "en": "Where in the world", "de": "Wo auf der Welt", "fr": "Où dans le monde", "it": "Dove nel mondo",
        "es": "En qué lugar del mundo",
    },
    "Hint_Briefcase_1": {
        "en": "Three shape wheels, and a label with strong views on which way is up.",
        "de": "Drei Formenräder und ein Anhänger mit festen Ansichten darüber, wo oben ist.",
        "fr": "Trois molettes à formes, et une étiquette qui sait très bien où est le haut.",
        "it": "Tre rotelle di forme e un'etichetta con idee precise su dove sia l'alto.",
        "es": "Tres ruedas de formas y una etiqueta muy segura de dónde es arriba.",
    },
    "Hint_Briefcase_2": {
        "en": "Copy the label's three drawings onto the wheels, top shape over bottom shape, then do what its "
              "arrow says.",
        "de": "Übertrag die drei Zeichnungen des Anhängers auf die Räder, obere Form über unterer, und tu dann, "
              "was sein Pfeil sagt.",
        "fr": "Reporte les trois dessins de l'étiquette sur les molettes, forme du haut sur forme du bas, puis "
              "fais ce que dit sa flèche.",
        "it": "Riporta i tre disegni dell'etichetta sulle rotelle, forma in alto sopra forma in basso, poi fai "
              "ciò che dice la sua freccia.",
        "es": "Copia los tres dibujos de la etiqueta en las ruedas, forma de arriba sobre forma de abajo, y luego "
              "haz lo que dice su flecha.",
    },
    "Hint_Briefcase_3": {
        "en": "Circle over triangle; upside-down pentagon over pentagon; upside-down triangle over circle. Then "
              "turn your phone upside down.",
        "de": "Kreis über Dreieck; umgedrehtes Fünfeck über Fünfeck; umgedrehtes Dreieck über Kreis. Dann dreh "
              "dein Handy auf den Kopf.",
        "fr": "Cercle sur triangle ; pentagone renversé sur pentagone ; triangle renversé sur cercle. Puis "
              "retourne ton téléphone.",
        "it": "Cerchio sopra triangolo; pentagono capovolto sopra pentagono; triangolo capovolto sopra cerchio. "
              "Poi capovolgi il telefono.",
        "es": "Círculo sobre triángulo; pentágono invertido sobre pentágono; triángulo invertido sobre círculo. "
              "Luego pon el teléfono boca abajo.",
    },
    "Puzzle_Briefcase_Title": {
        "en": "This side up", "de": "Diese Seite oben", "fr": "Ce côté en haut", "it": "Questo lato in alto",
        "es": "Este lado arriba",
    },
    "Hint_Journey1921_1": {
        "en": "Edda's year-wheel goes to any year a room remembers, if you can spell the year in its symbols.",
        "de": "Eddas Jahresrad führt in jedes Jahr, an das sich ein Raum erinnert, wenn du das Jahr in seinen "
              "Zeichen schreiben kannst.",
        "fr": "La roue des années d'Edda mène à toute année dont une pièce se souvient, si tu sais l'écrire "
              "avec ses signes.",
        "it": "La ruota degli anni di Edda porta in ogni anno che una stanza ricorda, se sai scriverlo con i "
              "suoi simboli.",
        "es": "La rueda de los años de Edda lleva a cualquier año que una habitación recuerde, si sabes "
              "escribirlo con sus símbolos.",
    },
    "Hint_Journey1921_2": {
        "en": "Your notebook has a page that matches digits to the wheel's symbols, and her letter says which "
              "year she wrote from.",
        "de": "Dein Notizbuch hat eine Seite, die den Ziffern die Zeichen des Rads zuordnet, und ihr Brief sagt, "
              "aus welchem Jahr sie schrieb.",
        "fr": "Ton carnet a une page qui associe les chiffres aux signes de la roue, et sa lettre dit de quelle "
              "année elle écrivait.",
        "it": "Il tuo taccuino ha una pagina che abbina le cifre ai simboli della ruota, e la sua lettera dice "
              "da quale anno scriveva.",
        "es": "Tu cuaderno tiene una página que empareja las cifras con los símbolos de la rueda, y su carta "
              "dice desde qué año escribía.",
    },
    "Hint_Journey1921_3": {
        "en": "Dial 1-9-2-1: dot, ringed dot, upper half-circle with a dot, dot. Then wait for the tunnel.",
        "de": "Stell 1-9-2-1 ein: Punkt, Punkt im Kreis, oberer Halbkreis mit Punkt, Punkt. Dann warte auf den "
              "Tunnel.",
        "fr": "Compose 1-9-2-1 : point, point cerclé, demi-cercle du haut avec un point, point. Puis attends le "
              "tunnel.",
        "it": "Componi 1-9-2-1: punto, punto cerchiato, semicerchio superiore con un punto, punto. Poi aspetta "
              "il tunnel.",
        "es": "Marca 1-9-2-1: punto, punto en un círculo, semicírculo superior con un punto, punto. Luego espera "
              "el túnel.",
    },
    "Puzzle_Journey1921_Title": {
        "en": "The year-wheel", "de": "Das Jahresrad", "fr": "La roue des années", "it": "La ruota degli anni",
        "es": "La rueda de los años",
    },
    "Hint_VaseForm_1": {
        "en": "The insurer will release the vase only if the form describes it exactly.",
        "de": "Die Versicherung gibt die Vase nur frei, wenn das Formular sie genau beschreibt.",
        "fr": "L'assureur ne libérera le vase que si le formulaire le décrit exactement.",
        "it": "L'assicuratore svincolerà il vaso solo se il modulo lo descrive con esattezza.",
        "es": "La aseguradora solo liberará el jarrón si el formulario lo describe con exactitud.",
    },
    "Hint_VaseForm_2": {
        "en": "Tick every property the vase really has and nothing else. The mirror at the back of the cabinet "
              "shows the sides you can't see.",
        "de": "Kreuze jede Eigenschaft an, die die Vase wirklich hat, und sonst nichts. Der Spiegel hinten in der "
              "Vitrine zeigt die Seiten, die du nicht sehen kannst.",
        "fr": "Coche chaque propriété que le vase a vraiment, et rien d'autre. Le miroir au fond de la vitrine "
              "montre les côtés que tu ne vois pas.",
        "it": "Spunta ogni proprietà che il vaso ha davvero e nient'altro. Lo specchio in fondo alla vetrina "
              "mostra i lati che non vedi.",
        "es": "Marca cada propiedad que el jarrón tiene de verdad y nada más. El espejo del fondo de la vitrina "
              "muestra los lados que no ves.",
    },
    "Hint_VaseForm_3": {
        "en": "Tick blue glaze, two handles, painted kestrel and signed base. The 'crack' is a painted branch.",
        "de": "Kreuze blaue Glasur, zwei Henkel, gemalten Turmfalken und signierten Boden an. Der 'Sprung' ist ein "
              "gemalter Ast.",
        "fr": "Coche émail bleu, deux anses, crécerelle peinte et fond signé. La « fêlure » est une branche peinte.",
        "it": "Spunta smalto blu, due manici, gheppio dipinto e fondo firmato. La 'crepa' è un ramo dipinto.",
        "es": "Marca esmalte azul, dos asas, cernícalo pintado y base firmada. La 'grieta' es una rama pintada.",
    },
    "Puzzle_VaseForm_Title": {
        "en": "Release of a valuable", "de": "Freigabe eines Wertstücks", "fr": "Levée d'un objet de valeur",
        "it": "Svincolo di un oggetto di valore", "es": "Liberación de un objeto de valor",
    },
    "Hint_Zodiac_1": {
        "en": "Five element slots, twelve beasts, and a fortune waiting on the tea tray.",
        "de": "Fünf Elementfelder, zwölf Tiere und ein Glück, das auf dem Teetablett wartet.",
        "fr": "Cinq cases d'éléments, douze bêtes, et une bonne fortune qui attend sur le plateau à thé.",
        "it": "Cinque caselle degli elementi, dodici bestie e una fortuna che aspetta sul vassoio del tè.",
        "es": "Cinco casillas de elementos, doce bestias y una fortuna que espera en la bandeja del té.",
    },
    "Hint_Zodiac_2": {
        "en": "Tap the fortune cookie on the workbench until it cracks. Each line of the slip puts one beast "
              "with one element.",
        "de": "Tippe auf dem Werktisch auf den Glückskeks, bis er bricht. Jede Zeile des Zettels ordnet ein Tier "
              "einem Element zu.",
        "fr": "Touche le biscuit sur l'établi jusqu'à ce qu'il se casse. Chaque ligne du message associe une "
              "bête à un élément.",
        "it": "Tocca il biscotto sul banco finché non si rompe. Ogni riga del bigliettino abbina una bestia a "
              "un elemento.",
        "es": "Toca la galleta en el banco de trabajo hasta que se rompa. Cada línea del papelito une una "
              "bestia con un elemento.",
    },
    "Hint_Zodiac_3": {
        "en": "Fire: horse. Water: rat. Wood: rabbit. Metal: monkey. Earth: ox.",
        "de": "Feuer: Pferd. Wasser: Ratte. Holz: Hase. Metall: Affe. Erde: Ochse.",
        "fr": "Feu : cheval. Eau : rat. Bois : lapin. Métal : singe. Terre : bœuf.",
        "it": "Fuoco: cavallo. Acqua: topo. Legno: coniglio. Metallo: scimmia. Terra: bue.",
        "es": "Fuego: caballo. Agua: rata. Madera: conejo. Metal: mono. Tierra: buey.",
    },
    "Puzzle_Zodiac_Title": {
        "en": "The twelve beasts", "de": "Die zwölf Tiere", "fr": "Les douze bêtes", "it": "Le dodici bestie",
        "es": "Las doce bestias",
    },
    "Hint_Piano_1": {
        "en": "The sheet music has letters for the notes and small marks under them.",
        "de": "Das Notenblatt hat Buchstaben für die Noten und kleine Zeichen darunter.",
        "fr": "La partition a des lettres pour les notes et de petites marques dessous.",
        "it": "Lo spartito ha lettere per le note e piccoli segni sotto di esse.",
        "es": "La partitura tiene letras para las notas y pequeñas marcas debajo.",
    },
    "Hint_Piano_2": {
        "en": "p, mf and f are the three steps of the volume setting in the menu. Change the volume before the "
              "notes that ask for it.",
        "de": "p, mf und f sind die drei Stufen der Lautstärke im Menü. Stell die Lautstärke um, bevor du die "
              "Noten spielst, die sie verlangen.",
        "fr": "p, mf et f sont les trois crans du volume dans le menu. Change le volume avant les notes qui le "
              "demandent.",
        "it": "p, mf e f sono i tre livelli del volume nel menu. Cambia il volume prima delle note che lo "
              "chiedono.",
        "es": "p, mf y f son los tres niveles del volumen en el menú. Cambia el volumen antes de las notas que "
              "lo piden.",
    },
    "Hint_Piano_3": {
        "en": "Volume p: E, G. Volume mf: A, G. Volume f: the high C, then E.",
        "de": "Lautstärke p: E, G. Lautstärke mf: A, G. Lautstärke f: das hohe C, dann E.",
        "fr": "Volume p : E, G. Volume mf : A, G. Volume f : le do aigu (C'), puis E.",
        "it": "Volume p: E, G. Volume mf: A, G. Volume f: il do acuto (C'), poi E.",
        "es": "Volumen p: E, G. Volumen mf: A, G. Volumen f: el do agudo (C'), luego E.",
    },
    "Puzzle_Piano_Title": {
        "en": "Play it as written", "de": "Spiel es, wie es dasteht", "fr": "Joue-le comme c'est écrit",
        "it": "Suonalo come è scritto", "es": "Tócalo como está escrito",
    },
    "Hint_Gramophone_1": {
        "en": "Three records, one evening. The note on the gramophone gives the order.",
        "de": "Drei Platten, ein Abend. Der Zettel auf dem Grammophon nennt die Reihenfolge.",
        "fr": "Trois disques, une soirée. Le mot sur le gramophone donne l'ordre.",
        "it": "Tre dischi, una sera. Il biglietto sul grammofono dà l'ordine.",
        "es": "Tres discos, una noche. La nota del gramófono da el orden.",
    },
    "Hint_Gramophone_2": {
        "en": "Stack Dusk, Midnight, Dawn from the bottom, and turn each so the kestrel on its label points at "
              "the matching picture in the rim.",
        "de": "Staple Dämmerung, Mitternacht, Morgengrauen von unten und dreh jede so, dass der Falke auf ihrem "
              "Etikett auf das passende Bild im Rand zeigt.",
        "fr": "Empile Crépuscule, Minuit, Aube en partant du bas, et tourne chacun pour que le faucon de son "
              "étiquette montre l'image qui lui correspond sur le bord.",
        "it": "Impila Tramonto, Mezzanotte, Alba dal basso e gira ciascuno perché il gheppio sull'etichetta "
              "indichi l'immagine giusta sul bordo.",
        "es": "Apila Anochecer, Medianoche, Amanecer desde abajo y gira cada uno para que el cernícalo de su "
              "etiqueta señale el dibujo que le toca en el borde.",
    },
    "Hint_Gramophone_3": {
        "en": "Dusk at the bottom, kestrel to the setting sun (left); Midnight in the middle, kestrel to the "
              "clock (down); Dawn on top, kestrel to the rising sun (right).",
        "de": "Dämmerung unten, Falke zur untergehenden Sonne (links); Mitternacht in der Mitte, Falke zur Uhr "
              "(unten); Morgengrauen oben, Falke zur aufgehenden Sonne (rechts).",
        "fr": "Crépuscule en bas, faucon vers le soleil couchant (à gauche) ; Minuit au milieu, faucon vers "
              "l'horloge (en bas) ; Aube dessus, faucon vers le soleil levant (à droite).",
        "it": "Tramonto sotto, gheppio verso il sole che tramonta (a sinistra); Mezzanotte in mezzo, gheppio "
              "verso l'orologio (in basso); Alba sopra, gheppio verso il sole che sorge (a destra).",
        "es": "Anochecer abajo, cernícalo hacia el sol poniente (izquierda); Medianoche en medio, cernícalo "
              "hacia el reloj (abajo); Amanecer arriba, cernícalo hacia el sol naciente (derecha).",
    },
    "Puzzle_Gramophone_Title": {
        "en": "One evening", "de": "Ein Abend", "fr": "Une soirée", "it": "Una sera", "es": "Una noche",
    },
    "Hint_Telegraph_1": {
        "en": "The lamp keeps asking the same question in Morse code.",
        "de": "Die Lampe stellt immer wieder dieselbe Frage in Morsezeichen.",
        "fr": "La lampe pose sans cesse la même question en morse.",
        "it": "La lampada continua a fare la stessa domanda in codice Morse.",
        "es": "La lámpara repite la misma pregunta en código Morse.",
    },
    "Hint_Telegraph_2": {
        "en": "The Morse table is in your notebook. The lamp asks who dug the tunnel; Edda's page says what she "
              "always answered, and you saw his name in the bar of 2024.",
        "de": "Die Morsetabelle steht in deinem Notizbuch. Die Lampe fragt, wer den Tunnel gegraben hat; Eddas "
              "Seite sagt, was sie immer antwortete, und seinen Namen hast du in der Bar von 2024 gesehen.",
        "fr": "La table du morse est dans ton carnet. La lampe demande qui a creusé le tunnel ; la page d'Edda dit "
              "ce qu'elle répondait toujours, et tu as vu son nom dans le bar de 2024.",
        "it": "La tabella Morse è nel tuo taccuino. La lampada chiede chi ha scavato il tunnel; la pagina di Edda "
              "dice cosa rispondeva sempre, e il suo nome l'hai visto nel bar del 2024.",
        "es": "La tabla Morse está en tu cuaderno. La lámpara pregunta quién cavó el túnel; la página de Edda dice "
              "lo que ella respondía siempre, y su nombre lo viste en el bar de 2024.",
    },
    "Hint_Telegraph_3": {
        "en": "Key HARROW: \u00b7\u00b7\u00b7\u00b7  \u00b7\u2013  \u00b7\u2013\u00b7  \u00b7\u2013\u00b7  "
              "\u2013\u2013\u2013  \u00b7\u2013\u2013 (tap for a dot, hold for a dash, pause between letters).",
        "de": "Morse HARROW: \u00b7\u00b7\u00b7\u00b7  \u00b7\u2013  \u00b7\u2013\u00b7  \u00b7\u2013\u00b7  "
              "\u2013\u2013\u2013  \u00b7\u2013\u2013 (tippen für einen Punkt, halten für einen Strich, "
              "Pause zwischen den Buchstaben).",
        "fr": "Tape HARROW : \u00b7\u00b7\u00b7\u00b7  \u00b7\u2013  \u00b7\u2013\u00b7  \u00b7\u2013\u00b7  "
              "\u2013\u2013\u2013  \u00b7\u2013\u2013 (touche brève pour un point, longue pour un trait, "
              "une pause entre les lettres).",
        "it": "Batti HARROW: \u00b7\u00b7\u00b7\u00b7  \u00b7\u2013  \u00b7\u2013\u00b7  \u00b7\u2013\u00b7  "
              "\u2013\u2013\u2013  \u00b7\u2013\u2013 (tocca per un punto, tieni premuto per una linea, "
              "pausa tra le lettere).",
        "es": "Teclea HARROW: \u00b7\u00b7\u00b7\u00b7  \u00b7\u2013  \u00b7\u2013\u00b7  \u00b7\u2013\u00b7  "
              "\u2013\u2013\u2013  \u00b7\u2013\u2013 (toca para un punto, mantén para una raya, pausa "
              "entre letras).",
    },
    "Puzzle_Telegraph_Title": {
        "en": "The valley office asks", "de": "Das Talamt fragt", "fr": "Le bureau de la vallée demande",
        "it": "L'ufficio della valle chiede", "es": "La oficina del valle pregunta",
    },
    "Hint_Safe_1": {
        "en": "The telegram that came in reads like directions.",
        "de": "Das eingegangene Telegramm liest sich wie eine Wegbeschreibung.",
        "fr": "Le télégramme reçu se lit comme un itinéraire.",
        "it": "Il telegramma arrivato si legge come un insieme di indicazioni.",
        "es": "El telegrama que llegó se lee como unas indicaciones.",
    },
    "Hint_Safe_2": {
        "en": "The first number can be reached any way. Then turn left, numbers rising, and right, numbers "
              "falling, and don't go past the number you want.",
        "de": "Die erste Zahl erreichst du in jeder Richtung. Dann nach links drehen, die Zahlen steigen, und nach "
              "rechts, die Zahlen fallen, und nie über die gesuchte Zahl hinaus.",
        "fr": "Le premier nombre s'atteint dans n'importe quel sens. Puis tourne à gauche, les nombres montent, et "
              "à droite, les nombres descendent, sans dépasser le nombre voulu.",
        "it": "Il primo numero si raggiunge in qualsiasi verso. Poi gira a sinistra, i numeri salgono, e a destra, "
              "i numeri scendono, senza superare il numero che vuoi.",
        "es": "El primer número se alcanza en cualquier sentido. Luego gira a la izquierda, los números suben, y a "
              "la derecha, los números bajan, sin pasarte del número que buscas.",
    },
    "Hint_Safe_3": {
        "en": "Set 20 and let go. Turn left up to 65, let go. Turn right down to 40, let go.",
        "de": "Stell 20 ein und lass los. Nach links hoch bis 65, loslassen. Nach rechts runter bis 40, loslassen.",
        "fr": "Mets 20 et lâche. Tourne à gauche jusqu'à 65, lâche. Tourne à droite jusqu'à 40, lâche.",
        "it": "Imposta 20 e lascia. Gira a sinistra fino a 65, lascia. Gira a destra fino a 40, lascia.",
        "es": "Pon 20 y suelta. Gira a la izquierda hasta 65, suelta. Gira a la derecha hasta 40, suelta.",
    },
    "Puzzle_Safe_Title": {
        "en": "The telegram's directions", "de": "Die Wegweisung des Telegramms",
        "fr": "L'itinéraire du télégramme", "it": "Le indicazioni del telegramma",
        "es": "Las indicaciones del telegrama",
    },
    "HintMenu_Instruction": {
        "en": "Press and hold a card to reveal its hint.",
        "de": "Halte eine Karte gedrückt, um ihren Hinweis zu sehen.",
        "fr": "Maintiens une carte appuyée pour révéler son indice.",
        "it": "Tieni premuta una carta per svelare il suo indizio.",
        "es": "Mantén pulsada una carta para ver su pista.",
    },
    "ItemPopup_Found": {
        "en": "You found", "de": "Gefunden", "fr": "Trouvé", "it": "Hai trovato", "es": "Has encontrado",
    },
    "ItemPopup_Inspect": {
        "en": "Look closer", "de": "Genauer ansehen", "fr": "Examiner", "it": "Guarda meglio", "es": "Mirar de cerca",
    },
    "ItemPopup_TapToContinue": {
        "en": "Tap anywhere to put it in your bag.",
        "de": "Tippe irgendwo, um es in deine Tasche zu stecken.",
        "fr": "Touche l'écran pour le ranger dans ton sac.",
        "it": "Tocca un punto qualsiasi per metterlo nella borsa.",
        "es": "Toca en cualquier parte para guardarlo en la bolsa.",
    },
    # The card over everything on a phone held upright (the Loading scene's PortraitPrompt).
    "Screen_TurnPhone": {
        "en": "Turn your phone sideways to play.",
        "de": "Dreh dein Handy quer, um zu spielen.",
        "fr": "Tourne ton téléphone à l'horizontale pour jouer.",
        "it": "Ruota il telefono in orizzontale per giocare.",
        "es": "Gira el teléfono en horizontal para jugar.",
    },
    "Settings_Title": {
        "en": "Settings", "de": "Einstellungen", "fr": "Réglages", "it": "Impostazioni", "es": "Ajustes",
    },
    "Settings_Volume": {
        "en": "Volume", "de": "Lautstärke", "fr": "Volume", "it": "Volume", "es": "Volumen",
    },
    # The comfort rows.
    "Settings_LeftHanded": {
        "en": "Left-handed layout", "de": "Für Linkshänder", "fr": "Disposition pour gauchers",
        "it": "Disposizione per mancini", "es": "Diseño para zurdos",
    },
    "Settings_ReduceMotion": {
        "en": "Reduce motion", "de": "Weniger Bewegung", "fr": "Réduire les animations",
        "it": "Riduci il movimento", "es": "Reducir el movimiento",
    },
    "Settings_LargeText": {
        "en": "Larger text", "de": "Größere Schrift", "fr": "Texte plus grand", "it": "Testo più grande",
        "es": "Texto más grande",
    },
    # Shown once per run when a save fails, by the reason the device gave.
    "SaveProblem_DiskFull": {
        "en": "Your progress cannot be saved: the device's storage is full. Free some space to keep it.",
        "de": "Dein Fortschritt kann nicht gespeichert werden: Der Speicher des Geräts ist voll. Gib etwas Platz frei, um ihn zu behalten.",
        "fr": "Ta progression ne peut pas être enregistrée : la mémoire de l'appareil est pleine. Libère de la place pour la garder.",
        "it": "I tuoi progressi non possono essere salvati: la memoria del dispositivo è piena. Libera un po' di spazio per conservarli.",
        "es": "Tu progreso no se puede guardar: el almacenamiento del dispositivo está lleno. Libera espacio para conservarlo.",
    },
    "SaveProblem_ReadOnly": {
        "en": "Your progress cannot be saved: the game may not write to its folder on this device.",
        "de": "Dein Fortschritt kann nicht gespeichert werden: Das Spiel darf auf diesem Gerät nicht in seinen Ordner schreiben.",
        "fr": "Ta progression ne peut pas être enregistrée : le jeu n'a pas le droit d'écrire dans son dossier sur cet appareil.",
        "it": "I tuoi progressi non possono essere salvati: il gioco non può scrivere nella sua cartella su questo dispositivo.",
        "es": "Tu progreso no se puede guardar: el juego no puede escribir en su carpeta en este dispositivo.",
    },
    "SaveProblem_Other": {
        "en": "Your progress cannot be saved: the device refused to write the save file.",
        "de": "Dein Fortschritt kann nicht gespeichert werden: Das Gerät hat das Schreiben des Spielstands verweigert.",
        "fr": "Ta progression ne peut pas être enregistrée : l'appareil a refusé d'écrire la sauvegarde.",
        "it": "I tuoi progressi non possono essere salvati: il dispositivo ha rifiutato di scrivere il salvataggio.",
        "es": "Tu progreso no se puede guardar: el dispositivo se negó a escribir la partida guardada.",
    },
}

STRINGS.update(FEEDBACK_STRINGS)

# The test room's texts, in its own string tables.
TEST_STRINGS = {
    "Item_TestBox_Title": {
        "en": "Test crate", "de": "Testkiste", "fr": "Caisse d'essai", "it": "Cassa di prova", "es": "Caja de prueba",
    },
    "Item_TestBox_Description": {
        "en": "A plain wooden crate for trying out the bag and the workbench.",
        "de": "Eine schlichte Holzkiste, um Tasche und Werkbank auszuprobieren.",
        "fr": "Une simple caisse en bois pour essayer le sac et l'établi.",
        "it": "Una semplice cassa di legno per provare la borsa e il banco.",
        "es": "Una sencilla caja de madera para probar la bolsa y el banco.",
    },
    "Room_Test_Sign": {
        "en": "Notice", "de": "Aushang", "fr": "Avis", "it": "Avviso", "es": "Aviso",
    },
    "Feedback_Test_Sign": {
        "en": "Nothing to see here yet. The real rooms are upstairs.",
        "de": "Hier gibt es noch nichts zu sehen. Die echten Räume liegen oben.",
        "fr": "Rien à voir ici pour l'instant. Les vraies pièces sont à l'étage.",
        "it": "Qui non c'è ancora niente da vedere. Le stanze vere sono di sopra.",
        "es": "Aquí aún no hay nada que ver. Las salas de verdad están arriba.",
    },
}


# --- Writing -----------------------------------------------------------------------------------


def dumps(value, indent=0):
    """JSON with short objects and lists of plain values on one line, everything else one member
    a line, so scene files stay readable and diff well."""
    flat = json.dumps(value, ensure_ascii=False)
    plain = not isinstance(value, (dict, list)) or all(not isinstance(v, (dict, list)) for v in
                                                      (value.values() if isinstance(value, dict) else value))
    if plain and len(flat) + indent <= 110:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = ['%s%s: %s' % (pad, json.dumps(k, ensure_ascii=False), dumps(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dumps(v, indent + 1) for v in value) + "\n" + " " * indent + "]"
    return flat


def write(relative, value):
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value))
        f.write("\n")


def main():
    catalog = []

    def entry(key, file, kind, labels=None):
        e = {"key": key, "file": file, "type": kind}
        if labels:
            e["labels"] = labels
        catalog.append(e)

    write("scenes/UI.json", ui_scene())

    strings = dict(STRINGS)
    strings.update(PLAYER_STRINGS)
    strings.update(subtitle_strings())
    for lang in LANGUAGES:
        keys = sorted(strings)
        write("strings/ui/%s.json" % lang, data("Trovask.MirelLocalization.StringTableAsset",
                                                 {"keys": keys, "values": [strings[k][lang] for k in keys]}))
        entry("StringTable_UI_" + lang, "strings/ui/%s.json" % lang, "data", ["StringTable", lang])

    for puzzle, count in HINTS.items():
        contents = []
        for i in range(1, count + 1):
            key = "HintContent_%s_%d" % (puzzle, i)
            write("ui/hints/%s.json" % key, hint_content(puzzle, i))
            entry(key, "ui/hints/%s.json" % key, "template", ["HintContent"])
            contents.append(key)
        key = "HintCollection_" + puzzle
        write("data/ui/%s.json" % key, data("Trovask.Vorn.HintCollection", {"hintContents": contents}))
        entry(key, "data/ui/%s.json" % key, "data", ["HintCollection"])

    # The rating: hints used -> stars, a tenth star for bringing Edda home.
    write("data/ui/StarTable_Basic.json", data("Trovask.Vorn.StarTable", {
        "keys": [0, 1, 3, 5, 8, 12, 17, 23, 30], "values": [9, 8, 7, 6, 5, 4, 3, 2, 1]}))
    write("data/ui/StarCalculator_Basic.json", data("Trovask.Vorn.StarCalculator", {"table": "StarTable_Basic"}))
    write("data/ui/StarCalculator_Bonus.json", data("Trovask.Vorn.BonusStarCalculator", {
        "basicStarCalculatorAsset": "StarCalculator_Basic", "bonusPuzzleIdentifier": "Puzzle_Home"}))
    for key in ["StarTable_Basic", "StarCalculator_Basic", "StarCalculator_Bonus"]:
        entry(key, "data/ui/%s.json" % key, "data", ["Rating"])

    write("data/ui/SoundEffect_PuzzleSolved.json", data("Trovask.Audio.Sound.SoundEffect", {
        "name": "PuzzleSolved", "clips": ["Sfx_Chime"]}))
    entry("SoundEffect_PuzzleSolved", "data/ui/SoundEffect_PuzzleSolved.json", "data")

    for key, fields in TOOL_SOUNDS.items():
        write("data/ui/%s.json" % key, data("Trovask.Audio.Sound.SoundEffect", dict({"name": key}, **fields)))
        entry(key, "data/ui/%s.json" % key, "data", ["Sound"])
    for key, recipe in TOOL_RECIPES.items():
        write("audio/recipes/%s.json" % key, recipe)
        entry(key, "audio/rendered/%s.wav" % key, "bytes", ["Audio"])

    write_catalog("catalog/ui.json", catalog)

    # The test room, its item and texts: all under test/, listed in the test part only.
    test = []

    def test_entry(key, file, kind, labels):
        test.append({"key": key, "file": file, "type": kind, "labels": labels})

    write("test/scenes/Room_Test.json", room_test())
    test_entry("Room_Test", "test/scenes/Room_Test.json", "scene", ["Scene", "Room"])
    write("test/data/Item_TestBox.json", data("Trovask.Vorn.ItemUIData", {
        "titleKey": "Item_TestBox_Title", "descriptionKey": "Item_TestBox_Description", "itemType": "Regular", "inventoryIcon": "Icon_TestBox",
        "model": "Model_TestBox"}))
    test_entry("Item_TestBox", "test/data/Item_TestBox.json", "data", ["Item"])
    write("test/models/Model_TestBox.json", test_box_model())
    test_entry("Model_TestBox", "test/models/Model_TestBox.json", "template", ["Item", "Model"])
    # Drawn by scripts/content/icons.py.
    test_entry("Icon_TestBox", "test/icons/Icon_TestBox.png", "bytes", ["Sprite", "Icon"])
    for lang in LANGUAGES:
        keys = sorted(TEST_STRINGS)
        write("test/strings/%s.json" % lang, data("Trovask.MirelLocalization.StringTableAsset",
                                                  {"keys": keys, "values": [TEST_STRINGS[k][lang] for k in keys]}))
        test_entry("StringTable_Test_" + lang, "test/strings/%s.json" % lang, "data", ["StringTable", lang])
    write_catalog("test/catalog.json", test)


def write_catalog(relative, entries):
    with open(os.path.join(CONTENT, relative), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in entries))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
