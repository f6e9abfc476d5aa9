"""The foyer's close-ups: the reception desk top, the check-in box with its four digit rings, the key
board and the lift gate. Each has a back-navigation trigger; all are authored inactive."""
import math

from foyer_build import (DP, S, Style, collider, comp, euler_x_point, k, obj, particle, rot_x, screen_collider,
                         to_screen)
from foyer_props import (BRASS, BRASS_GLOW, CHECK_IN_HOLES, DARK_BRASS, TAG_WOOD, board_tags, holes, key, notebook,
                         rng_for)
from foyer_room import FRAME, STRIPE, WALL, particle_comp, remark

st = Style()

DIGIT = "#2a1d12"
DRUM = "#ece2c8"
DESK_TOP = "#6a3923"
DESK_FRONT = "#5e311d"

# The check-in box: where it stands and how far it leans back towards the player. Low enough that
# the opened lid (the hung key) and the notebook stay inside the 5.625 units of the frame's height.
BOX_POS = [0.0, -0.95, 0.6]
BOX_TILT = -9.0
RING_X = [-2.4, -0.8, 0.8, 2.4]
RING_Y = -0.3
RING_RADIUS = 1.5
RING_Z = RING_RADIUS + 0.03
DIGIT_SIZE = 1.2
BOX_HALF_W = 3.9
BOX_TOP = 1.35
BOX_BOTTOM = -1.95
BOX_DEPTH = 3.2
WINDOW_W = 1.16
WINDOW_H = 1.3
# Pictures of the opened box author it open; the game always authors it closed.
SHOW_OPEN = False
SYMBOLS = ["Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]


def back(target):
    return obj("Back", comps=[comp("Trovask.Vorn.BackNavigationTrigger", target=target)])


def backdrop(with_desk=True, wall_z=3.0, desk_y=-1.6):
    parts = [st.box("Wall", [0, 0.5, wall_z + 0.1], [20, 12, 0.2], WALL)]
    parts += [st.box("Stripe%02d" % i, [-9.1 + i * 0.7, 0.5, wall_z - 0.01], [0.14, 12, 0.02], STRIPE)
              for i in range(27)]
    if with_desk:
        parts += [
            st.box("DeskTop", [0, desk_y - 0.06, (wall_z - 2.0) / 2], [18, 0.12, wall_z + 2.0], DESK_TOP),
            st.box("DeskEdge", [0, desk_y - 0.06, -2.02], [16, 0.14, 0.06], BRASS, emission=BRASS_GLOW),
            st.box("DeskFront", [0, desk_y - 0.9, -2.0], [16, 1.6, 0.1], DESK_FRONT),
        ]
    return obj("Backdrop", children=parts)


def trigger(name, screen_centre, screen_size, z, target, children=None):
    path = "Foyer/CloseUp_Reception/" + name
    return obj(name, S(screen_centre[0], screen_centre[1], z), comps=[
        comp("Trovask.Vorn.TapDetector"),
        comp("Trovask.Vorn.CloseUpTransitionTrigger", tapDetector=path, target=target),
        screen_collider(screen_size[0], screen_size[1], z),
    ], children=children)


# --- CloseUp_Reception ---------------------------------------------------------------------------

def reception():
    desk_y = -1.6
    children = [backdrop(desk_y=desk_y)]

    # The key board behind the desk.
    zb = 2.6
    kb = k(zb)
    bw, bh = 3.8, 2.08
    board = [st.box("Board", [0, 0, 0.02], [bw * kb, bh * kb, 0.08], "#7b4a2a"),
             st.box("Edge", [0, 0, 0.05], [bw * kb + 0.2, bh * kb + 0.2, 0.06], FRAME)]
    # Four hooks a row, as in the key board's close-up; the third (top row) has lost its key.
    for row in range(3):
        for col in range(4):
            x = (col - 1.5) * 0.85 * kb
            y = (0.62 - row * 0.66) * kb
            board.append(st.cyl("Hook_%d_%d" % (row, col), [x, y, -0.06], 0.05, 0.12, BRASS, rot=[90, 0, 0],
                                emission=BRASS_GLOW, segments=10))
            if not (row == 0 and col == 2):
                board.append(st.cyl("Tag_%d_%d" % (row, col), [x, y - 0.3, -0.05], 0.17, 0.04, TAG_WOOD,
                                    rot=[90, 0, 0], segments=18))
    key_board = trigger("KeyBoard", (0, 1.26), (bw, bh), zb - 0.1, "Foyer/CloseUp_KeyBoard",
                        [obj("Visuals", [0, 0, 0.1], children=board)])
    assert bw >= 150 * DP and bh >= 120 * DP

    # The guest-book box on the desk.
    zx = 0.6
    kx = k(zx)
    bx_w, bx_h = 2.3, 1.25
    box_screen = (-1.3, (desk_y + bx_h / 2) / kx)
    box_parts = [
        st.box("Body", [0, 0, 0.5], [bx_w, bx_h, 1.0], "#b58e45", emission=BRASS_GLOW),
        st.box("Plate", [0, -0.12, -0.01], [bx_w - 0.3, 0.55, 0.02], "#8e6e30"),
    ]
    for i in range(4):
        x = (i - 1.5) * 0.46
        box_parts.append(st.box("Slot%d" % i, [x, -0.12, -0.03], [0.32, 0.4, 0.02], "#1e150c"))
        box_parts.append(st.cyl("Drum%d" % i, [x, -0.12, 0.1], 0.2, 0.28, "#e6dcc0", rot=[0, 0, 90]))
    # Shut, the lid lies on the box; once the code is found the lid stands open and the drums
    # show it, as the player left them.
    closed_look = [st.box("Lid", [0, bx_h / 2 + 0.05, 0.5], [bx_w + 0.08, 0.1, 1.04], "#9a7a3a")]
    open_look = [st.box("LidOpen", [0, bx_h / 2 + 0.5, 1.02], [bx_w + 0.08, 0.9, 0.1], "#9a7a3a", rot=[-15, 0, 0])]
    for i, digit in enumerate(CHECK_IN_HOLES):
        open_look.append(st.text("Digit%d" % i, [(i - 1.5) * 0.46, -0.12, -0.1], text=str(digit), size=0.3,
                                 color="#2a1d14", order=2))
    box_path = "Foyer/CloseUp_Reception/Box/Visuals"
    box_parts += [obj("Closed", children=closed_look), obj("Open", active=False, children=open_look)]
    box_glint = obj("Glint", [0, 0, -0.3], comps=[
        comp("Trovask.Vorn.AttentionEffect", particleEffect="Foyer/CloseUp_Reception/Box/Glint")]
        + particle_comp(radius=0.9, rate=16))
    box = trigger("Box", box_screen, (160 * DP, 110 * DP), zx - 0.05, "Foyer/CloseUp_CheckInBox",
                  [obj("Visuals", [box_screen[0] * kx - box_screen[0] * k(zx - 0.05),
                                   box_screen[1] * kx - box_screen[1] * k(zx - 0.05), 0.05],
                       comps=[comp("Trovask.Vorn.InteractionElementVisuals",
                                   interactionElementType="CheckInCombinationLockSaveData",
                                   openVisuals=box_path + "/Open", closedVisuals=box_path + "/Closed")],
                       children=box_parts), box_glint])

    # The brass bell: a remark and the chime.
    zl = 0.4
    kl = k(zl)
    bell_screen = (2.15, (desk_y + 0.3) / kl)
    bell = obj("Bell", S(bell_screen[0], bell_screen[1], zl), comps=[
        comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey="Feedback_Foyer_Bell"),
        comp("Trovask.Vorn.UI.CustomButton", clickSound="Sound_Foyer_Chime"),
        screen_collider(1.25, 1.25, zl),
    ], children=[obj("Visuals", [0, desk_y - bell_screen[1] * kl, 0.1], children=[
        st.cyl("Base", [0, 0.04, 0], 0.36, 0.08, "#2a1d14", segments=32),
        st.sphere("Dome", [0, 0.12, 0], 0.32, BRASS, emission=BRASS_GLOW, scale=[1, 0.72, 1], segments=28),
        st.cyl("Knob", [0, 0.42, 0], 0.045, 0.14, BRASS, emission=BRASS_GLOW),
        st.sphere("KnobTop", [0, 0.5, 0], 0.07, BRASS, emission=BRASS_GLOW),
    ])])
    card = obj("BellCard", [3.55 * k(0.2), desk_y + 0.28, 0.2], rot=[-12, -10, 0], children=[
        st.box("Card", [0, 0, 0], [0.9, 0.55, 0.02], "#efe7d2", emission="#8a857a"),
        st.text("Text", [0, 0, -0.02], key="Foyer_BellCard", size=0.14, color="#3a2a1c", max_width=0.8),
    ])

    # The register and an ink well; a lamp at the side.
    register = obj("Register", [0.45, desk_y + 0.02, -0.6], children=[
        st.box("PageL", [-0.42, 0, 0], [0.8, 0.04, 1.0], "#f0e7d0", rot=[0, 0, 3]),
        st.box("PageR", [0.42, 0, 0], [0.8, 0.04, 1.0], "#e9dfc5", rot=[0, 0, -3]),
        st.box("Spine", [0, -0.02, 0], [0.08, 0.05, 1.02], "#5a2d1b"),
        st.cyl("InkWell", [1.2, 0.1, 0.2], 0.12, 0.2, "#1b1f2a"),
        st.cyl("Pen", [1.0, 0.05, -0.1], 0.015, 0.6, "#222222", rot=[90, 40, 0]),
    ])
    zlamp = 1.4
    lamp = obj("Lamp", [-3.7 * k(zlamp), desk_y, zlamp], children=[
        st.cyl("Base", [0, 0.04, 0], 0.3, 0.08, BRASS, emission=BRASS_GLOW),
        st.cyl("Stem", [0, 0.6, 0], 0.05, 1.1, BRASS, emission=BRASS_GLOW),
        st.cyl("Shade", [0.15, 1.2, -0.1], 0.22, 1.1, "#2f6b3f", rot=[0, 90, 90], emission="#0a2410"),
    ])

    # What the desk holds besides the box and the bell answers a tap; the register stops short of
    # the box and the bell on screen, since it lies nearer than both.
    answers = [
        remark("Remark_Register", "Feedback_Foyer_Register", (0.75, -1.71), (1.5, 0.9), -0.65),
        remark("Remark_Lamp", "Feedback_Foyer_Lamp", (-3.7, -0.8), (1.0, 1.3), 1.3),
        remark("Remark_BellCard", "Feedback_Foyer_BellCard", (3.55, -1.29), (1.1, 0.8), 0.15),
    ]
    children += [key_board, box, bell, card, register, lamp] + answers + [back("Foyer/Room_Foyer")]
    return obj("CloseUp_Reception", active=False, children=children)


