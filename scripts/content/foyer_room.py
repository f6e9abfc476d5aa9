"""The room view Room_Foyer: the dusty entrance hall of 2024 with the reception desk in the middle,
the bar's double door on the left, the lift gate on the right, storm-blue windows at the back and
the street door's lower panels with the door mat along the bottom edge."""
import math

from foyer_build import DP, S, Style, collider, comp, k, material, obj, particle, screen_collider
from foyer_props import BRASS, BRASS_GLOW, CHECK_IN_HOLES, key

st = Style()

WALL = "#5a7a74"
STRIPE = "#678a83"
WAINSCOT = "#5b3b26"
WAINSCOT_PANEL = "#4a2f1e"
RAIL = "#8a6040"
FLOOR = "#b3a993"
FLOOR_DARK = "#4a4540"
CARPET = "#7c302a"
DESK = "#6e3a24"
DESK_TOP = "#8a4c2e"
DESK_PANEL = "#5a2d1b"
DOOR = "#6a4429"
DOOR_PANEL = "#553520"
FRAME = "#3e2818"
SHEET = "#ddd8cb"
GLASS_TOP = "#16284a"
GLASS_BOTTOM = "#35598c"
RAIN = "#8fb0df"

FLOOR_Y = -1.5
BACK_Z = 3.0


def wall_and_floor():
    parts = [
        st.box("Floor", [0, FLOOR_Y - 0.1, 3.3], [20, 0.2, 11.4], FLOOR),
        st.box("BackWall", [0, 2.5, BACK_Z + 0.1], [20, 8, 0.2], WALL),
        st.box("Wainscot", [0, FLOOR_Y + 0.65, BACK_Z - 0.04], [20, 1.3, 0.08], WAINSCOT),
        st.box("DadoRail", [0, FLOOR_Y + 1.32, BACK_Z - 0.07], [20, 0.09, 0.1], RAIL),
        st.box("Cornice", [0, 3.85, BACK_Z - 0.08], [20, 0.3, 0.16], "#7f9a93"),
        st.box("Skirting", [0, FLOOR_Y + 0.06, BACK_Z - 0.1], [20, 0.12, 0.06], FRAME),
    ]
    stripes = [st.box("Stripe%02d" % i, [-8.4 + i * 0.7, 2.0, BACK_Z - 0.01], [0.14, 3.9, 0.02], STRIPE)
               for i in range(25)]
    panels = [st.box("Panel%02d" % i, [-8.4 + i * 1.4, FLOOR_Y + 0.62, BACK_Z - 0.09], [1.1, 0.85, 0.02],
                     WAINSCOT_PANEL) for i in range(13)]
    tiles = []
    for i in range(-8, 8):
        for j in range(0, 6):
            if (i + j) % 2 == 0:
                tiles.append(st.box("Tile_%d_%d" % (i + 8, j), [i + 0.5, FLOOR_Y + 0.005, -2.0 + j + 0.5],
                                    [0.98, 0.012, 0.98], FLOOR_DARK))
    carpet = [
        st.box("Carpet", [0, FLOOR_Y + 0.012, -0.7], [2.2, 0.02, 2.6], CARPET),
        st.box("CarpetBorderL", [-1.0, FLOOR_Y + 0.024, -0.7], [0.06, 0.01, 2.6], "#b08a3a"),
        st.box("CarpetBorderR", [1.0, FLOOR_Y + 0.024, -0.7], [0.06, 0.01, 2.6], "#b08a3a"),
    ]
    return obj("Hall", children=parts + stripes + panels + tiles + carpet)


