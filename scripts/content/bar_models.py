"""The bar's items as shapes: their looks in the room and their workbench models (templates)."""
from bar_kit import *  # noqa: F401,F403  (the shape kit and palette)


def ice_cube_parts(s, kit):
    """Translucent cube (edge s) with a dark folded paper inside."""
    fold = [0, 20, 8]
    return [
        kit.box("Paper", [0.55 * s, 0.35 * s, 0.08 * s], [0, -0.05 * s, 0], "#9a8c6c", rot=fold),
        kit.box("Fold", [0.52 * s, 0.035 * s, 0.1 * s], [0, -0.02 * s, -0.005 * s], "#1e150c", rot=fold),
        kit.box("Ink", [0.3 * s, 0.05 * s, 0.09 * s], [0.02 * s, -0.13 * s, -0.005 * s], "#3a2a3a", rot=fold),
        kit.box("Core", [s * 0.9, s * 0.9, s * 0.9], [0, 0, 0], "#cfeaff50", emission="#10283a"),
        kit.box("Ice", [s, s, s], [0, 0, 0], "#e4f6ff90", emission="#183848"),
        kit.box("Rime", [s * 1.02, 0.06 * s, s * 1.02], [0, 0.47 * s, 0], "#f4fbffd0", emission="#203040"),
    ]


def corner_polygon(w, h):
    """The torn-off corner: the poster's right angle at the bottom right, the tear ragged."""
    pts = [(w / 2, -h / 2), (w / 2, h / 2)]
    steps = 7
    for i in range(1, steps):
        t = i / steps
        jag = 0.05 if i % 2 else -0.04
        pts.append((w / 2 - w * t + jag * w, h / 2 - h * t + jag * h * 0.5))
    pts.append((-w / 2, -h / 2))
    return pts


def poster_corner_parts(kit, s, text_layer_keys=True):
    """Front: the missing "7" in poster ink; the tear scorched; the back's pencil note (when read)."""
    w, h = 1.2 * s, 1.0 * s
    poly = corner_polygon(w, h)
    scorch = [(x * 1.05 - 0.02 * s, y * 1.06 + 0.02 * s) for (x, y) in poly]
    # The scorched rim is thinner than the paper and centred in it, so neither face of the paper
    # shares a plane with it (the back's note once sat on stripes of the two fighting).
    parts = [kit.extrude("Scorch", scorch, 0.012 * s, [0, 0, 0], "#2a1a0e"),
             kit.extrude("Paper", poly, 0.02 * s, [0, 0, 0], C["parchment"], emission="#2e2412"),
             kit.text("Seven", [0.25 * w, -0.22 * h, -0.02 * s], 0.5 * s, C["ink"], text="7")]
    if text_layer_keys:
        # Turned over, the right angle is at the bottom left: the note starts there and runs along
        # the bottom, narrower than the tear above it.
        parts.append(kit.text("Back", [0.44 * w, -0.42 * h, 0.02 * s], 0.07 * s, C["pencil"],
                              key="Item_PosterCorner_TextBack", align="LowerLeft", max_width=0.55 * w, rot=[0, 180, 0]))
    return parts


def lighter_parts(kit, s, open_lid=False):
    """Brass box lighter, J. H. on its front; lid hinged at the back."""
    parts = [kit.box("Case", [0.36 * s, 0.5 * s, 0.14 * s], [0, 0, 0], C["brass"]),
             kit.box("Band", [0.37 * s, 0.03 * s, 0.15 * s], [0, 0.2 * s, 0], C["brassDark"]),
             kit.text("Initials", [0, -0.05 * s, -0.075 * s], 0.1 * s, "#5a3f12", text="J. H."),
             kit.box("Chimney", [0.22 * s, 0.16 * s, 0.1 * s], [0, 0.33 * s, 0], "#b8b2a4"),
             kit.box("Hole0", [0.04 * s, 0.04 * s, 0.01 * s], [-0.05 * s, 0.34 * s, -0.051 * s], C["black"]),
             kit.box("Hole1", [0.04 * s, 0.04 * s, 0.01 * s], [0.03 * s, 0.34 * s, -0.051 * s], C["black"]),
             kit.cyl("Wheel", 0.045 * s, 0.05 * s, [0.1 * s, 0.38 * s, 0], C["ironDark"], rot=[0, 0, 90], segments=10)]
    if open_lid:
        parts.append(kit.box("Lid", [0.36 * s, 0.2 * s, 0.14 * s], [0, 0.46 * s, 0.12 * s], C["brass"], rot=[-70, 0, 0]))
    else:
        parts.append(kit.box("Lid", [0.36 * s, 0.2 * s, 0.14 * s], [0, 0.36 * s, 0], C["brass"]))
    return parts