# --- CloseUp_CheckInBox --------------------------------------------------------------------------

def ring_path(i):
    return "Foyer/CloseUp_CheckInBox/CheckInBox/Ring%d" % (i + 1)


def box_world(local):
    return euler_x_point(BOX_POS, BOX_TILT, local)


def ring(i):
    x = RING_X[i]
    centre = box_world([x, RING_Y, RING_Z])
    front = box_world([x, RING_Y, 0.03])
    front_screen = to_screen(front)
    zc = centre[2]
    width, height = 1.04, 2.3
    assert width >= 64 * DP and height >= 140 * DP
    offset = [front_screen[0] * k(zc) - centre[0], front_screen[1] * k(zc) - centre[1]]
    path = ring_path(i)
    box = "Foyer/CloseUp_CheckInBox/CheckInBox"
    ease = [[0, 0, 2.2, 2.2], [1, 1, 0, 0]]
    # The drum turns with the ring's progress: one area (36 degrees) per digit.
    faces = [
        st.cyl("Cylinder", [0, 0, 0], RING_RADIUS, 1.12, DRUM, rot=[0, 0, 90], segments=40, emission="#4a4438"),
        st.cyl("RimL", [-0.58, 0, 0], RING_RADIUS + 0.03, 0.05, BRASS, emission=BRASS_GLOW, rot=[0, 0, 90],
               segments=40),
        st.cyl("RimR", [0.58, 0, 0], RING_RADIUS + 0.03, 0.05, BRASS, emission=BRASS_GLOW, rot=[0, 0, 90],
               segments=40),
    ]
    # Digit d sits where the drum brings it under the reading mark at progress d: 36 degrees further
    # down the drum per digit, so dragging the front upwards brings the next digit up.
    for d in range(10):
        angle = -36.0 * d
        direction = rot_x([0, 0, -1], angle)
        pos = [0, direction[1] * (RING_RADIUS + 0.01), direction[2] * (RING_RADIUS + 0.01)]
        faces.append(st.text("Digit%d" % d, pos, text=str(d), size=DIGIT_SIZE, color=DIGIT, rot=[angle, 0, 0],
                             order=1, pixels=128))
    comps = [
        comp("Trovask.Vorn.Rotatable1DRing", input=box + "#Trovask.Vorn.PointerInputHandler", areaCount=10,
             inverseAreas=False, snapAnimationDuration=0.25, snapeAnimationEase=ease, calculationCamera="Camera",
             drum=path + "/Drum"),
        comp("Trovask.Vorn.CheckInCombinationLockRing", rotatable=path + "#Trovask.Vorn.Rotatable1DRing",
             combinationLock=box + "#Trovask.Vorn.CheckInCombinationLock",
             symbolPassedSound="Sound_Foyer_RingPass", symbolSelectedSound="Sound_Foyer_RingSettle",
             symbols=SYMBOLS),
        collider(width * k(zc), height * k(zc), offset),
    ]
    children = [obj("Drum", children=faces)]
    return obj("Ring%d" % (i + 1), [x, RING_Y, RING_Z], comps=comps, children=children)