def window(name, sx):
    """An arched window on the back wall: storm-blue glass, rain, mullions and dusty curtains."""
    z = BACK_Z - 0.1
    x = sx * k(z)
    width = 0.95 * k(z)
    bottom, top = -0.55 * k(z), 1.45 * k(z)
    height = top - bottom
    radius = width / 2
    cy = (bottom + top) / 2
    bands = 5
    glass = []
    for i in range(bands):
        t = i / (bands - 1)
        glass.append(st.box("Glass%d" % i, [0, bottom + height * (i + 0.5) / bands - cy, 0.02],
                            [width, height / bands + 0.002, 0.02], mix(GLASS_BOTTOM, GLASS_TOP, t * 0.8),
                            shader="Unlit"))
    glass.append(st.cyl("ArchGlass", [0, top - cy, 0.03], radius, 0.02, GLASS_TOP, rot=[90, 0, 0],
                        shader="Unlit", segments=32))
    frame = [
        st.box("FrameL", [-radius, 0, -0.01], [0.1, height, 0.08], FRAME),
        st.box("FrameR", [radius, 0, -0.01], [0.1, height, 0.08], FRAME),
        st.box("Sill", [0, bottom - cy - 0.05, -0.08], [width + 0.35, 0.1, 0.25], "#8c7a66"),
        st.box("MullionV", [0, 0.3, -0.02], [0.05, height + radius * 1.6, 0.04], FRAME),
        st.box("MullionH1", [0, -height * 0.18, -0.02], [width, 0.05, 0.04], FRAME),
        st.box("MullionH2", [0, height * 0.22, -0.02], [width, 0.05, 0.04], FRAME),
    ]
    for i in range(12):
        a = math.radians(180.0 * (i + 0.5) / 12)
        frame.append(st.box("Arch%02d" % i, [radius * math.cos(a), top - cy + radius * math.sin(a), -0.01],
                            [0.09, radius * math.pi / 12 + 0.02, 0.08], FRAME, rot=[0, 0, math.degrees(a)]))
    rain = []
    seed = 7 if sx < 0 else 11
    for i in range(14):
        seed = (seed * 1103515245 + 12345) % 2147483648
        rx = ((seed % 1000) / 1000 - 0.5) * (width - 0.15)
        seed = (seed * 1103515245 + 12345) % 2147483648
        ry = ((seed % 1000) / 1000 - 0.5) * (height - 0.2)
        rain.append(st.box("Rain%02d" % i, [rx, ry, 0.0], [0.012, 0.22, 0.005], RAIN, shader="Unlit",
                           rot=[0, 0, 14]))
    curtains = [
        st.box("CurtainL", [-radius - 0.24, 0.35, -0.12], [0.38, height + 1.3, 0.12], "#6e2a2c"),
        st.box("CurtainR", [radius + 0.24, 0.35, -0.12], [0.38, height + 1.3, 0.12], "#6e2a2c"),
        st.box("TieL", [-radius - 0.24, -0.25, -0.2], [0.42, 0.08, 0.04], "#b08a3a"),
        st.box("TieR", [radius + 0.24, -0.25, -0.2], [0.42, 0.08, 0.04], "#b08a3a"),
        st.cyl("Rod", [0, top + radius + 0.25 - cy, -0.2], 0.03, width + 1.4, BRASS, rot=[0, 0, 90]),
    ]
    extras = []
    if sx > 0:
        bolt = [[-0.18, 0.95, 0], [0.02, 0.55, 0], [-0.1, 0.42, 0], [0.12, -0.05, 0], [0.0, -0.12, 0], [0.16, -0.5, 0]]
        extras.append(obj("Lightning", [0, 0, 0.005], comps=[comp(
            "Trovask.Engine.LineRenderer", positions=bolt, width=0.035, color="#e6efff", useWorldSpace=False,
            sortingOrder=1)]))
    return obj(name, [x, cy, z], children=glass + frame + rain + curtains + extras)


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(ca[i] + (cb[i] - ca[i]) * t) for i in range(3))


def key_board_small():
    z = BACK_Z - 0.08
    pos = S(0, 0.72, z)
    w, h = 1.9 * k(z), 1.05 * k(z)
    children = [st.box("Board", [0, 0, 0], [w, h, 0.06], "#7b4a2a"),
                st.box("Edge", [0, 0, 0.02], [w + 0.12, h + 0.12, 0.04], FRAME)]
    for row in range(3):
        for col in range(5):
            x = (col - 2) * w / 5.5
            y = h / 2 - 0.27 - row * 0.45
            children.append(st.cyl("Hook_%d_%d" % (row, col), [x, y, -0.05], 0.03, 0.08, BRASS, rot=[90, 0, 0],
                                   segments=10))
            if not (row == 0 and col == 2):
                children.append(st.cyl("Tag_%d_%d" % (row, col), [x, y - 0.17, -0.05], 0.1, 0.03, "#c99a62",
                                       rot=[90, 0, 0], segments=14))
    return obj("KeyBoard", pos, children=children)


