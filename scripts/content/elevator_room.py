#!/usr/bin/env python3
"""Writes the content of the lift cabin, Room_Elevator, the room between the floors.

    python3 scripts/content/elevator_room.py        (from the repository root, or anywhere)

It (re)writes, and nothing else:
  content/scenes/Room_Elevator.json        the cabin: views, the lift, the cable box, the buttons
  content/models/elevator/Model_*.json     the workbench model of the "L" button
  content/data/elevator/*.json             item data and sound effects
  content/strings/elevator/<lang>.json     the cabin's texts in the five languages
  content/catalog/elevator.json            the catalogue part listing all of the above

Laid out in the bar's screen units (bar_kit.py): one unit is 64 dp on the reference phone, things
further back are scaled up by the perspective factor, colliders too.
"""
import json
import os

from bar_kit import *  # noqa: F401,F403  (frame, scene building, shapes, palette)
from bar_models import item_model
import lighting  # noqa: E402

LANGS = ["en", "de", "fr", "it", "es"]
L = "Lift"
V = L + "/Room_Elevator"
CB = L + "/CloseUp_CableBox"
PANEL = CB + "/Panel"

# The house's floors (docs/content.md, the lift).
FLOORS = [("Floor_B", -1, "Room_Cellar", "B"), ("Floor_L", 0, "Room_Foyer", "L"), ("Floor_1", 1, "Room_Suite", "1")]
# Wires from the left, with their colours' shapes; sockets S1-S5 along the bottom.
# The floor rooms built so far; a floor whose room is not built yet leads nowhere (its button item
# is not in the game either).
BUILT = {"Room_Foyer", "Room_Suite"}
WIRES = ["Purple", "Blue", "Green", "Red", "Yellow"]
WIRE_RGB = {"Purple": C["purple"], "Blue": "#2f5fb0", "Green": C["green"], "Red": C["red"], "Yellow": "#e0b82a"}
WIRINGS = {
    "L": ["Blue", "Yellow", "None", "None", "Red"],
    "1": ["Red", "None", "Green", "Purple", "None"],
    "B": ["None", "Purple", "Yellow", "Blue", "Green"],
}

P_ = dict(C)
P_.update({"cabinWood": "#5a3a22", "cabinPanel": "#6e4a2c", "tile": "#8c8270", "tileDark": "#6c6456",
           "enamelWhite": "#ece8dc", "enamelBlue": "#24407a", "grating": "#2c2b2a", "shaft": "#181512"})


def mark_of(colour):
    return WIRE_MARKS[colour.lower()]


def closeup(name, back_to, parts):
    return obj(name, [comp("Trovask.Vorn.BackNavigationTrigger", target=back_to)], parts, active=False)


def button_parts(kit, s, label):
    """Round black lift button with an ivory label in a brass collar, facing -z."""
    return [kit.cyl("Collar", 0.42 * s, 0.1 * s, [0, 0, 0.05 * s], C["brass"], rot=[90, 0, 0], segments=24),
            kit.torus("Rim", 0.38 * s, 0.04 * s, [0, 0, -0.01 * s], C["brassDark"], rot=[90, 0, 0], segments=24, rings=6),
            kit.cyl("Cap", 0.33 * s, 0.16 * s, [0, 0, -0.04 * s], C["black"], rot=[90, 0, 0], segments=24),
            kit.text("Label", [0, 0, -0.13 * s], 0.42 * s, C["ivory"], text=label, order=3)]


# --- The room view: inside the cabin, facing its gate -------------------------------------------------