def plate():
    """The brass front with a window per ring, the reading marks and the engraving."""
    z = -0.02
    top_y0 = RING_Y + WINDOW_H / 2
    bottom_y1 = RING_Y - WINDOW_H / 2
    parts = [
        st.box("PlateTop", [0, (top_y0 + BOX_TOP) / 2, z], [BOX_HALF_W * 2, BOX_TOP - top_y0, 0.04], "#c09a4c",
               emission=BRASS_GLOW),
        st.box("PlateBottom", [0, (BOX_BOTTOM + bottom_y1) / 2, z], [BOX_HALF_W * 2, bottom_y1 - BOX_BOTTOM, 0.04],
               "#c09a4c", emission=BRASS_GLOW),
        st.text("Engraving", [0, (top_y0 + BOX_TOP) / 2 + 0.05, z - 0.03], key="Foyer_BoxEngraving", size=0.3,
                color="#4a3212", max_width=7.0),
        st.box("BottomBand", [0, (BOX_BOTTOM + bottom_y1) / 2, z - 0.025], [BOX_HALF_W * 2 - 0.5, 0.08, 0.01],
               "#8a6a2c"),
        st.box("Keyhole", [0, BOX_BOTTOM + 0.45, z - 0.025], [0.12, 0.3, 0.01], "#1e150c"),
        st.cyl("KeyholeTop", [0, BOX_BOTTOM + 0.62, z - 0.025], 0.1, 0.01, "#1e150c", rot=[90, 0, 0], segments=14),
    ]
    edges = [-BOX_HALF_W] + [v for x in RING_X for v in (x - WINDOW_W / 2, x + WINDOW_W / 2)] + [BOX_HALF_W]
    for p in range(5):
        x0, x1 = edges[2 * p], edges[2 * p + 1]
        parts.append(st.box("Post%d" % p, [(x0 + x1) / 2, RING_Y, z], [x1 - x0, WINDOW_H, 0.04], "#c09a4c",
                            emission=BRASS_GLOW))
    for i, x in enumerate(RING_X):
        for side, sgn in (("L", -1), ("R", 1)):
            tip = x + sgn * (WINDOW_W / 2 - 0.02)
            base = tip + sgn * 0.2
            parts.append(st.extrude("Mark%d%s" % (i + 1, side), [0, 0, z - 0.03],
                                    [[tip, RING_Y], [base, RING_Y + 0.13], [base, RING_Y - 0.13]], 0.02, "#7a1c14"))
    return obj("Plate", children=parts)


