"""The rooms' material textures: small tiling pictures multiplied into a surface's colour.

    python3 scripts/content/textures.py            # every texture into content/textures/
    python3 scripts/content/textures.py Wood Glass # only these

Each texture is 128 x 128, seamless (its noise is periodic over the tile), and mostly light: the
surface keeps the colour its room script gives it, and the texture adds the grain, veins, print or
streaks on top (values between about 0.7 and 1.0, so a room darkens a little at most). They are
written as RGB PNGs, byte for byte the same on every run, catalogued in
content/catalog/materials.json as `Tex_<Name>` (labelled "Sprite": the renderer reads them when a
room is built, so they live in the base content, not a room's pack). Which surface gets which is
decided in scripts/content/materials.py. Pure Python (zlib and struct for the PNG).
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "textures")
CATALOG = os.path.join(ROOT, "content", "catalog", "materials.json")
SIZE = 128


def encode_png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, period, seed, period_y=None):
    """Value noise in 0..1, smooth, repeating every `period` lattice cells on x and `period_y`
    (default the same) on y."""
    py = period if period_y is None else period_y
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    x0, x1 = ix % period, (ix + 1) % period
    y0, y1 = iy % py, (iy + 1) % py
    a = _hash(x0, y0, seed) + (_hash(x1, y0, seed) - _hash(x0, y0, seed)) * sx
    b = _hash(x0, y1, seed) + (_hash(x1, y1, seed) - _hash(x0, y1, seed)) * sx
    return a + (b - a) * sy


def fbm(u, v, cells, seed, octaves=4):
    """Fractal noise over the tile (u, v in 0..1), `cells` lattice cells across at the first octave."""
    total, weight, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        c = cells << o
        total += noise(u * c, v * c, c, seed + o) * weight
        norm += weight
        weight *= 0.5
    return total / norm


def wood(u, v):
    # Rings along u, bent by slow noise; fine fibres on top. The grain runs along u.
    warp = fbm(u, v, 2, 11, 3)
    rings = 0.5 + 0.5 * math.sin((v * 7 + warp * 2.5) * 2 * math.pi)
    fibre = noise(u * 4, v * 64, 4, 12, 64)
    k = 0.80 + 0.13 * rings ** 3 + 0.07 * fibre
    return (k, k * 0.985, k * 0.965)


def wallpaper(u, v):
    # Two stripes and a small diamond motif between them, printed a shade darker, on a faint weave.
    du = (u * 4) % 1.0
    stripe = 1.0 if abs(du - 0.5) > 0.46 else 0.0
    mu, mv = (u * 4 + 0.5) % 1.0 - 0.5, (v * 4) % 1.0 - 0.5
    diamond = max(0.0, 1.0 - (abs(mu) + abs(mv) * 0.7) / 0.18)
    ring = 1.0 if 0.2 < abs(mu) + abs(mv) * 0.7 < 0.24 else 0.0
    weave = fbm(u, v, 16, 21, 2)
    k = 0.97 - 0.10 * stripe - 0.14 * min(1.0, diamond * 2.5) - 0.07 * ring - 0.05 * weave
    return (k, k, k)


def marble(u, v):
    # Veins where a turbulent sine crosses zero, and a soft cloudy ground.
    t = fbm(u, v, 3, 31, 5)
    vein = abs(math.sin((u * 2 + v * 1 + t * 3.0) * math.pi))
    vein = vein ** 0.35
    cloud = fbm(u, v, 4, 32, 3)
    k = 0.70 + 0.22 * vein + 0.08 * cloud
    return (k, k * 0.99, k * 0.975)


def stone(u, v):
    # Rough and pitted: blotches and grit.
    blot = fbm(u, v, 4, 41, 4)
    grit = noise(u * 64, v * 64, 64, 42)
    k = 0.74 + 0.20 * blot + 0.08 * grit
    if grit > 0.9:
        k *= 0.85
    return (k, k, k)


def brass(u, v):
    # Brushed: fine streaks along u, a slow tarnish.
    streak = fbm(u, v, 64, 52, 1) * 0.3 + noise(u * 2, v * 96, 2, 53, 96) * 0.7
    tarnish = fbm(u, v, 2, 54, 3)
    k = 0.82 + 0.13 * streak + 0.06 * tarnish
    return (min(k, 1.0), min(k, 1.0), min(k, 1.0) * 0.97)


def paper(u, v):
    # Fibres only, for sheets that carry their own text (posters, cards).
    k = 0.93 + 0.07 * fbm(u, v, 16, 61, 3)
    return (k, k, k * 0.98)


def printed(u, v):
    # Paper with rows of print: short words of grey strokes with gaps (register and book pages).
    k = paper(u, v)[0]
    row = (v * 16) % 1.0
    line = int(v * 16)
    if 0.35 < row < 0.62 and line % 8 != 7:
        word = noise(u * 24, line * 3.7, 24, 62, 1 << 20)
        letter = noise(u * 96, line * 5.3, 96, 63, 1 << 20)
        if word > 0.42 and letter > 0.35:
            k -= 0.12 + 0.08 * letter
    return (k, k, k * 0.98)


def glass(u, v):
    # A reflection: a broad bright band and a thin one across the diagonal, the rest a shade darker.
    d = (u + v) % 1.0
    band = max(0.0, 1.0 - abs(d - 0.32) / 0.10) ** 2
    thin = max(0.0, 1.0 - abs(d - 0.52) / 0.025)
    k = 0.84 + 0.16 * max(band, thin)
    return (k, k, k)


TEXTURES = {
    "Wood": wood,
    "Wallpaper": wallpaper,
    "Marble": marble,
    "Stone": stone,
    "Brass": brass,
    "Paper": paper,
    "Print": printed,
    "Glass": glass,
}


def render(fn):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        # Rows are written top first; v = 0 is the bottom row (uv (0, 0) is the bottom-left).
        v = (SIZE - 1 - y + 0.5) / SIZE
        for x in range(SIZE):
            u = (x + 0.5) / SIZE
            rows += bytes(max(0, min(255, int(round(c * 255)))) for c in fn(u, v))
    return encode_png(SIZE, SIZE, rows)


def catalog():
    entries = ['  {"key":"Tex_%s","file":"textures/Tex_%s.png","type":"bytes","labels":["Sprite","Texture"]}' % (n, n)
               for n in TEXTURES]
    return '{"assets":[\n' + ",\n".join(entries) + "\n]}\n"


def main(names):
    unknown = [n for n in names if n not in TEXTURES]
    if unknown:
        sys.exit("textures.py: no texture named " + ", ".join(unknown))
    os.makedirs(OUT, exist_ok=True)
    for name in names or TEXTURES:
        with open(os.path.join(OUT, "Tex_%s.png" % name), "wb") as f:
            f.write(render(TEXTURES[name]))
    with open(CATALOG, "w") as f:
        f.write(catalog())


if __name__ == "__main__":
    main(sys.argv[1:])