def shaft():
    """The shaft seen through the gate: tiled walls that slide past while the cabin rides. Its poses
    stand one floor apart, so the cabin going up sees the walls go down."""
    z = 3.0
    tiles = [K.box("Back", [6.0, 26.0, 0.1], [0, 0, 0.1], P_["shaft"])]
    for r in range(-12, 13):
        tiles.append(K.box("Course%d" % (r + 12), [5.6, 0.05, 0.05], [0, r * 1.0, 0.0], P_["tileDark"]))
    for name, index, _, label in FLOORS:
        # A landing with its letter, where each floor's door is.
        y = index * 6.0
        tiles.append(K.box("Landing" + label, [5.6, 0.25, 0.3], [0, y - 2.3, -0.1], P_["tile"]))
        tiles.append(K.text("Letter" + label, [0, y + 1.6, -0.08], 0.7, "#cbbf9f", text=label))
    poses = [obj("ShaftAt_" + label, [comp("Trovask.Vorn.FloorTransformReference", floor=index)],
                 pos=[0, -index * 6.0, z]) for name, index, _, label in FLOORS]
    moving = obj("Shaft", [comp("Trovask.Vorn.ElevatorAnimateToPosition",
                                transformReferences=[V + "/ShaftAt_" + f[3] for f in FLOORS])],
                 [obj("Look", (), tiles)], pos=[0, 0, z])
    return [moving] + poses


def gate(w, h):
    """The cabin's folding gate: shut (a brass lattice) or folded to the side."""
    closed = [K.box("Rail", [w, 0.08, 0.06], [0, h / 2, 0], C["brass"], emission=GLOW["soft"])]
    for i in range(9):
        x = -w / 2 + (i + 0.5) * w / 9
        closed.append(K.cyl("Bar%d" % i, 0.03, h, [x, 0, 0], "#b39355", segments=8))
        for sgn in (-1, 1):
            closed.append(K.box("Lattice%d%s" % (i, "a" if sgn < 0 else "b"), [0.025, w / 9 * 1.3, 0.02],
                                [x, 0.0, -0.03], "#a58448", rot=[0, 0, sgn * 36]))
    opened = [K.box("Folded", [0.35, h, 0.08], [w / 2 - 0.2, 0, 0], "#a58448")]
    return [obj("Closed", (), closed), obj("Open", (), opened, active=False)]


def dial(z):
    """The floor needle above the gate: B, L, 1 round the top; the needle turns on its pivot."""
    parts = [K.cyl("Face", 0.5, 0.05, [0, 0, 0.03], "#ebdfbd", rot=[90, 0, 0], segments=36),
             K.torus("Rim", 0.5, 0.05, [0, 0, 0.0], C["brass"], rot=[90, 0, 0], segments=36, rings=6,
                     emission=GLOW["soft"])]
    for name, index, _, label in FLOORS:
        a = math.radians(-60 * index)
        parts.append(K.text("Floor" + label, [-0.36 * math.sin(a), 0.36 * math.cos(a) - 0.02, -0.03], 0.15,
                            "#2a2118", text=label))
    poses = [obj("NeedleAt_" + label, [comp("Trovask.Vorn.FloorTransformReference", floor=index)],
                 rot=[0, 0, -60 * index]) for name, index, _, label in FLOORS]
    needle = obj("Needle", [comp("Trovask.Vorn.ElevatorAnimateToPosition",
                                 transformReferences=[V + "/Dial/NeedleAt_" + f[3] for f in FLOORS])],
                 [K.box("Hand", [0.04, 0.3, 0.01], [0, 0.15, -0.05], "#7a1c14"),
                  K.sphere("Pivot", 0.05, [0, 0, -0.06], C["brass"])])
    return obj("Dial", (), parts + poses + [needle], pos=P(0, 1.92, z), scale=[S(z)] * 3)