def box_body():
    """The box around the rings: open at the front, where the plate sits, dark inside."""
    cy = (BOX_TOP + BOX_BOTTOM) / 2
    h = BOX_TOP - BOX_BOTTOM
    brass = "#b08a42"
    return obj("Body", children=[
        st.box("Back", [0, cy, BOX_DEPTH], [BOX_HALF_W * 2, h, 0.08], "#15100b"),
        st.box("Inner", [0, cy, BOX_DEPTH - 0.1], [BOX_HALF_W * 2 - 0.2, h - 0.2, 0.02], "#0c0906"),
        st.box("Bottom", [0, BOX_BOTTOM + 0.04, BOX_DEPTH / 2], [BOX_HALF_W * 2, 0.08, BOX_DEPTH], brass,
               emission=BRASS_GLOW),
        st.box("SideL", [-BOX_HALF_W + 0.04, cy, BOX_DEPTH / 2], [0.08, h, BOX_DEPTH], brass, emission=BRASS_GLOW),
        st.box("SideR", [BOX_HALF_W - 0.04, cy, BOX_DEPTH / 2], [0.08, h, BOX_DEPTH], brass, emission=BRASS_GLOW),
        st.box("Shelf", [0, BOX_TOP - 0.06, BOX_DEPTH / 2 + 0.1], [BOX_HALF_W * 2 - 0.16, 0.04, BOX_DEPTH - 0.2],
               "#2a1c10"),
        st.box("RimFront", [0, BOX_TOP - 0.02, 0.0], [BOX_HALF_W * 2 + 0.04, 0.06, 0.1], DARK_BRASS),
        st.box("FootL", [-BOX_HALF_W + 0.4, BOX_BOTTOM - 0.06, 0.4], [0.4, 0.12, 0.4], DARK_BRASS),
        st.box("FootR", [BOX_HALF_W - 0.4, BOX_BOTTOM - 0.06, 0.4], [0.4, 0.12, 0.4], DARK_BRASS),
    ])