def button_parts(kit, s):
    """Round black button with an ivory "1" in a brass collar, facing -z."""
    return [kit.cyl("Collar", 0.42 * s, 0.1 * s, [0, 0, 0.05 * s], C["brass"], rot=[90, 0, 0], segments=24),
            kit.torus("Rim", 0.38 * s, 0.04 * s, [0, 0, -0.01 * s], C["brassDark"], rot=[90, 0, 0], segments=24, rings=6),
            kit.cyl("Cap", 0.33 * s, 0.16 * s, [0, 0, -0.04 * s], C["black"], rot=[90, 0, 0], segments=24),
            kit.text("One", [0, 0, -0.13 * s], 0.42 * s, C["ivory"], text="1", order=3)]


# --- Item models (workbench) -------------------------------------------------------------------------

# The ice note reads narrower than the workbench's free area, so the whole page (title and plugs)
# shows at once, with room above it for the tutorial's text.
NOTE_READ_ZOOM = {"useOverridePadding": True, "overridePixelPadding": {"top": 150, "bottom": 20, "left": 360, "right": 360}}


def item_model(root_name, box, model_parts, readable, cone_radius=0.8, read_zoom=None):
    """A workbench model: setup and box at the root, the turning part, the zoom cone and the camera.

    Readable items read on their camera (read mode and its scrolling); the others pinch-zoom.
    """
    cam_components = [comp("Trovask.Engine.Camera", fieldOfView=30, nearClip=0.05, farClip=30, depth=2, clearColor="#1c140e",
                           cullingMask=1 << ITEM_LAYER),
                      comp("Trovask.Vorn.CameraItemFitter", useSafeArea=True,
                           # Clear of the title above and the slot columns at the sides (canvas units).
                           defaultPixelPadding={"top": 150, "bottom": 20, "left": 200, "right": 200})]
    if readable:
        cam_components += [comp("Trovask.Vorn.ReadModeScroll"), comp("Trovask.Vorn.ReadModeZoom", **(read_zoom or {}))]
    else:
        cam_components += [comp("Trovask.Vorn.PinchZoom"),
                           comp("Trovask.Vorn.PinchZoomDetector", coneVolume=root_name + "/Cone",
                                itemCamera=root_name + "/Camera")]
    return obj(root_name, [comp("Trovask.Vorn.ItemSetup"), comp("Trovask.Vorn.BoxVolume", size=box)], [
        obj("Turn", [comp("Trovask.Vorn.ItemRotation", targetTransform=root_name + "/Turn/Model")],
            [obj("Model", (), model_parts)]),
        obj("Cone", [comp("Trovask.Vorn.ConeVolume", itemBounds=root_name, maxRadius=cone_radius)]),
        obj("Camera", cam_components, pos=[0, 0, -4]),
    ])


def ice_note_parts(kit):
    """The unfolded note: "Lift, floor 1" and the wiring for floor 1, Red - Green Purple -."""
    w, h = 1.3, 1.0
    parts = [kit.box("Paper", [w, h, 0.01], [0, 0, 0], C["paper"], emission="#2a2418"),
             kit.box("Crease", [0.01, h, 0.012], [0, 0, -0.001], "#d6ccb0"),
             kit.text("Title", [0, 0.36, -0.01], 0.1, C["ink"], key="Item_IceNote_Text", max_width=1.2)]
    sockets = ["red", None, "green", "purple", None]
    for i, colour in enumerate(sockets):
        x = -0.5 + i * 0.25
        parts.append(kit.torus("Socket%d" % i, 0.06, 0.014, [x, -0.3, -0.012], C["ink"], rot=[90, 0, 0], segments=16, rings=6))
        parts.append(kit.text("Number%d" % i, [x, -0.43, -0.01], 0.07, C["ink"], text=str(i + 1)))
        if colour:
            parts.append(kit.box("Wire%d" % i, [0.035, 0.4, 0.01], [x, -0.02, -0.011], C[colour]))
            parts.append(kit.cyl("Plug%d" % i, 0.05, 0.02, [x, -0.3, -0.014], C[colour], rot=[90, 0, 0], segments=12))
            # The colour's shape on the plug: the wiring reads without telling the colours apart.
            parts.append(kit.text("Mark%d" % i, [x, -0.3, -0.03], 0.075, C["ivory"], text=WIRE_MARKS[colour], order=3))
        else:
            parts.append(kit.box("Dash%d" % i, [0.1, 0.018, 0.01], [x, -0.15, -0.011], C["ink"]))
    return parts


