"""What each surface of a room is made of: the texture (scripts/content/textures.py) and shine a
Lit material gets, decided from the object's name and colour, so the room scripts keep giving
plain colours and every room (those to come too) is dressed alike by `lighting.light_room`.

    materials.look_of("Plank3", {"color": "#6e4826"})  # -> "Wood"

A look is (texture key, world units per repeat, shine or None to keep the colour's). The rules, in
order: a room's own `looks` table (object name -> look name, or None for plain colour); names that
say what a thing is (paper, glass, stone, wallpaper, floor tiles); then the colour: see-through is
glass, brass-yellow is brass, a brown is wood. Cloth, plants, ink and soot stay plain.
"""

LOOKS = {
    "Wood": ("Tex_Wood", 1.6, None),
    "Wallpaper": ("Tex_Wallpaper", 1.4, None),
    "Marble": ("Tex_Marble", 2.2, 0.25),
    "Stone": ("Tex_Stone", 1.2, None),
    "Brass": ("Tex_Brass", 0.7, 0.7),
    "Paper": ("Tex_Paper", 0.9, None),
    "Print": ("Tex_Print", 0.9, None),
    "Glass": ("Tex_Glass", 1.1, 1.0),
}

# Words in an object's name, first match wins. Plain: things whose colour alone says enough.
NAMED = [
    (("Carpet", "Curtain", "Lining", "Velvet", "Felt", "Towel", "Cloth", "Frond", "Leaf0", "Stem", "Soil", "Pot",
      "Ink", "Soot", "Ash", "Scorch", "Scar", "Hole", "Slot", "Gap", "Shaft", "Opening", "Firebox", "Record",
      "HourHand", "MinuteHand", "Tick", "Needle", "Moustache", "Hat", "EyeL", "EyeR", "Log", "Frost", "Icicle",
      "Drip", "Candle", "Whiskey", "Sleeve", "String", "Cornice"), None),
    (("Page", "Register", "Letter", "Book"), "Print"),
    (("Paper", "Card", "Sheet", "Poster", "Notice"), "Paper"),
    (("Bottle", "Glass", "Mirror", "Window", "LampShade"), "Glass"),
    (("Stone", "Hearth", "Jamb", "Chimney", "Mantelstone"), "Stone"),
    (("Tile", "Floor"), "Marble"),
    (("Stripe", "Wallpaper", "BackWall"), "Wallpaper"),
]

# A room's bare wall: papered unless its colour is a wood's.
WALLS = ("Wall",)


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)] + ([int(h[6:8], 16) / 255.0] if len(h) >= 8 else [1.0])


def _by_colour(fields):
    r, g, b, a = _rgb(fields.get("color", "#FFFFFF"))
    if a < 0.99:
        return "Glass"
    if r <= 0 or not (r > g > b):
        return None
    warm, depth = g / r, b / r
    lum = 0.3 * r + 0.59 * g + 0.11 * b
    if warm > 0.7 and depth < 0.6 and 0.35 < lum < 0.85:
        return "Brass"
    if 0.45 < warm <= 0.75 and r - b > 0.1 and lum < 0.5:
        return "Wood"
    return None


def look_of(name, fields, looks=None):
    """The look name for a Lit material `fields` on an object called `name`, or None."""
    if looks and name in looks:
        return looks[name]
    if "emissionColor" in fields and not fields.get("specular"):
        # Lamps' glowing parts and the like: their glow is their look.
        lit_by_itself = sum(_rgb(fields["emissionColor"])[:3]) > 0.3
        if lit_by_itself:
            return None
    for words, look in NAMED:
        if any(w in name for w in words):
            if look in ("Paper", "Print") and sum(_rgb(fields.get("color", "#FFFFFF"))[:3]) < 1.8:
                return None
            return look
    look = _by_colour(fields)
    if name in WALLS and look is None:
        return "Wallpaper"
    return look


def dress(fields, name, looks=None):
    """Gives a Lit material's `fields` its look's texture, tiling and shine (in place)."""
    look = look_of(name, fields, looks)
    if look is None:
        return None
    texture, tiling, shine = LOOKS[look]
    fields["texture"] = texture
    fields["tiling"] = tiling
    if shine is not None and fields.get("specular", 0) < shine:
        fields["specular"] = shine
    return look