def lid(open_):
    length = BOX_DEPTH + 0.08
    slab = [st.box("Slab", [0, 0.1, -length / 2], [BOX_HALF_W * 2 + 0.12, 0.2, length], "#a8843e",
                   emission=BRASS_GLOW),
            st.box("Inlay", [0, 0.205, -length / 2], [BOX_HALF_W * 2 - 0.6, 0.01, length - 0.6], "#8e6e30")]
    if not open_:
        slab.append(st.box("Hasp", [0, -0.05, -length - 0.02], [0.36, 0.3, 0.04], DARK_BRASS, emission=BRASS_GLOW))
        slab.append(st.torus("HaspLoop", [0, -0.22, -length - 0.05], 0.08, 0.02, DARK_BRASS, rot=[90, 0, 0],
                             segments=14, rings=6))
        return obj("Lid", [0, BOX_TOP, BOX_DEPTH], children=slab)
    # The inside of the lid faces the player once it stands open: a hook and the key on it.
    slab.append(st.box("Lining", [0, -0.005, -length / 2], [BOX_HALF_W * 2 - 0.3, 0.01, length - 0.3], "#5a1e22"))
    hook_z = -length * 0.55
    slab.append(st.cyl("Hook", [-2.2, -0.08, hook_z], 0.05, 0.16, BRASS, emission=BRASS_GLOW))
    # Key space lies in XY facing -Z; the lid's inside is its XZ plane facing -Y, and -Z is up there.
    # The key hangs by its bow, the tag below it.
    slab.append(obj("HungKey", [-2.2 + 0.38, -0.1, hook_z + 0.12], [-90, 0, 0], children=[
        key(st, "Key", [0, 0, 0], scale=0.85, tag_front_key="Item_CheckInKey_Text")]))
    return obj("Lid", [0, BOX_TOP, BOX_DEPTH], [104, 0, 0], children=slab)


