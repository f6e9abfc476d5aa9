#!/usr/bin/env python3
"""Writes the debug menu's content: the scene "DebugMenu" (the menu panel, the gesture that opens
it, the menu's own cheats and the frame-rate and profiler texts), the four option widget templates
and the catalogue part content/debug/catalog.json. The catalogue never names that part: only a
development build adds it (UI::InstallDebugMenu), the web package leaves content/debug/ out.

    python3 scripts/content/debug_menu.py          # from the repository root

The menu's texts are the developers' and are not translated, so it has no string tables. Edit this
script, not the JSON.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_scene import CREAM, MUTED, BRASS, BUTTON, comp, obj, rect, stretch, corner, image, text, group, fade, write  # noqa: E402
import json  # noqa: E402

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))

WINDOW = [0.1, 0.11, 0.13, 1]
ROW = [0.16, 0.17, 0.2, 1]
WIDGET = [0.26, 0.28, 0.33, 1]
ROW_HEIGHT = 72

# Items the "Items" tab offers, with their icons.
ITEMS = [
    ("Item_CheckInKey", "Icon_CheckInKey"),
    ("Item_ElevatorButton_1", "Icon_ElevatorButton_1"),
    ("Item_IceCube", "Icon_IceCube"),
    ("Item_IceNote", "Icon_IceNote"),
    ("Item_Lighter", "Icon_Lighter"),
    ("Item_Notebook_01", "Icon_Notebook_01"),
    ("Item_PosterCorner", "Icon_PosterCorner"),
]

MENU = "DebugMenu"
WINDOW_PATH = MENU + "/Window"
TABS = WINDOW_PATH + "/Tabs"
PAGES = WINDOW_PATH + "/Pages"
ROW_PATH = WINDOW_PATH + "/RowTemplate"


def tab_button_template():
    path = TABS + "/TabButton"
    return obj("TabButton", [
        rect(size=(180, 64)), comp("Trovask.Engine.LayoutElement", {"preferredWidth": 180, "preferredHeight": 64}),
        image(WIDGET, raycast=True),
        comp("Trovask.Vorn.UI.TabButton", {"group": TABS + "#Trovask.Vorn.UI.TabGroup",
                                           "background": path + "#Trovask.Engine.Image",
                                           "label": path + "/Label#Trovask.Engine.Text",
                                           "selectedColor": [0.85, 0.66, 0.35, 1], "deselectedColor": [0.26, 0.28, 0.33, 1]}),
    ], [obj("Label", [stretch(), text("", 26, wrap=False)])], active=False)


def page_template():
    path = PAGES + "/Page"
    return obj("Page", [
        stretch(),
        comp("Trovask.Engine.ScrollRect", {"content": path + "/Viewport/Content", "viewport": path + "/Viewport",
                                           "horizontal": False, "vertical": True}),
        image([0, 0, 0, 0], raycast=True),
    ], [
        obj("Viewport", [stretch(), comp("Trovask.Engine.RectMask2D")], [
            obj("Content", [
                rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 2400)),
                comp("Trovask.Engine.VerticalLayoutGroup", {
                    "spacing": 8, "padding": {"left": 8, "right": 8, "top": 8, "bottom": 8},
                    "childControlWidth": True, "childControlHeight": True,
                    "childForceExpandWidth": True, "childForceExpandHeight": False}),
            ]),
        ]),
    ], active=False)


def row_template():
    return obj("RowTemplate", [
        rect(size=(0, ROW_HEIGHT)), comp("Trovask.Engine.LayoutElement", {"preferredHeight": ROW_HEIGHT, "minHeight": ROW_HEIGHT}),
        image(ROW),
        comp("Trovask.Vorn.UI.DebugOptionDisplay", {
            "label": ROW_PATH + "/Label#Trovask.Engine.Text", "iconContainer": ROW_PATH + "/Icon#Trovask.Engine.Image",
            "widgetContainer": ROW_PATH + "/Widget"}),
    ], [
        obj("Label", [rect((0, 0), (0.45, 1), (0, 0.5), (20, 0), (-20, 0)), text("", 24, align="MiddleLeft", color=MUTED)]),
        obj("Icon", [rect((0.45, 0.5), None, (0.5, 0.5), (0, 0), (56, 56)), image([1, 1, 1, 1], enabled=False, preserveAspect=True)]),
        obj("Widget", [rect((0.5, 0), (1, 1), (0.5, 0.5), (-6, 0), (-20, -12))]),
    ], active=False)


def menu():
    return obj(MENU, [
        rect((0, 0), (1, 1)),
        comp("Trovask.Engine.Canvas", {"sortingOrder": 90}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
        comp("Trovask.Vorn.UI.Raycaster"), group(), fade(0.2, MENU),
        comp("Trovask.Vorn.UI.DebugMenu", {
            "identifier": "DebugMenu", "canvas": MENU, "transition": MENU + "#Trovask.Vorn.UI.FadeTransition",
            "panelState": "Closed", "raycaster": MENU + "#Trovask.Vorn.UI.Raycaster",
            "optionDisplayTemplate": ROW_PATH + "#Trovask.Vorn.UI.DebugOptionDisplay",
            "tabPageContainer": PAGES, "tabButtonContainer": TABS}),
        comp("Trovask.Vorn.UI.DebugMenuOpener", {"menu": MENU + "#Trovask.Vorn.UI.DebugMenu",
                                                 "touchCount": 3, "holdSeconds": 1.0, "key": "Tab"}),
    ], [
        obj("Background", [stretch(), image([0, 0, 0, 0.55], raycast=True)]),
        obj("Window", [rect(size=(1160, 660)), image(WINDOW, raycast=True)], [
            obj("Title", [rect((0, 1), (0, 1), (0, 1), (24, -12), (300, 60)), text("Debug", 34, align="MiddleLeft", color=BRASS)]),
            obj("Tabs", [
                rect((0, 1), (1, 1), (0, 1), (24, -82), (-150, 64)),
                comp("Trovask.Engine.HorizontalLayoutGroup", {"spacing": 8, "childControlWidth": True, "childControlHeight": True,
                                                              "childForceExpandWidth": False, "childForceExpandHeight": False}),
                comp("Trovask.Vorn.UI.TabGroup", {"tabPagesParent": PAGES}),
            ], [tab_button_template()]),
            obj("Pages", [stretch(top=160, bottom=20, left=20, right=20)], [page_template()]),
            row_template(),
            obj("CloseButton", [corner((1, 1), (-12, -12), (96, 96)), image(WIDGET, raycast=True), comp("Trovask.Engine.Button"),
                                comp("Trovask.Vorn.UI.ClosePanelButton", {"panel": MENU + "#Trovask.Vorn.UI.DebugMenu"})],
                [obj("Label", [stretch(), text("\u2715", 36, wrap=False)])]),
        ]),
    ])


def stats():
    """The frame-rate and profiler texts, over everything, never taking a tap."""
    return obj("Stats", [
        rect((0, 0), (1, 1)), comp("Trovask.Engine.Canvas", {"sortingOrder": 95}),
        comp("Trovask.Engine.CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                             "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1}),
    ], [
        obj("FPS", [corner((0, 1), (12, -8), (260, 40)), text("", 24, align="UpperLeft", color=[0.6, 1, 0.6, 1], wrap=False),
                    comp("Trovask.Vorn.UI.ToggleFPSDisplay", {"text": "Stats/FPS#Trovask.Engine.Text"})]),
        obj("Profiler", [corner((0, 1), (12, -44), (420, 80)), text("", 22, align="UpperLeft", color=[0.6, 1, 0.6, 1]),
                         comp("Trovask.Vorn.UI.ProfilerDisplay", {"text": "Stats/Profiler#Trovask.Engine.Text"})]),
    ])


def click_areas():
    """The "Click Areas" switch, its outlines (made under it) and the overlay for its UI fills:
    no scaler, so its units are pixels; over the game's canvases, under the menu's."""
    return obj("ClickAreas", [
        comp("Trovask.Vorn.UI.ClickAreaDebug", {"overlay": "ClickAreas/Overlay#Trovask.Engine.Canvas",
                                                "outlineColor": [1, 0.2, 0.6, 0.9], "fillColor": [1, 0.2, 0.6, 0.3],
                                                "outlineWidth": 0.02, "outlineSortingOrder": 1000}),
    ], [
        obj("Overlay", [rect((0, 0), (1, 1)), comp("Trovask.Engine.Canvas", {"sortingOrder": 89})]),
    ])


def scene():
    return {"name": "DebugMenu", "objects": [
        menu(),
        stats(),
        obj("Cheats", [
            comp("Trovask.Vorn.UI.SaveFileCheats"), comp("Trovask.Vorn.UI.RoomCheats"),
            comp("Trovask.Vorn.UI.ItemCheats", {"items": [i for i, _ in ITEMS], "icons": [c for _, c in ITEMS]}),
            comp("Trovask.Vorn.UI.FeedbackFormCheats"), comp("Trovask.Vorn.UI.PerformanceCheats"),
        ]),
        click_areas(),
    ]}


# --- The option widgets ------------------------------------------------------------------------


def widget_toggle():
    root = "DebugOptionWidget_Toggle"
    return obj(root, [stretch()], [
        obj("Box", [corner((1, 0.5), (-8, 0), (56, 56)), image(WIDGET, raycast=True),
                    comp("Trovask.Engine.Toggle", {"graphic": root + "/Box/Check#Trovask.Engine.Image"})], [
            obj("Check", [stretch(10), image(BRASS, enabled=False)]),
        ]),
    ])


def widget_button():
    root = "DebugOptionWidget_Button"
    return obj(root, [stretch(), image([1, 1, 1, 1], raycast=True), comp("Trovask.Engine.Button")], [
        obj("Tint", [stretch(3), image(BUTTON)]),
        obj("Label", [stretch(), text("", 24, wrap=False, color=CREAM)]),
    ])


def widget_dropdown():
    root = "DebugOptionWidget_Dropdown"
    return obj(root, [stretch(), image(WIDGET, raycast=True), comp("Trovask.Engine.Button"),
                      comp("Trovask.Vorn.UI.DebugDropdown", {"button": root + "#Trovask.Engine.Button",
                                                             "label": root + "/Label#Trovask.Engine.Text"})], [
        obj("Label", [stretch(left=16, right=56), text("", 24, align="MiddleLeft", wrap=False)]),
        obj("Arrow", [corner((1, 0.5), (-12, 0), (40, 40)), text("\u25B8", 28, wrap=False, color=MUTED)]),
    ])


def widget_text():
    root = "DebugOptionWidget_Text"
    return obj(root, [stretch()], [
        obj("Value", [stretch(left=8), text("", 24, align="MiddleLeft", color=CREAM)]),
    ])


def main():
    entries = []
    write("debug/scenes/DebugMenu.json", scene())
    entries.append({"key": "DebugMenu", "file": "debug/scenes/DebugMenu.json", "type": "scene", "labels": ["Scene"]})
    for make in [widget_toggle, widget_button, widget_dropdown, widget_text]:
        value = make()
        key = value["name"]
        write("debug/ui/%s.json" % key, value)
        entries.append({"key": key, "file": "debug/ui/%s.json" % key, "type": "template", "labels": ["DebugMenu"]})
    with open(os.path.join(CONTENT, "debug/catalog.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in entries))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