def room_view():
    wz = 2.2
    parts = []
    # The cabin's back wall: panelled wood around the gate, brass trim.
    wall = []
    for i, x in enumerate((-3.7, -2.3, 2.3, 3.7)):
        wall.append(K.box("Panel%d" % i, [1.2, 4.2, 0.05], [x, -0.1, -0.02], P_["cabinPanel"]))
    # Boards round the gate's opening, through which the shaft shows.
    wall += [K.box("BoardsL", [5.65, 8, 0.1], [-4.175, 0, 0.05], P_["cabinWood"]),
             K.box("BoardsR", [5.65, 8, 0.1], [4.175, 0, 0.05], P_["cabinWood"]),
             K.box("BoardsTop", [2.7, 2.65, 0.1], [0, 2.675, 0.05], P_["cabinWood"]),
             K.box("Cornice", [14, 0.25, 0.2], [0, 2.6, -0.05], C["brassDark"]),
             K.box("Skirting", [14, 0.3, 0.15], [0, -2.45, -0.05], C["trim"])]
    parts.append(obj("Wall", (), [obj("Look", (), wall, scale=[S(wz)] * 3)], pos=[0, 0, wz]))
    parts += shaft()
    # The gate and the door it is: the cabin's way out, to the floor's room.
    gz = 2.0
    gw, gh = 2.6, 3.5
    parts.append(obj("Door", [
        comp("Trovask.Vorn.ElevatorDoorTransitionTrigger", target="Room_Foyer", soundEffect="SoundEffect_Lift_Door",
             openVisuals=V + "/Door/Look/Open", closedVisuals=V + "/Door/Look/Closed"),
        collider(*target_size(150, 210, gz)),
    ], [obj("Look", (), gate(gw, gh), scale=[S(gz)] * 3)], pos=P(0, -0.45, gz)))
    parts.append(dial(gz - 0.05))
    # Cabin floor: a brass-edged grating.
    fz = 0.6
    grating = [K.box("Plate", [7.0, 0.08, 1.4], [0, 0, 0], P_["grating"])]
    for i in range(14):
        grating.append(K.box("Slot%d" % i, [0.06, 0.1, 1.2], [-3.25 + i * 0.5, 0.02, 0], "#121110"))
    parts.append(obj("Grating", (), grating, pos=P(0, -2.35, fz)))
    # The brass panel on the right wall, its three seats as proxies of the buttons.
    pz = 1.6
    panel = [K.box("Plate", [1.0, 1.9, 0.06], [0, 0, 0], C["brass"], emission=GLOW["soft"])]
    for name, index, _, label in FLOORS:
        y = 0.55 * index
        panel.append(K.torus("Seat" + label, 0.17, 0.03, [0, y, -0.04], C["brassDark"], rot=[90, 0, 0], segments=16,
                             rings=6))
        panel.append(K.text("Label" + label, [0.33, y, -0.04], 0.16, C["ink"], text=label))
    parts.append(obj("LiftPanel", (), [obj("Look", (), panel, scale=[S(pz)] * 3)], pos=P(3.5, 0.1, pz)))
    # The cable box's hatch on the left wall.
    hz = 1.6
    hatch = [K.box("Hatch", [1.5, 1.3, 0.06], [0, 0, 0], C["iron"]),
             K.box("Hinge", [0.08, 1.1, 0.08], [-0.72, 0, -0.04], C["ironDark"]),
             K.box("Handle", [0.1, 0.3, 0.1], [0.6, 0, -0.06], C["brassDark"]),
             K.box("Bolt0", [0.06, 0.06, 0.06], [-0.6, 0.55, -0.04], C["rivet"]),
             K.box("Bolt1", [0.06, 0.06, 0.06], [0.6, 0.55, -0.04], C["rivet"]),
             K.text("Warning", [0, 0.25, -0.05], 0.16, "#e0b82a", text="\u26A1")]
    parts.append(obj("Hatch", (), [obj("Look", (), hatch, scale=[S(hz)] * 3)], pos=P(-3.5, -0.2, hz)))
    parts += [
        closeup_trigger("Trigger_LiftPanel", V, L + "/CloseUp_LiftPanel", 100, 150, (3.5, 0.1), pz - 0.1),
        closeup_trigger("Trigger_CableBox", V, CB, 130, 120, (-3.5, -0.2), hz - 0.1),
        closeup_trigger("Trigger_CabinFloor", V, L + "/CloseUp_CabinFloor", 220, 64, (0, -2.35), fz - 0.1),
    ]
    return obj("Room_Elevator", (), parts, active=False)


# --- The brass panel --------------------------------------------------------------------------------