def notebook_item():
    """Item_Notebook_01, leaning in the opened box on the register: a 96 x 72 dp collider."""
    local = [1.3, BOX_TOP + 0.92, BOX_DEPTH - 1.0]
    world_offset = rot_x(local, BOX_TILT)
    world = [BOX_POS[i] + world_offset[i] for i in range(3)]
    zw = world[2]
    sw, sh = 96 * DP, 72 * DP
    # The item's own pose is the box's; its collider is measured for the depth it ends up at.
    return obj("Item_Notebook_01", local, tag="Item", comps=[collider(sw * k(zw), sh * k(zw))], children=[
        notebook(st, "Visual", [0, 0, 0], rot=[10, 0, 0], scale=1.45, landscape=True),
    ])


def register():
    return obj("Register", [0, BOX_TOP - 0.12, BOX_DEPTH / 2 + 0.2], children=[
        st.box("Cover", [0, 0, 0], [4.4, 0.04, 2.3], "#4a2a18"),
        st.box("PageL", [-1.05, 0.03, 0], [2.0, 0.03, 2.2], "#e8dec4"),
        st.box("PageR", [1.05, 0.03, 0], [2.0, 0.03, 2.2], "#efe6cf"),
    ])


def ring_arrow(i):
    """The tutorial's arrow beside a ring: a spark that climbs along the window, and a burst."""
    x = RING_X[i] + (-1 if i == 0 else 1) * (WINDOW_W / 2 + 0.22)
    base = "Foyer/CloseUp_CheckInBox/CheckInBox/Arrows/Ring%dArrow" % (i + 1)
    trail = particle("Trail", [0, 0, 0], looping=True, shape="Point", rateOverTime=90, startLifetime=[0.25, 0.35],
                     startSpeed=[0, 0.02], startSize=[0.07, 0.1], simulationSpace="World", maxParticles=60,
                     sortingOrder=6, tint="#FFF0C8E0")
    trail["components"].append(comp("Trovask.Vorn.SimplePositionAnimation", PlayOnEnable=False, loop=True,
                                    delayBetweenAnimations=0.25, duration=0.8, targetPosition=[0, 1.6, 0]))
    burst = particle("Dissolve", [0, 0.8, 0], looping=False, shape="Sphere", radius=0.3, rateOverTime=0,
                     bursts=[{"time": 0, "count": 24}], startLifetime=[0.4, 0.7], startSpeed=[0.4, 1.0],
                     startSize=[0.06, 0.12], simulationSpace="Local", maxParticles=30, sortingOrder=6,
                     duration=0.8, tint="#FFF0C8E0")
    return obj("Ring%dArrow" % (i + 1), [x, RING_Y - 0.8, -0.25], comps=[
        comp("Trovask.Vorn.Tutorials.TutorialArrowVFX", arrowVFX=[base + "/Trail"], arrowDissolveVFX=[base + "/Dissolve"],
             positionAnimations=[base + "/Trail"], dissolveSound="Sound_Foyer_RingSettle"),
    ], children=[trail, burst])


def check_in_box_view():
    box_path = "Foyer/CloseUp_CheckInBox/CheckInBox"
    lock = obj("CheckInBox", BOX_POS, [BOX_TILT, 0, 0], comps=[
        comp("Trovask.Vorn.PointerInputHandler"),
        comp("Trovask.Vorn.CheckInCombinationLock", rings=[ring_path(i) for i in range(4)],
             code=["Two", "Four", "One", "Three"], solveDelay=1.0),
        comp("Trovask.Vorn.InteractionElementVisuals", interactionElementType="CheckInCombinationLockSaveData",
             openVisuals=box_path + "/Open", closedVisuals=box_path + "/Closed",
             blackFade="CloseUpFade#Trovask.Vorn.ScreenFadeHook"),
        comp("Trovask.Vorn.InteractionElementSolvedSound", interactionElementType="CheckInCombinationLockSaveData",
             solvedSound="Sound_Foyer_Chime"),
    ], children=[box_body(), plate()] + [ring(i) for i in range(4)] + [
        register(),
        obj("Closed", active=not SHOW_OPEN, children=[lid(False)]),
        obj("Open", active=SHOW_OPEN, children=[lid(True), notebook_item()]),
        obj("Arrows", children=[ring_arrow(0), ring_arrow(3)]),
    ])
    return obj("CloseUp_CheckInBox", active=False, children=[
        backdrop(wall_z=4.8, desk_y=box_world([0, BOX_BOTTOM - 0.12, 1.6])[1]), lock,
        back("Foyer/CloseUp_Reception")])