def clock():
    z = BACK_Z - 0.08
    pos = S(0, 1.72, z)
    r = 0.32 * k(z)
    children = [st.cyl("Face", [0, 0, 0], r, 0.05, "#eee4c8", rot=[90, 0, 0], segments=36),
                st.torus("Rim", [0, 0, -0.03], r, 0.045, BRASS, emission=BRASS_GLOW, rot=[90, 0, 0], segments=36)]
    for i in range(12):
        a = math.radians(i * 30)
        children.append(st.box("Tick%02d" % i, [0.8 * r * math.sin(a), 0.8 * r * math.cos(a), -0.04],
                               [0.025, 0.08, 0.01], "#2a2118", rot=[0, 0, -i * 30]))
    children.append(st.box("HourHand", [0.06, 0.1, -0.05], [0.035, 0.26, 0.01], "#1d1712", rot=[0, 0, -30]))
    children.append(st.box("MinuteHand", [-0.1, 0.09, -0.055], [0.025, 0.38, 0.01], "#1d1712", rot=[0, 0, 48]))
    return obj("Clock", pos, children=children)


def sign():
    z = BACK_Z - 0.1
    pos = S(0, 2.38, z)
    return obj("HotelSign", pos, children=[
        st.box("Plaque", [0, 0, 0], [4.6, 0.52, 0.06], "#2c1d14"),
        st.box("Trim", [0, 0, 0.02], [4.72, 0.64, 0.04], BRASS, emission=BRASS_GLOW),
        st.text("Letters", [0, 0, -0.04], key="Foyer_SignHotel", size=0.34, color="#e2bf68", max_width=4.4),
    ])


def sconce(name, sx):
    z = BACK_Z - 0.1
    return obj(name, S(sx, 0.9, z), children=[
        st.box("Plate", [0, 0, 0], [0.12, 0.3, 0.04], BRASS, emission=BRASS_GLOW),
        st.sphere("Globe", [0, 0.12, -0.14], 0.11, "#ffd891", emission="#8a6220"),
    ])


def bar_door():
    """The bar's double door: gated by the check-in box; before, a feedback text answers."""
    z = BACK_Z - 0.1
    sx, sw, sh = -3.75, 120 * DP, 200 * DP
    floor_sy = FLOOR_Y / k(z)
    centre = S(sx, floor_sy + sh / 2, z)
    w, h = sw * k(z), sh * k(z)
    leaf = w / 2 - 0.06
    visuals = [
        st.box("FrameTop", [0, h / 2 + 0.08, -0.02], [w + 0.36, 0.18, 0.14], FRAME),
        st.box("FrameL", [-w / 2 - 0.1, 0, -0.02], [0.18, h + 0.1, 0.14], FRAME),
        st.box("FrameR", [w / 2 + 0.1, 0, -0.02], [0.18, h + 0.1, 0.14], FRAME),
        st.box("Transom", [0, h / 2 + 0.55, 0.02], [w, 0.7, 0.04], "#2a2620"),
        st.text("Sign", [0, h / 2 + 0.55, -0.02], key="Foyer_SignBar", size=0.42, color="#e2bf68"),
    ]
    for side, sgn in (("L", -1), ("R", 1)):
        cx = sgn * (leaf / 2 + 0.03)
        visuals.append(st.box("Leaf" + side, [cx, 0, 0.0], [leaf, h, 0.08], DOOR))
        for p, py in enumerate((0.32, 0.0, -0.32)):
            visuals.append(st.box("Panel%s%d" % (side, p), [cx, py * h, -0.045], [leaf - 0.3, h * 0.26, 0.02],
                                  DOOR_PANEL))
        visuals.append(st.cyl("Handle" + side, [sgn * 0.12, 0.02, -0.1], 0.035, 0.5, BRASS, emission=BRASS_GLOW))
    visuals.append(obj("Card", [-0.12, -0.34, -0.14], [0, 0, 6], children=[
        st.box("Paper", [0, 0, 0], [0.26, 0.34, 0.01], "#efe8d6"),
        st.box("String", [0, 0.25, 0], [0.01, 0.2, 0.01], "#3a2a1a"),
    ]))
    gate = obj("BarDoor", centre, comps=[
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="CheckInCombinationLockSaveData",
             openVisuals="Foyer/Room_Foyer/BarDoor/Open", closedVisuals="Foyer/Room_Foyer/BarDoor/Closed"),
    ], children=[
        obj("Visuals", children=visuals),
        obj("Closed", [0, 0, -0.05], comps=[
            comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey="Feedback_Foyer_BarLocked"),
            comp("Trovask.Vorn.UI.CustomButton", clickSound="Sound_Foyer_DoorRattle"),
            collider(w, h),
        ]),
        obj("Open", [0, 0, -0.05], active=False, comps=[
            comp("Trovask.Vorn.LockedDoor", target="Room_Bar", doorID="Door_FoyerBar", unlockDelay=1.0,
                 unlockSound="Sound_Foyer_DoorUnlock", doorSound="Sound_Foyer_DoorCreak"),
            collider(w, h),
        ]),
    ])
    return gate