def closeup_lift_panel():
    z = 0.5
    parts = [K.box("Wall", [16, 10, 0.1], [0, 0, 2.0], P_["cabinWood"]),
             obj("Plate", (), [K.box("Brass", [3.2, 4.3, 0.1], [0, 0, 0.05], C["brass"], emission=GLOW["soft"]),
                               K.box("Bevel", [3.4, 4.5, 0.05], [0, 0, 0.12], C["brassDark"])], pos=P(0, -0.05, z))]
    for name, index, _, label in FLOORS:
        y = 1.35 * index
        seat = obj("Seat" + label, (), [
            K.torus("Ring", 0.5, 0.06, [0, 0, 0], C["brassDark"], rot=[90, 0, 0], segments=24, rings=6),
            K.cyl("Hole", 0.44, 0.04, [0, 0, 0.04], C["soot"], rot=[90, 0, 0], segments=24),
            K.text("Label", [1.0, 0, -0.02], 0.45, C["ink"], text=label)], pos=P(-0.3, y, z - 0.05))
        parts.append(seat)
        look = button_parts(K, 1.05, label)
        proxy = obj("Proxy" + label, [
            comp("Trovask.Vorn.ElevatorButtonProxy", wirePanel=PANEL, targetButton=CB + "/Buttons/Button_" + label,
                 defaultButton=L + "/CloseUp_LiftPanel/Proxy%s/Default" % label,
                 poweredButton=L + "/CloseUp_LiftPanel/Proxy%s/Powered" % label),
            collider(*target_size(80, 80, z - 0.15)),
        ], [obj("Default", (), look, active=False),
            obj("Powered", (), look + [K.torus("Glow", 0.5, 0.05, [0, 0, -0.05], "#ffd27a", rot=[90, 0, 0], segments=24,
                                                rings=6, emission="#ffb030")], active=False)],
            pos=P(-0.3, y, z - 0.15))
        parts.append(proxy)
    parts.append(remark("Remark_Panel", "Feedback_Elevator_Panel", 120, 64, (1.9, -1.7), z - 0.1))
    return closeup("CloseUp_LiftPanel", V, parts)


# --- The cable box -----------------------------------------------------------------------------------

WIRE_TOP, PLUG_DROP, SOCKET_Y, BUTTON_Y = 0.95, 1.0, -1.6, 1.75
COLUMNS = [-2.4 + 1.2 * i for i in range(5)]


def cable(i, colour, z):
    """One wire: a terminal at the top, the curve down to its plug, the plug with its shape."""
    path = PANEL + "/Cable_" + colour
    rgb = WIRE_RGB[colour]
    plug_local = [0, -PLUG_DROP, -0.12]
    jack = obj("Jack", [comp("Trovask.Vorn.Dragable"), collider(*target_size(64, 64, z - 0.12))], [
        K.cyl("PlugBody", 0.2, 0.16, [0, 0, 0], rgb, rot=[90, 0, 0], segments=18),
        K.cyl("PlugTip", 0.07, 0.12, [0, -0.2, 0.0], C["brass"], segments=10),
        K.text("Mark", [0, 0, -0.1], 0.24, C["ivory"], text=mark_of(colour), order=4),
    ], pos=plug_local)
    return obj("Cable_" + colour, [
        comp("Trovask.Vorn.Wire", wireColor=colour, wireShape=path, dragable=path + "/Jack"),
        comp("Trovask.Vorn.BezierCurve", points=[[0, 0, -0.05], [0.15, -0.45, -0.05], [-0.1, -0.6, -0.1], plug_local]),
        comp("Trovask.Vorn.CurveShapeBehaviour", curve=path),
        comp("Trovask.Vorn.BezierLineRenderer", curve=path, lineRenderer=path, segmentCount=16),
        comp("Trovask.Engine.LineRenderer", width=0.08, color=rgb, useWorldSpace=False),
        comp("Trovask.Vorn.WireAudio", wire=path, wirePickedSound="SoundEffect_Lift_Plug",
             wireConnectedSound="SoundEffect_Lift_Plug"),
    ], [K.cyl("Terminal", 0.12, 0.14, [0, 0.05, 0], C["brassDark"], rot=[90, 0, 0], segments=12), jack],
        pos=P(COLUMNS[i], WIRE_TOP, z))