# --- CloseUp_KeyBoard ----------------------------------------------------------------------------

def key_board_view():
    z = 1.2
    kz = k(z)
    bw, bh = 8.6, 4.5
    parts = [st.box("Board", [0, 0, 0.06], [bw * kz, bh * kz, 0.1], "#7a4828"),
             st.box("Frame", [0, 0, 0.1], [bw * kz + 0.3, bh * kz + 0.3, 0.06], FRAME)]
    for i in range(7):
        parts.append(st.box("Grain%d" % i, [0, (-3 + i) * 0.72, 0.0], [bw * kz - 0.2, 0.02, 0.01], "#6c3f22"))
    rng = rng_for("KeyBoard")
    others = board_tags(rng, 11)
    cols = [-3.3, -1.9, -0.5, 0.9]
    rows = [1.45, 0.0, -1.45]
    number = 0
    for r, sy in enumerate(rows):
        for c, sx in enumerate(cols):
            number += 1
            x, y = sx * kz, sy * kz
            hook = [
                st.box("Plate", [0, 0.62, -0.01], [0.42, 0.28, 0.02], BRASS, emission=BRASS_GLOW),
                st.text("Number", [0, 0.62, -0.03], text=str(number), size=0.22, color="#2a1a0c"),
                st.cyl("Hook", [0, 0.3, -0.1], 0.05, 0.2, BRASS, rot=[90, 0, 0], emission=BRASS_GLOW),
            ]
            if number != 3:
                groups = others.pop(0)
                hook.append(key(st, "Key", [0.2, -0.05, -0.1], rot=[0, 0, 62], scale=0.55))
                hook.append(obj("Tag", [0, -0.35, -0.16], children=[
                    st.cyl("Disc", [0, 0, 0], 0.46, 0.06, TAG_WOOD, rot=[90, 0, 0], segments=32),
                    st.cyl("Eyelet", [0, 0.36, 0], 0.05, 0.07, DARK_BRASS, rot=[90, 0, 0], segments=12),
                    st.torus("Ring", [0, 0.5, 0], 0.1, 0.018, DARK_BRASS, rot=[90, 0, 0], segments=14, rings=6),
                    holes(st, "Holes", groups, -0.035, 0.2, 0.14, 0.045, mirrored=False),
                ]))
            parts.append(obj("Hook%02d" % number, [x, y, -0.05], children=hook))
    card_z = z - 0.12
    card = obj("Card", S(3.05, 0.25, card_z), [0, 0, -3], comps=[
        comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey="Feedback_Foyer_KeyCard"),
        screen_collider(2.1, 1.45, card_z),
    ], children=[
        st.box("Paper", [0, 0, 0], [2.0 * k(card_z), 1.35 * k(card_z), 0.02], "#f1e9d4", emission="#4a463e"),
        st.text("Text", [0, 0, -0.02], key="Feedback_Foyer_KeyCard", size=0.3, color="#2a2118",
                max_width=1.8 * k(card_z)),
        st.sphere("PinL", [-0.95 * k(card_z), 0.62 * k(card_z), -0.03], 0.05, "#9a1e18"),
        st.sphere("PinR", [0.95 * k(card_z), 0.62 * k(card_z), -0.03], 0.05, "#9a1e18"),
    ])
    return obj("CloseUp_KeyBoard", active=False, children=[
        backdrop(with_desk=False), obj("Board", [0, 0, z], children=parts), card,
        remark("Remark_Keys", "Feedback_Foyer_Keys", (0, 0), (bw, bh), z - 0.05), back("Foyer/CloseUp_Reception")])


# --- CloseUp_LiftGate ----------------------------------------------------------------------------