def lift_gate():
    z = BACK_Z - 0.1
    sx, sw, sh = 3.6, 110 * DP, 200 * DP
    floor_sy = FLOOR_Y / k(z)
    centre = S(sx, floor_sy + sh / 2, z)
    w, h = sw * k(z), sh * k(z)
    visuals = [
        st.box("Shaft", [0, 0, 0.12], [w, h, 0.05], "#14110e"),
        st.box("CabinGlow", [0, -h * 0.3, 0.1], [w * 0.8, h * 0.3, 0.02], "#2a2014"),
        st.box("FrameTop", [0, h / 2 + 0.06, -0.04], [w + 0.3, 0.14, 0.12], BRASS, emission=BRASS_GLOW),
        st.box("FrameL", [-w / 2 - 0.08, 0, -0.04], [0.14, h, 0.12], BRASS, emission=BRASS_GLOW),
        st.box("FrameR", [w / 2 + 0.08, 0, -0.04], [0.14, h, 0.12], BRASS, emission=BRASS_GLOW),
        st.box("Threshold", [0, -h / 2 + 0.03, -0.06], [w + 0.3, 0.06, 0.2], BRASS, emission=BRASS_GLOW),
    ]
    bars = 8
    for i in range(bars + 1):
        x = -w / 2 + i * w / bars
        visuals.append(st.cyl("Bar%d" % i, [x, 0, -0.03], 0.022, h - 0.05, "#b39355", segments=8))
    for j in range(6):
        y = -h / 2 + (j + 0.5) * h / 6
        for sgn in (-1, 1):
            visuals.append(st.box("Lattice%d%s" % (j, "a" if sgn < 0 else "b"), [0, y, -0.02],
                                  [0.02, h / 6 * 1.35, 0.015], "#a58448", rot=[0, 0, sgn * 38]))
    # The floor needle above the gate, pointing at L.
    dial_y = h / 2 + 0.42
    visuals += [
        st.cyl("Dial", [0, dial_y, -0.02], 0.36, 0.04, "#e8dcb8", rot=[90, 0, 0], segments=32),
        st.torus("DialRim", [0, dial_y, -0.05], 0.36, 0.035, BRASS, emission=BRASS_GLOW, rot=[90, 0, 0]),
        st.box("DialCover", [0, dial_y - 0.2, -0.07], [0.84, 0.4, 0.04], FRAME),
        st.box("Needle", [0, dial_y + 0.12, -0.08], [0.025, 0.25, 0.01], "#7a1c14"),
    ]
    for label, angle in (("B", 60), ("L", 0), ("1", -60)):
        a = math.radians(angle)
        visuals.append(st.text("Floor" + label, [-0.26 * math.sin(a), dial_y + 0.26 * math.cos(a) - 0.02, -0.07],
                               text=label, size=0.13, color="#2a2118"))
    visuals.append(st.text("Sign", [0, dial_y - 0.24, -0.1], key="Foyer_SignLift", size=0.15, color="#e2bf68"))
    return obj("LiftGate", centre, comps=[
        comp("Trovask.Vorn.TapDetector"),
        comp("Trovask.Vorn.CloseUpTransitionTrigger", tapDetector="Foyer/Room_Foyer/LiftGate",
             target="Foyer/CloseUp_LiftGate"),
        collider(w, h),
    ], children=[obj("Visuals", children=visuals)])