def socket(i, z):
    return obj("Socket%d" % (i + 1), [comp("Trovask.Vorn.WireTarget"), collider(*target_size(64, 64, z))], [
        K.torus("Ring", 0.24, 0.05, [0, 0, 0], C["brass"], rot=[90, 0, 0], segments=20, rings=6),
        K.cyl("Hole", 0.19, 0.04, [0, 0, 0.03], C["soot"], rot=[90, 0, 0], segments=16),
        K.text("Number", [0, -0.5, -0.02], 0.22, C["ivory"], text=str(i + 1)),
    ], pos=P(COLUMNS[i], SOCKET_Y, z))


def lift_button(label, floor, x, z):
    path = CB + "/Buttons/Button_" + label
    look = path + "/Look"
    return obj("Button_" + label, [
        comp("Trovask.Vorn.ElevatorButton", saveKey="ElevatorButton_" + label,
             elevatorButtonItem="Item_ElevatorButton_" + label, closeUpTransition="RoomSystems",
             transitionTargetOnClick=V, elevator="Elevator", targetFloor="Elevator/" + floor),
        comp("Trovask.Vorn.ElevatorButtonVisuals", Pressed=look + "/Pressed", Default=look + "/Default",
             Glow=path + "/Glow", flyingPart=look, fitSound="SoundEffect_Lift_Button"),
        comp("Trovask.Vorn.ElevatorButtonAudio", pressedSound="SoundEffect_Lift_Button",
             releaseSound="SoundEffect_Lift_Button", poweredSound="SoundEffect_Lift_Power"),
        collider(*target_size(72, 72, z - 0.1)),
    ], [
        K.torus("Seat", 0.36, 0.05, [0, 0, 0.02], C["brassDark"], rot=[90, 0, 0], segments=20, rings=6),
        K.text("SeatLabel", [0.62, 0, 0], 0.26, C["ivory"], text=label),
        obj("Glow", (), [K.torus("Ring", 0.42, 0.04, [0, 0, -0.02], "#ffd27a", rot=[90, 0, 0], segments=24, rings=6,
                                 emission="#ffb030")], active=False),
        obj("Look", (), [obj("Default", (), button_parts(K, 0.75, label), active=False),
                         obj("Pressed", (), button_parts(K, 0.72, label), pos=[0, 0, 0.05], active=False)]),
    ], pos=P(x, BUTTON_Y, z))


def enamel_plate(z):
    """The enamel plate inside the hatch: "L" and its wiring, each plug with its colour's shape."""
    parts = [K.box("Enamel", [1.5, 2.3, 0.04], [0, 0, 0], P_["enamelWhite"], emission="#1a1a18"),
             K.box("Border", [1.6, 2.4, 0.03], [0, 0, 0.02], P_["enamelBlue"]),
             K.text("Letter", [0, 0.8, -0.03], 0.55, P_["enamelBlue"], text="L")]
    for i, colour in enumerate(WIRINGS["L"]):
        y = 0.35 - i * 0.33
        parts.append(K.text("Socket%d" % i, [-0.5, y, -0.03], 0.2, C["ink"], text=str(i + 1)))
        if colour == "None":
            parts.append(K.box("Dash%d" % i, [0.3, 0.04, 0.02], [0.2, y, -0.03], C["ink"]))
        else:
            parts.append(K.cyl("Plug%d" % i, 0.13, 0.03, [0.2, y, -0.03], WIRE_RGB[colour], rot=[90, 0, 0], segments=16))
            parts.append(K.text("Mark%d" % i, [0.2, y, -0.06], 0.17, C["ivory"], text=mark_of(colour), order=4))
    return obj("Plate_L", (), parts, pos=P(-4.05, -0.1, z), scale=[S(z)] * 3)


