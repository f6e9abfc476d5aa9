"""Building blocks of the bar's generator (scripts/content/bar_room.py): the frame and its
perspective, scene objects and components, procedural shapes, tap targets, the palette and the
room parts several views share."""
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# --- Frame ---------------------------------------------------------------------------------------

FOV = 40.0
# Camera-to-room distance on a 16:9 screen (RoomFitter: width / aspect / 2 / tan(fov / 2)).
DIST = (10.0 / (16.0 / 9.0)) * 0.5 / math.tan(math.radians(FOV / 2))
DP = 1.0 / 64.0  # screen units per dp
# Colliders get a little more than the perspective asks, so a squarer screen (a shorter room
# distance than 16:9) never brings a target under its size.
MARGIN = 1.06
ITEM_LAYER = 8


def S(z):
    """Perspective factor: world size of one screen unit at depth z."""
    return (DIST + z) / DIST


def P(x, y, z):
    """World position that shows at screen (x, y) from depth z."""
    return [round(x * S(z), 4), round(y * S(z), 4), round(z, 4)]


def r4(v):
    return [round(c, 4) for c in v]


# --- Scene building ------------------------------------------------------------------------------


def obj(name, components=(), children=(), pos=None, rot=None, scale=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = r4(pos)
    if rot is not None:
        o["rotation"] = r4(rot)
    if scale is not None:
        o["scale"] = r4(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def material(color, shader="Lit", emission=None):
    fields = {"shader": shader, "color": color}
    if emission:
        fields["emissionColor"] = emission
    return comp("Trovask.Engine.RendererMaterial", **fields)


def mesh_components(shape, color, shader="Lit", emission=None, layer=None, **dims):
    renderer = comp("Trovask.Engine.MeshRenderer", layer=layer) if layer is not None else comp("Trovask.Engine.MeshRenderer")
    fields = {"shape": shape}
    for key, value in dims.items():
        fields[key] = r4(value) if isinstance(value, (list, tuple)) and value and not isinstance(value[0], (list, tuple)) else value
    return [renderer, comp("Trovask.Engine.ProceduralMesh", **fields), material(color, shader, emission)]


class Kit:
    """Shape helpers; `layer` puts every renderer on a culling layer (the item models)."""

    def __init__(self, layer=None):
        self.layer = layer

    def box(self, name, size, pos, color, rot=None, emission=None, shader="Lit", children=(), active=True):
        return obj(name, mesh_components("Box", color, shader, emission, self.layer, size=size), children, pos, rot, active=active)

    def cyl(self, name, radius, height, pos, color, rot=None, segments=20, emission=None, shader="Lit", children=()):
        return obj(name, mesh_components("Cylinder", color, shader, emission, self.layer, radius=radius, height=height,
                                         segments=segments), children, pos, rot)

    def sphere(self, name, radius, pos, color, scale=None, rot=None, segments=16, rings=10, emission=None, shader="Lit"):
        o = obj(name, mesh_components("Sphere", color, shader, emission, self.layer, radius=radius, segments=segments,
                                      rings=rings), (), pos, rot, scale)
        return o

    def torus(self, name, radius, minor, pos, color, rot=None, segments=24, rings=8, emission=None):
        return obj(name, mesh_components("Torus", color, "Lit", emission, self.layer, radius=radius, minorRadius=minor,
                                         segments=segments, rings=rings), (), pos, rot)

    def lathe(self, name, profile, pos, color, rot=None, segments=20, emission=None, scale=None):
        return obj(name, mesh_components("Lathe", color, "Lit", emission, self.layer, points=[r4(p) for p in profile],
                                         segments=segments), (), pos, rot, scale)

    def extrude(self, name, polygon, depth, pos, color, rot=None, emission=None, shader="Lit", scale=None):
        return obj(name, mesh_components("Extrude", color, shader, emission, self.layer, points=[r4(p) for p in polygon],
                                         size=[1, 1, depth]), (), pos, rot, scale)

    def quad(self, name, size, pos, color, rot=None, emission=None, shader="Lit"):
        return obj(name, mesh_components("Quad", color, shader, emission, self.layer, size=[size[0], size[1], 1]), (), pos, rot)

    def text(self, name, pos, font, color, key=None, text=None, align="MiddleCenter", max_width=0.0, rot=None, order=2,
             ppl=None):
        fields = {"fontSize": round(font, 4), "color": color, "alignment": align, "sortingOrder": order}
        if max_width:
            fields["maxWidth"] = round(max_width, 4)
        if text is not None:
            fields["text"] = text
        if ppl:
            fields["pixelsPerLine"] = ppl
        if self.layer is not None:
            fields["layer"] = self.layer
        comps = [comp("Trovask.Engine.TextRenderer", **fields)]
        if key is not None:
            comps.append(comp("Trovask.MirelLocalization.LocalizedText", key=key))
        return obj(name, comps, (), pos, rot)


K = Kit()


def collider(w, h):
    return comp("Trovask.Engine.BoxCollider2D", size=[round(w, 4), round(h, 4)])


def target_size(w_dp, h_dp, z):
    """World collider size for a target of w x h dp whose collider lies at depth z."""
    return (w_dp * DP * S(z) * MARGIN, h_dp * DP * S(z) * MARGIN)


# Colours: a warm, lamp-lit saloon.
# Each wire colour also has a shape, drawn on the wire's plug wherever a wiring is shown, so a
# wiring reads the same to a player who cannot tell red from green (docs/content.md).
WIRE_MARKS = {"purple": "\u25B2", "blue": "\u25A0", "green": "\u25CF", "red": "\u271A", "yellow": "\u2605"}

C = {
    "wallpaper": "#7a2e24", "wallpaperStripe": "#6a261e", "wainscot": "#5c3a20", "trim": "#3a2312",
    "floorA": "#6e4826", "floorB": "#5e3c1f", "beam": "#3a2414", "ceiling": "#2a1a10",
    "wood": "#6b4423", "woodDark": "#432914", "woodLight": "#8a5a2e", "brass": "#c9a04a", "brassDark": "#8a6a2a",
    "iron": "#3b3c40", "ironDark": "#26272a", "rivet": "#5a5b60", "parchment": "#e9d6a3", "parchmentDark": "#cdb57f",
    "ink": "#2b1c10", "stone": "#8f7f6c", "stoneDark": "#74665a", "soot": "#1d1a18", "ash": "#4a4643",
    "ember": "#3a2a20", "glass": "#cfe3e6", "bottleGreen": "#2f5a34", "bottleAmber": "#8a4f16", "mirror": "#9fb0b4",
    "frost": "#cfe2ea", "frostDark": "#b7cfdb", "enamel": "#d9dcd6", "lampGlow": "#ffc46b", "velvet": "#5a1420",
    "black": "#141210", "ivory": "#efe6cf", "red": "#c0302a", "green": "#2f8f3f", "purple": "#7a3f9a",
    "paper": "#efe8d4", "pencil": "#4a4a4e", "skin": "#d9b98c", "felt": "#2d4a2a",
}
GLOW = {"lamp": "#b86a1c", "soft": "#2a1808", "mirror": "#10161a", "window": "#6a4418", "ice": "#0c1a22"}

# --- Common room parts -----------------------------------------------------------------------------


def back_wall(z, wainscot_top=-0.55, floor=-1.95, name="Wall"):
    """Wallpapered back wall with a wainscot and picture rail, filling the frame at depth z."""
    half_w = 5.0 * S(z) + 1.0
    half_h = 3.2 * S(z) + 0.5
    top = half_h
    parts = [K.box("Paper", [2 * half_w, top - floor, 0.1], [0, (top + floor) / 2, z + 0.05], C["wallpaper"])]
    x = -half_w + 0.35
    i = 0
    while x < half_w:
        parts.append(K.box("Stripe%d" % i, [0.12, top - wainscot_top, 0.02], [x, (top + wainscot_top) / 2, z - 0.01],
                           C["wallpaperStripe"]))
        x += 0.7
        i += 1
    parts.append(K.box("Wainscot", [2 * half_w, wainscot_top - floor, 0.08], [0, (wainscot_top + floor) / 2, z - 0.03],
                       C["wainscot"]))
    parts.append(K.box("Rail", [2 * half_w, 0.1, 0.14], [0, wainscot_top, z - 0.06], C["trim"]))
    parts.append(K.box("Skirting", [2 * half_w, 0.22, 0.12], [0, floor + 0.11, z - 0.07], C["trim"]))
    return obj(name, (), parts)


def floor(y, z_from, z_to, name="Floor"):
    width = 26.0
    planks = []
    count = 16
    for i in range(count):
        x = -width / 2 + (i + 0.5) * width / count
        planks.append(K.box("Plank%d" % i, [width / count - 0.03, 0.1, z_to - z_from], [x, y - 0.05, (z_from + z_to) / 2],
                            C["floorA"] if i % 2 == 0 else C["floorB"]))
    return obj(name, (), planks)


def lamp(name, x, y, z, drop=1.2):
    """A hanging oil lamp: chain, brass cap, glowing glass."""
    p = P(x, y, z)
    return obj(name, (), [
        K.box("Chain", [0.03, drop, 0.03], [0, drop / 2, 0], C["brassDark"]),
        K.lathe("Shade", [(0.0, 0.24), (0.09, 0.22), (0.32, 0.0), (0.3, -0.03)], [0, 0.05, 0], C["brass"], segments=16),
        K.sphere("Glass", 0.13, [0, -0.07, 0], C["lampGlow"], emission=GLOW["lamp"]),
    ], pos=p)


def closeup_trigger(name, view_root, target, w_dp, h_dp, screen_xy, z):
    """A tap on it opens `target`: detector, trigger and a collider of w x h dp at depth z."""
    w, h = target_size(w_dp, h_dp, z)
    path = view_root + "/" + name
    return obj(name, [
        comp("Trovask.Vorn.TapDetector"),
        comp("Trovask.Vorn.CloseUpTransitionTrigger", tapDetector=path, transition="RoomSystems", target=target),
        collider(w, h),
    ], pos=P(screen_xy[0], screen_xy[1], z))


def remark(name, key, w_dp, h_dp, screen_xy, z):
    w, h = target_size(w_dp, h_dp, z)
    return obj(name, [comp("Trovask.Vorn.EnvironmentFeedbackTrigger", localizationKey=key), collider(w, h)],
               pos=P(screen_xy[0], screen_xy[1], z))


def item_object(name, w_dp, h_dp, screen_xy, z, visuals, active=True):
    """A collectable item in a view: named by its id, tagged Item, with its collider and look."""
    w, h = target_size(w_dp, h_dp, z)
    return obj(name, [collider(w, h)], visuals, pos=P(screen_xy[0], screen_xy[1], z), tag="Item", active=active)


def bottle(name, pos, color, height=0.5, radius=0.09):
    prof = [(0.0, 0.0), (radius, 0.0), (radius, height * 0.62), (radius * 0.4, height * 0.8), (radius * 0.35, height),
            (0.0, height)]
    return K.lathe(name, prof, pos, color, segments=12)


def glass(name, pos, scale=1.0):
    prof = [(0.0, 0.0), (0.07 * scale, 0.0), (0.09 * scale, 0.2 * scale), (0.0, 0.2 * scale)]
    return K.lathe(name, prof, pos, C["glass"], segments=12)


IK = Kit(layer=ITEM_LAYER)