def desk():
    """The reception desk; its trigger opens CloseUp_Reception (200 x 110 dp)."""
    z = 0.35
    top_sy, bottom_sy = -0.05, FLOOR_Y / k(z)
    height = (top_sy - bottom_sy) * k(z)
    width = 3.3 * k(z)
    centre_y = FLOOR_Y + height / 2
    trigger_sy = (bottom_sy + 0.32) / 2
    trigger_h = 0.32 - bottom_sy
    assert trigger_h >= 110 * DP and 3.25 >= 200 * DP
    body = [
        st.box("Body", [0, 0, 0.5], [width, height, 1.0], DESK),
        st.box("Top", [0, height / 2 + 0.05, 0.45], [width + 0.22, 0.1, 1.2], DESK_TOP),
        st.box("Plinth", [0, -height / 2 + 0.06, -0.02], [width + 0.06, 0.12, 0.06], FRAME),
        st.box("Trim", [0, height / 2 - 0.08, -0.01], [width, 0.04, 0.02], BRASS, emission=BRASS_GLOW),
        st.box("Plate", [0, height / 2 - 0.3, -0.015], [1.6, 0.26, 0.02], BRASS, emission=BRASS_GLOW),
        st.text("Sign", [0, height / 2 - 0.3, -0.03], key="Foyer_SignReception", size=0.2, color="#3a2410"),
    ]
    for i, px in enumerate((-1.12, 0, 1.12)):
        body.append(st.box("Panel%d" % i, [px, -0.22, -0.01], [0.92, height - 0.8, 0.02], DESK_PANEL))
    top_y = height / 2 + 0.1
    items = [
        # The brass bell.
        st.cyl("BellBase", [1.15, top_y + 0.025, 0.55], 0.16, 0.05, "#2a1d14"),
        st.sphere("BellDome", [1.15, top_y + 0.07, 0.55], 0.14, BRASS, emission=BRASS_GLOW, scale=[1, 0.75, 1]),
        st.cyl("BellKnob", [1.15, top_y + 0.19, 0.55], 0.025, 0.08, BRASS, emission=BRASS_GLOW),
        # The guest-book box with its four rings.
        st.box("GuestBox", [-0.6, top_y + 0.16, 0.6], [0.8, 0.32, 0.5], "#b08c45", emission=BRASS_GLOW),
        st.box("GuestBoxLid", [-0.6, top_y + 0.34, 0.6], [0.84, 0.05, 0.54], "#9a7a3a"),
        # The register, open.
        st.box("RegisterL", [0.25, top_y + 0.02, 0.5], [0.38, 0.03, 0.5], "#efe6cf", rot=[0, 0, 4]),
        st.box("RegisterR", [0.62, top_y + 0.02, 0.5], [0.38, 0.03, 0.5], "#e8dec4", rot=[0, 0, -4]),
        # A banker's lamp, long cold.
        st.cyl("LampBase", [-1.3, top_y + 0.02, 0.7], 0.12, 0.04, BRASS, emission=BRASS_GLOW),
        st.cyl("LampStem", [-1.3, top_y + 0.2, 0.7], 0.02, 0.36, BRASS, emission=BRASS_GLOW),
        st.cyl("LampShade", [-1.3, top_y + 0.4, 0.6], 0.09, 0.5, "#2f6b3f", rot=[0, 90, 90], emission="#06180b"),
    ]
    for i in range(4):
        items.append(st.box("GuestRing%d" % i, [-0.87 + i * 0.18, top_y + 0.16, 0.34], [0.1, 0.14, 0.02],
                            "#3a2a14"))
    glint = obj("Glint", [-0.6, top_y + 0.2, 0.0], comps=[comp("Trovask.Vorn.AttentionEffect",
                                                                 particleEffect="Foyer/Room_Foyer/Desk/Glint")]
                + particle_comp(radius=0.5, rate=14))
    return obj("Desk", [0, centre_y, z], comps=[
        comp("Trovask.Vorn.TapDetector"),
        comp("Trovask.Vorn.CloseUpTransitionTrigger", tapDetector="Foyer/Room_Foyer/Desk",
             target="Foyer/CloseUp_Reception"),
        collider(3.25 * k(z), trigger_h * k(z), [0, trigger_sy * k(z) - centre_y]),
    ], children=[obj("Visuals", children=body + items), glint])