def slider_proxy(z):
    """The floor slider beside the wiring: a slot with 1, L, B and the knob at the cabin's floor."""
    path = CB + "/FloorSlider"
    parts = [K.box("Slot", [0.3, 2.0, 0.04], [0, 0, 0], C["soot"]),
             K.box("Frame", [0.6, 2.3, 0.03], [0, 0, 0.02], C["brassDark"])]
    knobs = []
    for name, index, _, label in FLOORS:
        y = 0.75 * index
        parts.append(K.text("Label" + label, [0.55, y, -0.03], 0.22, C["ivory"], text=label))
        knob_name = {1: "KnobFloor1", 0: "KnobFloorL", -1: "KnobFloorB"}[index]
        knobs.append(obj(knob_name, (), [K.box("Knob", [0.42, 0.2, 0.1], [0, y, -0.05], C["brass"])], active=False))
    return obj("FloorSlider", [comp("Trovask.Vorn.ElevatorCableBoxSliderProxy", elevator="Elevator",
                                    sliderFloorTwo=path + "/KnobFloor1", sliderFloorOne=path + "/KnobFloorL",
                                    sliderFloorMinusOne=path + "/KnobFloorB")],
               parts + knobs, pos=P(4.1, -0.1, z), scale=[S(z)] * 3)


def closeup_cable_box():
    z = 0.0
    parts = [K.box("Wall", [16, 10, 0.1], [0, 0, 1.5], P_["cabinWood"]),
             K.box("Box", [10.6, 5.4, 0.1], [0, 0, 0.35], C["ironDark"]),
             K.box("Board", [6.4, 3.6, 0.05], [0, -0.3, 0.25], "#35302a"),
             K.box("ButtonBlock", [4.6, 0.95, 0.05], [0, BUTTON_Y, 0.25], "#2a2622")]
    buttons = [lift_button(label, name, -1.4 + 1.4 * k, z) for k, (name, index, _, label) in enumerate(FLOORS)]
    parts.append(obj("Buttons", (), buttons))
    cables = [cable(i, colour, z) for i, colour in enumerate(WIRES)]
    sockets = [socket(i, z) for i in range(5)]
    wirings = [obj("Wiring_" + label, [comp("Trovask.Vorn.WireButtonMapping",
                                            elevatorButton=CB + "/Buttons/Button_" + label,
                                            wireConnection=WIRINGS[label])]) for _, _, _, label in FLOORS]
    parts.append(obj("Panel", [
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.WirePanel", wire=[PANEL + "/Cable_" + c for c in WIRES],
             wireTargets=[PANEL + "/Socket%d" % (i + 1) for i in range(5)],
             buttonMappings=[PANEL + "/Wiring_" + f[3] for f in FLOORS]),
    ], cables + sockets + wirings))
    parts.append(enamel_plate(z + 0.2))
    parts.append(slider_proxy(z + 0.2))
    return closeup("CloseUp_CableBox", V, parts)


# --- The cabin floor ---------------------------------------------------------------------------------

def closeup_cabin_floor():
    z = 0.6
    parts = [K.box("Plate", [16, 10, 0.1], [0, 0, 1.2], P_["grating"])]
    for i in range(20):
        parts.append(K.box("Slot%d" % i, [0.12, 7.0, 0.05], [-5.7 + i * 0.6, 0, 1.1], "#0c0b0a"))
    parts.append(K.box("Edge", [16, 0.25, 0.1], [0, 2.6, 1.0], C["brassDark"]))
    parts.append(remark("Remark_Grating", "Feedback_Elevator_Grating", 260, 120, (-1.8, 0.6), 1.0))
    iz = 0.6
    parts.append(item_object("Item_ElevatorButton_L", 72, 72, (1.4, -0.7), iz - 0.2,
                             [obj("Look", (), button_parts(K, 1.3, "L"), rot=[-25, 10, 0], scale=[S(iz)] * 3)]))
    return closeup("CloseUp_CabinFloor", V, parts)


# --- The scene ---------------------------------------------------------------------------------------

