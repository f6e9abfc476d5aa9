"""Small builders for scene JSON: objects, meshes, world text, colliders, and the projection of the
room camera, so the foyer's generator can say where things are on the screen.

The room camera sits at the origin looking along +Z with a vertical field of view of FOV degrees.
The room fitter places a room's views where 10 world units fill the screen's width; for the
16:9 screen the rooms are laid out for (640 x 360 dp), that is the distance D. A point of a view
at depth z (view-local) appears on that plane scaled by D / (D + z), so "screen units" below are
world units of the plane z = 0 at 16:9, and 1 screen unit is 64 dp.
"""
import math

FOV = 40.0
ASPECT = 16.0 / 9.0
D = (10.0 / ASPECT) * 0.5 / math.tan(math.radians(FOV) * 0.5)
DP = 1.0 / 64.0  # screen units per dp at 16:9

LIT = "Lit"
UNLIT = "Unlit"


def k(z):
    """World units per screen unit at depth z."""
    return (D + z) / D


def S(sx, sy, z):
    """The view-local point at depth z that appears at screen point (sx, sy)."""
    return [sx * k(z), sy * k(z), z]


def r4(value):
    if isinstance(value, float):
        v = round(value, 4)
        return 0.0 if v == 0 else v
    if isinstance(value, (list, tuple)):
        return [r4(v) for v in value]
    if isinstance(value, dict):
        return {key: r4(v) for key, v in value.items()}
    return value


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = r4(fields)
    return c


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        o["position"] = r4(list(pos))
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        o["rotation"] = r4(list(rot))
    if scale is not None:
        o["scale"] = r4(list(scale))
    if comps:
        o["components"] = comps
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def material(color, shader=LIT, emission=None):
    fields = {"shader": shader, "color": color}
    if emission and shader == LIT:
        fields["emissionColor"] = emission
    return comp("Trovask.Engine.RendererMaterial", **fields)


def renderer(layer=None, order=None):
    fields = {}
    if layer is not None:
        fields["layer"] = layer
    if order is not None:
        fields["sortingOrder"] = order
    return comp("Trovask.Engine.MeshRenderer", **fields)


class Style:
    """The render layer every mesh and text of a builder goes to (item models draw on their own)."""

    def __init__(self, layer=None):
        self.layer = layer

    def mesh(self, name, shape, pos, color, rot=None, scale=None, shader=LIT, emission=None, children=None,
             order=None, active=True, comps=None, **dims):
        fields = {"shape": shape}
        fields.update(dims)
        c = [renderer(self.layer, order), comp("Trovask.Engine.ProceduralMesh", **fields),
             material(color, shader, emission)]
        return obj(name, pos, rot, scale, c + (comps or []), children, active=active)

    def box(self, name, pos, size, color, **kw):
        return self.mesh(name, "Box", pos, color, size=list(size), **kw)

    def cyl(self, name, pos, radius, height, color, segments=24, **kw):
        return self.mesh(name, "Cylinder", pos, color, radius=radius, height=height, segments=segments, **kw)

    def sphere(self, name, pos, radius, color, segments=20, rings=12, **kw):
        return self.mesh(name, "Sphere", pos, color, radius=radius, segments=segments, rings=rings, **kw)

    def torus(self, name, pos, radius, minor, color, segments=32, rings=10, **kw):
        return self.mesh(name, "Torus", pos, color, radius=radius, minorRadius=minor, segments=segments,
                         rings=rings, **kw)

    def quad(self, name, pos, size, color, **kw):
        return self.mesh(name, "Quad", pos, color, size=[size[0], size[1], 1], **kw)

    def lathe(self, name, pos, points, color, segments=24, **kw):
        return self.mesh(name, "Lathe", pos, color, points=[list(p) for p in points], segments=segments, **kw)

    def extrude(self, name, pos, points, depth, color, **kw):
        return self.mesh(name, "Extrude", pos, color, points=[list(p) for p in points], size=[1, 1, depth], **kw)

    def text(self, name, pos, key=None, text="", size=0.2, color="#FFFFFF", align="MiddleCenter", max_width=0.0,
             order=1, rot=None, pixels=None):
        fields = {"text": text, "fontSize": size, "color": color, "alignment": align, "sortingOrder": order}
        if max_width:
            fields["maxWidth"] = max_width
        if self.layer is not None:
            fields["layer"] = self.layer
        if pixels:
            fields["pixelsPerLine"] = pixels
        c = [comp("Trovask.Engine.TextRenderer", **fields)]
        if key:
            c.append(comp("Trovask.MirelLocalization.LocalizedText", key=key))
        return obj(name, pos, rot, None, c)


def collider(width, height, offset=None):
    fields = {"size": [width, height]}
    if offset is not None:
        fields["offset"] = list(offset)
    return comp("Trovask.Engine.BoxCollider2D", **fields)


def screen_collider(sw, sh, z):
    """A collider that covers sw x sh screen units on its object's plane at depth z."""
    return collider(sw * k(z), sh * k(z))


# --- rotations, for placing things inside tilted groups -----------------------------------------

def rot_x(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return [x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)]


def euler_x_point(parent_pos, parent_rot_x, local):
    """World point of `local` under a parent at parent_pos turned by parent_rot_x about X."""
    p = rot_x(local, parent_rot_x)
    return [parent_pos[0] + p[0], parent_pos[1] + p[1], parent_pos[2] + p[2]]


def to_screen(point):
    f = D / (D + point[2])
    return [point[0] * f, point[1] * f]


def particle(name, pos, active=True, layer=None, children=None, tint="#FFFFFFFF", **fields):
    """A particle system; its particles are drawn in the material's colour (`tint`)."""
    defaults = {"playOnAwake": False, "looping": True, "shape": "Box", "simulationSpace": "World"}
    defaults.update(fields)
    if layer is not None:
        defaults["layer"] = layer
    return obj(name, pos, None, None, [comp("Trovask.Engine.ParticleSystem", **defaults), material(tint, "Sprite")],
               children, active=active)
