"""The rooms' authored lights and what the content build bakes from them.

A room generator names its lights per view (each child of the room's root is a view shown alone:
the room itself and its close-ups) and makes one call:

    lighting.light_room(root, "Room_Foyer", LIGHTS, ambient="#4a4440")

which puts a `Trovask.Engine.Light` object into each named view and a `Trovask.Engine.BakedLight`
on the root naming the asset `Light_Room_Foyer` (content/scenes/Room_Foyer.light). The baked file
is made by vorn-bake (see docs/rendering.md); `catalog_entry()` is the room's catalogue entry for
it, listed in the room's own catalogue part so that it arrives in the room's asset pack.

A light is (name, position in the view, colour, intensity, range, radius): the radius is the size
of the glowing thing, which softens its shadows.
"""
import json
import os

import materials

ROOMS = ["Room_Foyer", "Room_Bar", "Room_Elevator", "Room_Suite", "Room_Suite1921", "Room_Bar1921", "Room_Foyer1921"]


# Lamps one sees (by name) get a soft halo; windows, fire and fill lights do not.
GLOWING = ("Sconce", "Lamp")


def light_object(name, pos, color, intensity, rng, radius):
    fields = {"color": color, "intensity": intensity, "range": rng, "radius": radius}
    if any(word in name for word in GLOWING):
        fields["glow"] = round(max(0.22, radius * 2.5), 3)
    return {"name": "Light_" + name, "position": [round(v, 4) for v in pos], "components": [
        {"type": "Trovask.Engine.Light", "fields": fields}]}


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + ([int(h[6:8], 16) / 255.0] if len(h) >= 8 else [1.0])


def shine(fields):
    """How polished a Lit material looks: brass (warm, with its faint glow) and glass shine."""
    r, g, b, a = _rgb(fields.get("color", "#FFFFFF"))
    if a < 0.99:
        return 1.0
    if "emissionColor" in fields and r > g > b and r - b > 0.25:
        return 0.7
    return 0.0


def _polish(o, looks):
    for c in o.get("components", []):
        if c["type"] == "Trovask.Engine.RendererMaterial" and c.get("fields", {}).get("shader", "Lit") == "Lit":
            s = shine(c["fields"])
            if s > 0:
                c["fields"]["specular"] = s
            materials.dress(c["fields"], o["name"], looks)
    for child in o.get("children", []):
        _polish(child, looks)


def shine_model(o):
    """An item's workbench model: lit live, its brass and glass get the rooms' shine (no textures:
    an item is small on the bench and its uvs are its own)."""
    for c in o.get("components", []):
        if c["type"] == "Trovask.Engine.RendererMaterial" and c.get("fields", {}).get("shader", "Lit") == "Lit":
            s = shine(c["fields"])
            if s > 0:
                c["fields"]["specular"] = s
    for child in o.get("children", []):
        shine_model(child)
    return o


def light_room(root, room_key, lights, ambient="#585048", looks=None):
    """Adds the lights to the views of `root` (a scene object dict) and the baked light to the root,
    and dresses every Lit surface in its material (scripts/content/materials.py; `looks` maps object
    names to a look name, or None for plain colour, where the rules guess wrong)."""
    _polish(root, looks)
    views = {child["name"]: child for child in root.get("children", [])}
    for view_name, view_lights in lights.items():
        view = views.get(view_name)
        if view is None:
            raise ValueError("lighting: %s has no view %s" % (room_key, view_name))
        view.setdefault("children", []).extend(light_object(*light) for light in view_lights)
    root.setdefault("components", []).append(
        {"type": "Trovask.Engine.BakedLight", "fields": {"asset": "Light_" + room_key, "ambient": ambient}})
    return root


def catalog_entry(room_key):
    return {"key": "Light_" + room_key, "file": "scenes/%s.light" % room_key, "type": "bytes", "labels": ["Light"]}