def scene():
    views = [room_view(), closeup_lift_panel(), closeup_cable_box(), closeup_cabin_floor()]
    camera = obj("Camera", [
        comp("Trovask.Engine.Camera", fieldOfView=FOV, nearClip=0.3, farClip=60, clearColor="#0c0806",
             cullingMask=-1 & ~(1 << 8)),
        comp("Trovask.Vorn.CameraZoomAnimation", zoomPercentage=4.0),
        comp("Trovask.Vorn.RoomFitter", useSafeArea=True, targets=[L], mainCamera="Camera"),
        comp("Trovask.Vorn.CameraRoomEnterAnimation", duration=1.0),
        # The ride shakes the camera (calm while the player reduces motion).
        comp("Trovask.Vorn.CameraShake"),
    ], tag="MainCamera")
    systems = obj("RoomSystems", [
        comp("Trovask.Vorn.CloseUpTransition", blackFade="CloseUpFade#Trovask.Vorn.BlackFade", defaultSource=V),
        comp("Trovask.Vorn.ItemLoader", lookup="ItemUIDataLookup"),
        comp("Trovask.Vorn.ItemCollectAnimation", duration=0.6, maxScale=1.4),
        comp("Trovask.Vorn.ItemCollector"),
        comp("Trovask.Vorn.RoomIntro", localizationKey="RoomIntro_Elevator"),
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
    # The lift itself: its floors, the ride, and where the cabin's door leads.
    elevator = obj("Elevator", [
        comp("Trovask.Vorn.Elevator", blackFade="CloseUpFade#Trovask.Vorn.BlackFade",
             roomTransitionTrigger=V + "/Door#Trovask.Vorn.ElevatorDoorTransitionTrigger",
             elevatorAnimation="Elevator#Trovask.Vorn.ElevatorAnimation",
             allFloors=["Elevator/" + f[0] for f in FLOORS]),
        comp("Trovask.Vorn.ElevatorAnimation", floorReachedSound="SoundEffect_Lift_Arrive",
             animationDurationPerFloor=7.0, AnimationSlider=V + "/Dial/Needle", AnimationBackground=V + "/Shaft",
             TimeTravelAnimationDuration=12.0, floorFromTimeTravel="Elevator/Floor_L",
             floorToTimeTravel="Elevator/Floor_B"),
    ], [obj(name, [comp("Trovask.Vorn.ElevatorFloor", floorIndex=index, targetScene=room if room in BUILT else "")])
        for name, index, room, _ in FLOORS])
    lift = lighting.light_room(obj(L, [comp("Trovask.Vorn.ItemStateManager"), comp("Trovask.Engine.StaticGeometry")],
                                   views), "Room_Elevator", LIGHTS, ambient="#40362c")
    return {"name": "Room_Elevator", "objects": [camera, systems, fade, elevator, lift]}


# Light: the cabin's ceiling lamp, brass-warm; each close-up its own lamp.
_LAMP = ("Lamp", [0.0, 3.0, -1.0], "#ffd090", 1.2, 10.0, 0.4)
_FILL = ("Fill", [0.0, 0.5, -3.0], "#a08060", 0.5, 10.0, 1.2)
LIGHTS = {
    "Room_Elevator": [("CeilingLamp", [0.0, 2.7, 0.6], "#ffc880", 1.4, 8.0, 0.2), _FILL],
    "CloseUp_LiftPanel": [_LAMP, _FILL],
    "CloseUp_CableBox": [_LAMP, _FILL],
    "CloseUp_CabinFloor": [_LAMP, _FILL],
}

# --- Data, strings, sounds, catalogue -----------------------------------------------------------------

SOUNDS = {
    "SoundEffect_Lift_Door": {"clips": ["Sfx_DoorCreak"], "volume": [0.8, 0.9], "pitch": [1.05, 1.1]},
    "SoundEffect_Lift_Button": {"clips": ["Sfx_Click"], "volume": [0.8, 0.9], "pitch": [0.9, 1.0]},
    "SoundEffect_Lift_Plug": {"clips": ["Sfx_Click"], "volume": [0.6, 0.7], "pitch": [0.7, 0.8]},
    "SoundEffect_Lift_Power": {"clips": ["Sfx_Click"], "volume": [0.5, 0.6], "pitch": [1.3, 1.4]},
    "SoundEffect_Lift_Arrive": {"clips": ["Sfx_Chime"], "volume": [0.7, 0.8], "pitch": [0.9, 0.95]},
}

STRINGS = {
    "RoomIntro_Elevator": (
        "A brass cage on a cable. Its panel has three empty seats.",
        "Ein Messingkäfig an einem Seil. Sein Tableau hat drei leere Fassungen.",
        "Une cage de laiton au bout d'un câble. Son tableau a trois logements vides.",
        "Una gabbia d'ottone appesa a un cavo. Il suo pannello ha tre sedi vuote.",
        "Una jaula de latón colgada de un cable. Su panel tiene tres huecos vacíos."),
    "Feedback_Elevator_Panel": (
        "Three seats: 1, L, B. Their wires run down to the cable box.",
        "Drei Fassungen: 1, L, B. Ihre Drähte führen hinunter zum Kabelkasten.",
        "Trois logements : 1, L, B. Leurs fils descendent vers la boîte à câbles.",
        "Tre sedi: 1, L, B. I loro fili scendono fino alla scatola dei cavi.",
        "Tres huecos: 1, L, B. Sus cables bajan hasta la caja de cables."),
    "Feedback_Elevator_Grating": (
        "Dust, a hairpin, and far below, the dark of the shaft.",
        "Staub, eine Haarnadel, und tief unten das Dunkel des Schachts.",
        "De la poussière, une épingle à cheveux et, tout en bas, le noir du puits.",
        "Polvere, una forcina e, molto più in basso, il buio del pozzo.",
        "Polvo, una horquilla y, muy abajo, la oscuridad del hueco."),
    "Item_ElevatorButton_L_Title": (
        "Lift button 'L'", "Aufzugknopf 'L'", "Bouton d'ascenseur 'L'", "Pulsante dell'ascensore 'L'",
        "Botón del ascensor 'L'"),
    "Item_ElevatorButton_L_Description": (
        "It belongs in a lift panel.", "Er gehört in ein Aufzugtableau.", "Il a sa place dans un tableau d'ascenseur.",
        "Va in un pannello d'ascensore.", "Va en un panel de ascensor."),
}

ITEMS = [("Item_ElevatorButton_L", "Regular", "Model_ElevatorButton_L")]


def models():
    button = item_model("ElevatorButtonL", [0.9, 0.9], button_parts(IK, 1.0, "L"), readable=False, cone_radius=0.5)
    return {"Model_ElevatorButton_L": button}


def dump(path, value):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    dump("scenes/Room_Elevator.json", scene())
    catalog = [{"key": "Room_Elevator", "file": "scenes/Room_Elevator.json", "type": "scene", "labels": ["Scene", "Room"]},
               lighting.catalog_entry("Room_Elevator")]
    for key, model in models().items():
        dump("models/elevator/%s.json" % key, model)
        catalog.append({"key": key, "file": "models/elevator/%s.json" % key, "type": "template", "labels": ["Item", "Model"]})
    for item_id, item_type, model in ITEMS:
        dump("data/elevator/%s.json" % item_id, {"type": "Trovask.Vorn.ItemUIData", "fields": {
            "titleKey": item_id + "_Title", "descriptionKey": item_id + "_Description", "itemType": item_type,
            "inventoryIcon": "Icon_" + item_id[len("Item_"):], "model": model}})
        catalog.append({"key": item_id, "file": "data/elevator/%s.json" % item_id, "type": "data", "labels": ["Item"]})
    for key, fields in SOUNDS.items():
        dump("data/elevator/%s.json" % key, {"type": "Trovask.Audio.Sound.SoundEffect", "fields": dict({"name": key}, **fields)})
        catalog.append({"key": key, "file": "data/elevator/%s.json" % key, "type": "data", "labels": ["Sound"]})
    for i, lang in enumerate(LANGS):
        keys = list(STRINGS.keys())
        dump("strings/elevator/%s.json" % lang, {"type": "Trovask.MirelLocalization.StringTableAsset", "fields": {
            "keys": keys, "values": [STRINGS[k][i] for k in keys]}})
        catalog.append({"key": "StringTable_Elevator_" + lang, "file": "strings/elevator/%s.json" % lang, "type": "data",
                        "labels": ["StringTable", lang]})
    with open(os.path.join(CONTENT, "catalog", "elevator.json"), "w", encoding="utf-8") as f:
        f.write('{"assets":[\n')
        f.write(",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in catalog))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