def lift_gate_view():
    z = 1.0
    kz = k(z)
    sw, sh, sy = 3.7, 3.75, -0.6
    w, h = sw * kz, sh * kz
    gate = [
        st.box("Shaft", [0, 0, 0.6], [w, h, 0.1], "#0e0c0a"),
        st.box("CableL", [-0.6, 0, 0.5], [0.04, h, 0.04], "#3a3530"),
        st.box("CableR", [0.6, 0, 0.5], [0.04, h, 0.04], "#3a3530"),
        st.box("FrameTop", [0, h / 2 + 0.1, -0.05], [w + 0.5, 0.22, 0.16], BRASS, emission=BRASS_GLOW),
        st.box("FrameBottom", [0, -h / 2 - 0.05, -0.05], [w + 0.5, 0.14, 0.2], BRASS, emission=BRASS_GLOW),
        st.box("FrameL", [-w / 2 - 0.12, 0, -0.05], [0.22, h, 0.16], BRASS, emission=BRASS_GLOW),
        st.box("FrameR", [w / 2 + 0.12, 0, -0.05], [0.22, h, 0.16], BRASS, emission=BRASS_GLOW),
        st.cyl("Handle", [w / 2 - 0.35, 0, -0.2], 0.05, 0.7, "#2a2018"),
    ]
    bars = 10
    for i in range(bars + 1):
        gate.append(st.cyl("Bar%02d" % i, [-w / 2 + i * w / bars, 0, -0.02], 0.03, h - 0.05, "#b39355", segments=10))
    for j in range(5):
        y = -h / 2 + (j + 0.5) * h / 5
        for c in range(5):
            x = -w / 2 + (c + 0.5) * w / 5
            for sgn in (-1, 1):
                gate.append(st.box("Lattice%d_%d%s" % (j, c, "a" if sgn < 0 else "b"), [x, y, -0.06],
                                   [0.025, h / 5 * 1.3, 0.02], "#a58448", rot=[0, 0, sgn * 36]))
    dial_y = h / 2 + 0.78
    dial = [
        st.cyl("Dial", [0, dial_y, 0], 0.75, 0.05, "#ebdfbd", rot=[90, 0, 0], segments=40),
        st.torus("Rim", [0, dial_y, -0.04], 0.75, 0.06, BRASS, emission=BRASS_GLOW, rot=[90, 0, 0], segments=40),
        st.box("Cover", [0, dial_y - 0.42, -0.07], [1.7, 0.84, 0.05], FRAME),
        st.text("Sign", [0, dial_y - 0.5, -0.1], key="Foyer_SignLift", size=0.24, color="#e2bf68"),
        st.box("Needle", [0, dial_y + 0.19, -0.08], [0.05, 0.38, 0.01], "#7a1c14"),
        st.sphere("Pivot", [0, dial_y, -0.09], 0.07, BRASS, emission=BRASS_GLOW),
    ]
    for label, angle in (("B", 60), ("L", 0), ("1", -60)):
        a = math.radians(angle)
        dial.append(st.text("Floor" + label, [-0.56 * math.sin(a), dial_y + 0.56 * math.cos(a) - 0.02, -0.08],
                            text=label, size=0.2, color="#2a2118"))
    gate_trigger = obj("Gate", S(0, sy, z), comps=[
        # The lift call door: calls the cabin to the ground floor, then steps in.
        comp("Trovask.Vorn.LiftCallDoor", target="Room_Elevator", soundEffect="Sound_Foyer_DoorCreak"),
        screen_collider(sw, sh, z),
    ], children=[obj("Visuals", children=gate + dial)])
    floor = st.box("Floor", [0, -2.6 * k(1.5), 1.5], [16, 0.1, 6], "#8f867a")
    dial_screen_y = sy + dial_y / kz
    assert dial_screen_y - 0.6 > sy + sh / 2
    dial_remark = remark("Remark_LiftDial", "Feedback_Foyer_LiftDial", (0, dial_screen_y), (1.5, 1.2), z - 0.1)
    return obj("CloseUp_LiftGate", active=False, children=[backdrop(with_desk=False), floor, gate_trigger,
                                                           dial_remark, back("Foyer/Room_Foyer")])


def close_ups():
    return [reception(), check_in_box_view(), key_board_view(), lift_gate_view()]