def particle_comp(radius=0.3, rate=12, color="#FFF2C8D8", size=(0.05, 0.11), layer=None):
    """Sparkles for an attention effect; particles take their colour from the material."""
    fields = {"playOnAwake": False, "looping": True, "shape": "Sphere", "radius": radius, "rateOverTime": rate,
              "startLifetime": [0.5, 0.9], "startSpeed": [0.05, 0.2], "startSize": list(size), "simulationSpace": "Local", "maxParticles": 60, "sortingOrder": 5}
    if layer is not None:
        fields["layer"] = layer
    return [comp("Trovask.Engine.ParticleSystem", **fields), material(color, "Sprite")]


def remark(name, key, screen_centre, screen_size, z, sound=None):
    """A tap target of screen_size screen units at depth z whose tap raises a remark (and, when
    given, plays a sound): the answer a prop gives a player who tries it."""
    comps = [comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey=key)]
    if sound is not None:
        comps.append(comp("Trovask.Vorn.UI.CustomButton", clickSound=sound))
    assert min(screen_size) >= 48 * DP, name
    return obj(name, S(screen_centre[0], screen_centre[1], z), comps=comps + [screen_collider(*screen_size, z)])


def remarks():
    """The props of the hall that have nothing to open: each answers a tap. They sit at their prop's
    depth, behind every nearer tap target they touch on screen, so they never take its taps."""
    back = BACK_Z - 0.1
    return [
        remark("Remark_Clock", "Feedback_Foyer_Clock", (0, 1.7), (0.8, 0.8), back - 0.05),
        remark("Remark_HotelSign", "Feedback_Foyer_Sign", (0, 2.48), (3.4, 0.76), back),
        remark("Remark_WindowL", "Feedback_Foyer_Window", (-1.82, 0.55), (1.1, 2.3), back),
        remark("Remark_WindowR", "Feedback_Foyer_Window", (1.82, 0.55), (1.1, 2.3), back),
        remark("Remark_SconceL", "Feedback_Foyer_Sconce", (-1.1, 0.95), (0.75, 0.75), back - 0.1),
        remark("Remark_SconceR", "Feedback_Foyer_Sconce", (1.1, 0.95), (0.75, 0.75), back - 0.1),
        remark("Remark_Armchair", "Feedback_Foyer_Armchair", (-2.55, -0.7), (0.9, 1.4), 0.6),
        remark("Remark_Palm", "Feedback_Foyer_Palm", (2.32, -0.75), (0.8, 1.3), 0.45),
    ]


def key_board_trigger():
    """The key board behind the desk opens the reception, where it hangs within reach."""
    z = BACK_Z - 0.1
    return obj("KeyBoardTrigger", S(0, 0.72, z), comps=[
        comp("Trovask.Vorn.TapDetector"),
        comp("Trovask.Vorn.CloseUpTransitionTrigger", tapDetector="Foyer/Room_Foyer/KeyBoardTrigger",
             target="Foyer/CloseUp_Reception"),
        screen_collider(1.9, 1.05, z),
    ])


def armchair():
    z = 0.7
    pos = [-2.55 * k(z), FLOOR_Y, z]
    return obj("DustSheetChair", pos, children=[
        st.box("Seat", [0, 0.3, 0], [1.0, 0.6, 0.9], SHEET),
        st.box("Back", [0, 0.85, 0.35], [1.0, 0.9, 0.25], SHEET, rot=[-6, 0, 0]),
        st.cyl("BackTop", [0, 1.3, 0.38], 0.16, 1.02, SHEET, rot=[0, 0, 90]),
        # The arms stand a little proud of the seat's front and back: no shared plane.
        st.box("ArmL", [-0.48, 0.55, 0], [0.18, 0.4, 0.92], "#d3cdbf"),
        st.box("ArmR", [0.48, 0.55, 0], [0.18, 0.4, 0.92], "#d3cdbf"),
        st.box("Hem", [0, 0.05, -0.05], [1.12, 0.1, 1.0], "#cfc9ba"),
    ])