def ice_cube_model():
    """The ice cube on the workbench, melting into the note: the cube (its ice shrinks and clears as
    it melts, the folded note shows through it), the open note that replaces it, a pinch-zoom camera
    for the cube and a read-mode camera for the note, switched when it has melted."""
    root = "IceCube"
    pose = root + "/Turn/Model/Pose"
    s = 0.75
    fold = [0, 20, 8]
    folded = obj("Folded", (), [
        IK.box("Paper", [0.55 * s, 0.35 * s, 0.08 * s], [0, -0.05 * s, 0], "#9a8c6c", rot=fold),
        IK.box("Fold", [0.52 * s, 0.035 * s, 0.1 * s], [0, -0.02 * s, -0.005 * s], "#1e150c", rot=fold),
        IK.box("Ink", [0.3 * s, 0.05 * s, 0.09 * s], [0.02 * s, -0.13 * s, -0.005 * s], "#3a2a3a", rot=fold)])
    ice = [IK.box("Core", [s * 0.9, s * 0.9, s * 0.9], [0, 0, 0], "#cfeaff50", emission="#10283a"),
           IK.box("Ice", [s, s, s], [0, 0, 0], "#e4f6ff90", emission="#183848"),
           IK.box("Rime", [s * 1.02, 0.06 * s, s * 1.02], [0, 0.47 * s, 0], "#f4fbffd0", emission="#203040")]
    cube = comp("Trovask.Vorn.UI.IceCube", defaultItemID="Item_IceCube", changedItemID="Item_IceNote",
                changedItemBounds=[1.35, 1.05], iceParts=[pose + "/" + n for n in ("Core", "Ice", "Rime")],
                noteFolded=pose + "/Folded", noteOpened=root + "/Turn/Model/Open", meltRadius=1.0,
                durationToMaxMelting=3.0, durationToMinMelting=0.5, meltingDuration=4.0,
                meltSound="SoundEffect_Bar_IceMelt", zoomModeChanger=root)
    camera = lambda name, extra, active: obj(name, [
        comp("Trovask.Engine.Camera", fieldOfView=30, nearClip=0.05, farClip=30, depth=2, clearColor="#1c140e",
             cullingMask=1 << ITEM_LAYER),
        comp("Trovask.Vorn.CameraItemFitter", useSafeArea=True,
             defaultPixelPadding={"top": 150, "bottom": 20, "left": 200, "right": 200})] + extra, pos=[0, 0, -4], active=active)
    return obj(root, [comp("Trovask.Vorn.ItemSetup"), comp("Trovask.Vorn.BoxVolume", size=[1.0, 1.0]),
                      comp("Trovask.Vorn.ZoomModeChanger")], [
        obj("Turn", [comp("Trovask.Vorn.ItemRotation", targetTransform=root + "/Turn/Model")], [
            obj("Model", [cube], [
                obj("Pose", (), [folded] + ice, rot=[18, 32, 0]),
                # Melted, it is the note the ice note item shows (facing the camera).
                obj("Open", (), ice_note_parts(IK), active=False),
            ]),
        ]),
        obj("Cone", [comp("Trovask.Vorn.ConeVolume", itemBounds=root, maxRadius=0.5)]),
        camera("Camera", [comp("Trovask.Vorn.PinchZoom"),
                          comp("Trovask.Vorn.PinchZoomDetector", coneVolume=root + "/Cone", itemCamera=root + "/Camera")], True),
        camera("ReadCamera", [comp("Trovask.Vorn.ReadModeScroll"), comp("Trovask.Vorn.ReadModeZoom", **NOTE_READ_ZOOM)], False),
    ])


def models():
    corner = item_model("PosterCorner", [1.25, 1.05], poster_corner_parts(IK, 1.0), readable=True)
    lighter = item_model("Lighter", [0.5, 0.75], [obj("Pose", (), lighter_parts(IK, 1.2, open_lid=True), rot=[8, -28, 0])],
                         readable=False, cone_radius=0.4)
    button = item_model("ElevatorButton1", [0.9, 0.9], button_parts(IK, 1.0), readable=False, cone_radius=0.5)
    cube = ice_cube_model()
    note = item_model("IceNote", [1.35, 1.05], ice_note_parts(IK), readable=True, read_zoom=NOTE_READ_ZOOM)
    return {"Model_PosterCorner": corner, "Model_Lighter": lighter, "Model_ElevatorButton_1": button,
            "Model_IceCube": cube, "Model_IceNote": note}