def palm():
    z = 0.5
    pos = [2.32 * k(z), FLOOR_Y, z]
    fronds = []
    for i, (ry, rz) in enumerate(((0, 40), (70, 55), (140, 35), (210, 60), (290, 45))):
        fronds.append(st.box("Frond%d" % i, [0, 1.05, 0], [0.06, 0.7, 0.16], "#6b6a3a", rot=[0, ry, rz]))
    return obj("DeadPalm", pos, children=[
        st.lathe("Pot", [0, 0, 0], [[0.0, 0.0], [0.22, 0.0], [0.3, 0.45], [0.33, 0.5], [0.0, 0.5]], "#9a5a3a"),
        st.cyl("Soil", [0, 0.49, 0], 0.29, 0.02, "#3a2a1e"),
        st.cyl("Stem", [0, 0.8, 0], 0.04, 0.65, "#5a4a2e"),
    ] + fronds)


def street_door_and_mat():
    """The street door behind the player: its lower panels along the bottom edge and the mat on which
    the key lies. A feedback text answers a tap."""
    z_door = -2.6
    kd = k(z_door)
    door_top = FLOOR_Y + 0.05
    strip_h = 1.0
    visuals = [
        st.box("Wall", [0, door_top - strip_h / 2, z_door + 0.05], [12, strip_h, 0.1], WAINSCOT),
        st.box("Threshold", [0, door_top - 0.02, z_door - 0.02], [3.4, 0.06, 0.1], BRASS, emission=BRASS_GLOW),
    ]
    for side, sgn in (("L", -1), ("R", 1)):
        cx = sgn * 0.82
        visuals += [
            st.box("Leaf" + side, [cx, door_top - strip_h / 2, z_door], [1.6, strip_h, 0.06], "#5a3820"),
            st.box("Panel" + side, [cx, door_top - 0.3, z_door - 0.04], [1.2, 0.36, 0.02], "#4a2c18"),
            st.box("Kick" + side, [cx, door_top - 0.62, z_door - 0.045], [1.5, 0.14, 0.01], BRASS,
                   emission=BRASS_GLOW),
        ]
    mat = [
        st.box("Mat", [0, FLOOR_Y + 0.02, -2.05], [2.3, 0.03, 0.62], "#7a6040"),
        st.box("MatBorder", [0, FLOOR_Y + 0.015, -2.05], [2.42, 0.02, 0.72], "#4e3a24"),
    ]
    z = -2.0
    trigger = obj("StreetDoor", S(0, -2.31, z), comps=[
        comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey="Feedback_Foyer_Street"),
        comp("Trovask.Vorn.UI.CustomButton", clickSound="Sound_Foyer_DoorRattle"),
        screen_collider(4.6, 1.02, z),
    ])
    return [obj("StreetDoorVisuals", children=visuals + mat), trigger]


def check_in_key():
    """Item_CheckInKey on the door mat: a 72 x 72 dp collider around the ~40 dp key."""
    z = -2.1
    size = 72 * DP
    item = obj("Item_CheckInKey", S(0.45, -2.02, z), tag="Item", comps=[collider(size * k(z), size * k(z))],
               children=[
                   key(st, "Visual", [0.05, 0.07, 0], rot=[-40, 0, -18], scale=0.34, tag_groups=CHECK_IN_HOLES),
                   obj("Glint", [0, 0, -0.05], comps=[
                       comp("Trovask.Vorn.AttentionEffect", particleEffect="Foyer/Room_Foyer/Item_CheckInKey/Glint")]
                       + particle_comp(radius=0.22, rate=16)),
               ])
    return item


def dust():
    return particle("DustMotes", [0, 0.6, 1.2], playOnAwake=True, shape="Box", boxSize=[9, 4, 3],
                    rateOverTime=5, startLifetime=[6, 9], startSpeed=[0.02, 0.06], startSize=[0.02, 0.04],
                    simulationSpace="Local", maxParticles=60, sortingOrder=3, tint="#FFF1D238")


def room_view():
    children = [wall_and_floor(), window("WindowL", -1.82), window("WindowR", 1.82), key_board_small(), clock(),
                sign(), sconce("SconceL", -1.1), sconce("SconceR", 1.1), bar_door(), lift_gate(), desk(),
                armchair(), palm()]
    children += street_door_and_mat()
    children += remarks() + [key_board_trigger()]
    children += [check_in_key(), dust()]
    return obj("Room_Foyer", active=False, children=children)
