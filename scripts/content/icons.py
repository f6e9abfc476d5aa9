#!/usr/bin/env python3
"""Draws the inventory icons and the interface's button pictures: content/icons/Icon_<Item>.png and
UiIcon_<Name>.png, 128 x 128 RGBA on a transparent background, catalogued in
content/catalog/icons.json under the same keys.

    python3 scripts/content/icons.py                  # writes every icon into content/icons/
    python3 scripts/content/icons.py --out DIR        # into DIR instead
    python3 scripts/content/icons.py Lighter IceCube  # only these

Pure Python (zlib and struct for the PNG). Each picture is a few shapes given as signed distance
functions (negative inside): circles, rings, rounded rectangles, polygons and thick lines, and
their unions and cut-outs. A pixel well inside or outside a shape takes its coverage from the
distance at its centre; a pixel the edge crosses is sampled 4 x 4 times. Every icon gets a soft
shadow below and to the right. The output is the same byte for byte on every run.
"""
import argparse
import math
import os
import random
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4
# Past this distance from an edge (a little over half a pixel's diagonal) a pixel is wholly
# inside or outside; every distance function here is exact or underestimates.
EDGE = 0.75
SHADOW = (40, 25, 15)

# --- shapes ---------------------------------------------------------------------------------------


class Shape:
    """A signed distance function in pixels and the box (x0, y0, x1, y1) holding the shape."""

    def __init__(self, sdf, bounds):
        self.sdf = sdf
        self.bounds = bounds

    def grow(self, by):
        f = self.sdf
        x0, y0, x1, y1 = self.bounds
        return Shape(lambda x, y: f(x, y) - by, (x0 - by, y0 - by, x1 + by, y1 + by))

    def cut(self, other):
        f, g = self.sdf, other.sdf
        return Shape(lambda x, y: max(f(x, y), -g(x, y)), self.bounds)

    def within(self, other):
        f, g = self.sdf, other.sdf
        a, b = self.bounds, other.bounds
        return Shape(lambda x, y: max(f(x, y), g(x, y)),
                     (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])))

    def outline(self, width):
        """A line of `width` along the shape's edge."""
        f = self.sdf
        h = width / 2
        x0, y0, x1, y1 = self.bounds
        return Shape(lambda x, y: abs(f(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))


def union(*shapes):
    fs = [s.sdf for s in shapes]
    bounds = (min(s.bounds[0] for s in shapes), min(s.bounds[1] for s in shapes),
              max(s.bounds[2] for s in shapes), max(s.bounds[3] for s in shapes))
    return Shape(lambda x, y: min(f(x, y) for f in fs), bounds)


def blend(a, b, k):
    """A union whose seam is rounded over k pixels (a flame's body and tip)."""
    f, g = a.sdf, b.sdf

    def sdf(x, y):
        d1, d2 = f(x, y), g(x, y)
        h = max(k - abs(d1 - d2), 0.0) / k
        return min(d1, d2) - h * h * k * 0.25
    return Shape(sdf, union(a, b).bounds)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, width):
    h = width / 2
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - h,
                 (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def box(cx, cy, w, h, radius=0.0, angle=0.0):
    """A rectangle w x h about (cx, cy) with rounded corners, turned by angle degrees."""
    hw, hh = w / 2, h / 2
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        lx, ly = dx * c + dy * s, -dx * s + dy * c
        qx, qy = abs(lx) - hw + radius, abs(ly) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    reach = math.hypot(hw, hh) if angle else None
    bounds = (cx - reach, cy - reach, cx + reach, cy + reach) if reach else (cx - hw, cy - hh, cx + hw, cy + hh)
    return Shape(sdf, bounds)


def line(points, width):
    """A thick line through the points with round ends and joints."""
    h = width / 2
    segments = list(zip(points, points[1:]))

    def sdf(x, y):
        best = 1e9
        for (ax, ay), (bx, by) in segments:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            length = ex * ex + ey * ey
            t = 0.0 if length == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / length))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
        return best - h
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(sdf, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def polygon(points):
    n = len(points)

    def sdf(x, y):
        ax, ay = points[0]
        best = (x - ax) ** 2 + (y - ay) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vx, vy = points[i]
            ux, uy = points[j]
            ex, ey = ux - vx, uy - vy
            wx, wy = x - vx, y - vy
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            c1, c2, c3 = y >= vy, y < uy, ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def ellipse(cx, cy, rx, ry, angle=0.0, steps=48):
    turn = Frame(cx, cy, angle)
    return polygon([turn(rx * math.cos(2 * math.pi * i / steps), ry * math.sin(2 * math.pi * i / steps))
                    for i in range(steps)])


def bezier(p0, p1, p2, steps=16):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


class Frame:
    """Local coordinates (u along, v across) about an origin turned by angle degrees."""

    def __init__(self, ox, oy, angle=0.0):
        self.ox, self.oy = ox, oy
        self.c, self.s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        self.angle = angle

    def __call__(self, u, v):
        return (self.ox + u * self.c - v * self.s, self.oy + u * self.s + v * self.c)

    def all(self, points):
        return [self(u, v) for u, v in points]

    def box(self, u, v, w, h, radius=0.0):
        x, y = self(u, v)
        return box(x, y, w, h, radius, self.angle)

# --- paint ----------------------------------------------------------------------------------------


def rgba(colour):
    """(r, g, b) or (r, g, b, alpha) with channels 0..255 and alpha 0..1, as floats 0..1."""
    a = colour[3] if len(colour) > 3 else 1.0
    return (colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0, a)


def gradient(x0, y0, x1, y1, stops):
    """Colours along the line (x0, y0) -> (x1, y1): stops are (t, colour), t from 0 to 1."""
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    stops = [(t, rgba(c)) for t, c in stops]

    def paint(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
        for (ta, ca), (tb, cb) in zip(stops, stops[1:]):
            if t <= tb:
                f = 0.0 if tb == ta else (t - ta) / (tb - ta)
                return tuple(a + (b - a) * f for a, b in zip(ca, cb))
        return stops[-1][1]
    return paint


def radial(cx, cy, r, inner, outer):
    a, b = rgba(inner), rgba(outer)

    def paint(x, y):
        t = min(1.0, math.hypot(x - cx, y - cy) / r)
        return tuple(p + (q - p) * t for p, q in zip(a, b))
    return paint

# --- the canvas -----------------------------------------------------------------------------------


class Canvas:
    """Premultiplied RGBA floats, painted shape by shape, later over earlier."""

    def __init__(self):
        n = SIZE * SIZE
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def fill(self, shape, paint, opacity=1.0):
        constant = not callable(paint)
        if constant:
            cr, cg, cb, ca = rgba(paint)
        x0, y0, x1, y1 = shape.bounds
        f = shape.sdf
        offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
        full = float(SAMPLES * SAMPLES)
        R, G, B, A = self.r, self.g, self.b, self.a
        for py in range(max(0, int(y0) - 1), min(SIZE, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0) - 1), min(SIZE, int(math.ceil(x1)) + 1)):
                d = f(px + 0.5, py + 0.5)
                if d >= EDGE:
                    continue
                if d <= -EDGE:
                    cover = 1.0
                else:
                    inside = 0
                    for sy in offsets:
                        for sx in offsets:
                            if f(px + sx, py + sy) < 0:
                                inside += 1
                    if inside == 0:
                        continue
                    cover = inside / full
                if not constant:
                    cr, cg, cb, ca = paint(px + 0.5, py + 0.5)
                alpha = ca * cover * opacity
                k = py * SIZE + px
                keep = 1.0 - alpha
                R[k] = cr * alpha + R[k] * keep
                G[k] = cg * alpha + G[k] * keep
                B[k] = cb * alpha + B[k] * keep
                A[k] = alpha + A[k] * keep

    def outlined(self, shape, paint, edge, width=2.0):
        """The shape with a line of `edge` around it, so it reads on any background."""
        self.fill(shape.grow(width), edge)
        self.fill(shape, paint)

    def png(self):
        """The picture over its soft shadow, as PNG bytes (straight alpha)."""
        shadow = blurred(shifted(self.a, 2, 3), 3)
        sr, sg, sb, _ = rgba(SHADOW)
        rows = bytearray()
        for y in range(SIZE):
            rows.append(0)
            for x in range(SIZE):
                k = y * SIZE + x
                s = shadow[k] * 0.42 * (1.0 - self.a[k])
                a = self.a[k] + s
                if a <= 1e-4:
                    # Fully clear pixels keep the shadow's colour, so filtering draws no dark rim.
                    rows += bytes((SHADOW[0], SHADOW[1], SHADOW[2], 0))
                    continue
                channels = ((self.r[k] + sr * s) / a, (self.g[k] + sg * s) / a, (self.b[k] + sb * s) / a, a)
                rows += bytes(max(0, min(255, int(round(v * 255)))) for v in channels)
        return encode_png(SIZE, SIZE, bytes(rows))


def shifted(values, dx, dy):
    out = [0.0] * (SIZE * SIZE)
    for y in range(SIZE):
        sy = y - dy
        if 0 <= sy < SIZE:
            for x in range(SIZE):
                sx = x - dx
                if 0 <= sx < SIZE:
                    out[y * SIZE + x] = values[sy * SIZE + sx]
    return out


def blurred(values, radius):
    """Three box blurs each way: close to a Gaussian."""
    for _ in range(3):
        values = box_blur(values, radius, 1, SIZE)
        values = box_blur(values, radius, SIZE, 1)
    return values


def box_blur(values, radius, step, stride):
    out = [0.0] * (SIZE * SIZE)
    span = 2 * radius + 1
    for line_start in range(SIZE):
        base = line_start * stride
        for i in range(SIZE):
            total = 0.0
            for j in range(i - radius, i + radius + 1):
                if 0 <= j < SIZE:
                    total += values[base + j * step]
            out[base + i * step] = total / span
    return out


def encode_png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))

# --- colours --------------------------------------------------------------------------------------


BRASS_LIGHT = (248, 218, 140)
BRASS = (214, 168, 78)
BRASS_DARK = (150, 104, 38)
BRASS_EDGE = (92, 60, 24)
WOOD_LIGHT = (212, 154, 92)
WOOD = (168, 108, 58)
WOOD_DARK = (112, 68, 36)
LEATHER_LIGHT = (156, 94, 54)
LEATHER_DARK = (96, 55, 32)
PAPER = (243, 233, 206)
PAPER_SHADE = (222, 206, 170)
INK = (52, 36, 28)
IVORY = (242, 232, 204)

# --- the icons ------------------------------------------------------------------------------------


def check_in_key():
    """A brass key on a ring with a round wooden tag."""
    c = Canvas()
    tag = circle(37, 44, 28).cut(circle(52, 27, 4.5))
    c.outlined(tag, radial(28, 33, 36, WOOD_LIGHT, WOOD), WOOD_DARK, 2.0)
    inner = circle(37, 44, 23)
    for r in (58, 66, 74, 82):
        c.fill(ring(-12, 92, r, 1.4).within(inner.cut(circle(52, 27, 6))), WOOD_DARK, 0.45)
    c.fill(ring(37, 44, 23.5, 1.6).cut(circle(52, 27, 6.5)), WOOD_DARK, 0.6)
    # The ring runs through the tag's hole and under the key's bow.
    c.fill(ring(66, 38, 16.5, 4.6), BRASS_EDGE)
    c.fill(ring(66, 38, 16.5, 2.6), gradient(50, 22, 82, 54, [(0, BRASS_LIGHT), (1, BRASS_DARK)]))
    along = Frame(82, 52, math.degrees(math.atan2(0.8, -0.6)))
    bow = circle(82, 52, 18).cut(circle(82, 52, 7.5))
    shaft = line([along(10, 0), along(62, 0)], 10)
    collar = along.box(16, 0, 5, 17, 1.5)
    teeth = union(along.box(58, 9, 7, 12, 1.0), along.box(47, 8, 6, 10, 1.0))
    key = union(bow, shaft, collar, teeth)
    c.outlined(key, gradient(62, 34, 100, 96, [(0, BRASS_LIGHT), (0.45, BRASS), (1, BRASS_DARK)]), BRASS_EDGE, 2.0)
    c.fill(line([along(20, -2.5), along(58, -2.5)], 1.8), BRASS_LIGHT, 0.7)
    c.fill(ring(82, 52, 13, 1.4).within(circle(76, 46, 12)), BRASS_LIGHT, 0.8)
    return c


def notebook():
    """A leather ring binder with stitched edges, a gilt cartouche and a ribbon."""
    c = Canvas()
    f = Frame(64, 64, -6)
    c.outlined(f.box(6, 4, 78, 98, 5), PAPER_SHADE, (120, 96, 70), 1.5)
    for i in range(4):
        c.fill(line([f(44.5 - 2 * i, -42), f(44.5 - 2 * i, 50)], 0.8), (180, 160, 128), 0.8)
    ribbon = polygon(f.all([(14, 40), (22, 40), (22, 60), (18, 55), (14, 60)]))
    c.outlined(ribbon, (168, 48, 40), (92, 24, 20), 1.2)
    cover = f.box(0, 0, 80, 100, 7)
    c.outlined(cover, gradient(26, 14, 100, 112, [(0, LEATHER_LIGHT), (1, LEATHER_DARK)]), (60, 34, 20), 2.0)
    spine = f.box(-33, 0, 14, 100, 0).within(cover)
    c.fill(spine, (70, 40, 24), 0.55)
    # Stitching: short dashes along the edge, inside the spine.
    for side in ((-24, -44, 34, -44), (34, -44, 34, 44), (34, 44, -24, 44)):
        u0, v0, u1, v1 = side
        length = math.hypot(u1 - u0, v1 - v0)
        steps = int(length // 6)
        for i in range(steps):
            t0, t1 = i / steps, (i + 0.55) / steps
            c.fill(line([f(u0 + (u1 - u0) * t0, v0 + (v1 - v0) * t0), f(u0 + (u1 - u0) * t1, v0 + (v1 - v0) * t1)], 1.6),
                   (222, 184, 128), 0.9)
    # The binder's rings, half over the spine's edge.
    for v in (-34, -12, 12, 34):
        c.fill(ring(*f(-40, v), 5.5, 3.4), (86, 76, 66))
        c.fill(ring(*f(-40, v), 5.5, 1.8), gradient(*f(-46, v - 6), *f(-34, v + 6), [(0, (236, 230, 220)), (1, (150, 142, 132))]))
    strap = f.box(24, 0, 6, 100, 0).within(cover.grow(1))
    c.fill(strap, (58, 34, 22))
    # A pressed, gilt plate where the owner's initials would go: a double frame and a lozenge.
    gilt = (232, 196, 110)
    c.fill(ellipse(*f(4, -16), 17, 11, f.angle), (84, 48, 28), 0.7)
    c.fill(ellipse(*f(4, -16), 17, 11, f.angle).outline(1.6), gilt)
    c.fill(ellipse(*f(4, -16), 13, 7.5, f.angle).outline(0.9), gilt, 0.8)
    c.fill(polygon(f.all([(4, -20.5), (8, -16), (4, -11.5), (0, -16)])), gilt)
    c.fill(line(f.all([(-6, -16), (-1.5, -16)]), 1.1), gilt, 0.9)
    c.fill(line(f.all([(9.5, -16), (14, -16)]), 1.1), gilt, 0.9)
    return c


def poster_corner():
    """A torn, half-burnt paper corner with a painted 7."""
    c = Canvas()
    f = Frame(64, 64, -5)
    rng = random.Random(7)
    # How far the tear reaches in from the diagonal: a wandering line with small nicks.
    jag, depth = [], 4.0
    for i in range(40):
        depth = max(0.0, min(10.0, depth + rng.uniform(-2.6, 2.6)))
        jag.append(depth + rng.uniform(0.0, 1.6) * (i % 2))

    def paper(inset):
        # The corner sits at (-54, -54); the burnt edge runs from the top edge to the left one.
        points = [(-54, -54)]
        reach = 108 - inset * math.sqrt(2)
        points.append((-54 + reach - jag[0] * 1.4, -54))
        for i in range(1, len(jag) - 1):
            t = i / (len(jag) - 1)
            d = jag[i] + inset
            points.append((-54 + 108 * (1 - t) - d * 0.7071, -54 + 108 * t - d * 0.7071))
        points.append((-54, -54 + reach - jag[-1] * 1.4))
        return polygon(f.all(points))
    c.outlined(paper(0), (58, 34, 20), (40, 24, 14), 1.0)
    c.fill(paper(4), (136, 78, 36))
    c.fill(paper(8), gradient(20, 20, 80, 80, [(0, PAPER), (0.7, (236, 218, 176)), (1, (206, 168, 112))]))
    body = paper(10)
    c.fill(line(f.all([(-46, -24), (-46, -46), (28, -46)]), 2.2).within(body), (150, 52, 40), 0.85)
    for _ in range(10):
        t = rng.uniform(0.1, 0.9)
        d = rng.uniform(10, 18)
        x, y = -54 + 108 * (1 - t) - d * 0.7071, -54 + 108 * t - d * 0.7071
        c.fill(circle(*f(x, y), rng.uniform(0.8, 1.8)), (70, 42, 22), 0.55)
    seven = [line(f.all([(-40, -36), (-11, -36)]), 7.5), line(f.all([(-11, -36), (-28, -2)]), 7.5)]
    for stroke in seven:
        c.fill(stroke, INK)
    return c


def lighter():
    """A brass box lighter, lid open, flame up."""
    c = Canvas()
    c.fill(circle(63, 30, 26), radial(63, 30, 26, (255, 170, 60, 0.35), (255, 150, 50, 0.0)))
    flame = blend(circle(63, 38, 13), polygon([(51, 36), (75, 36), (60, 5)]), 8)
    c.fill(flame, gradient(63, 50, 60, 6, [(0, (232, 96, 30)), (1, (250, 176, 58))]))
    c.fill(blend(circle(63, 41, 7.5), polygon([(56, 40), (70, 40), (62, 18)]), 5), (255, 222, 118))
    c.fill(circle(63, 45, 4), (255, 248, 220))
    body_paint = gradient(39, 0, 89, 0, [(0, (172, 122, 46)), (0.2, BRASS_LIGHT), (0.45, BRASS), (1, BRASS_DARK)])
    chimney = box(63, 51, 34, 20, 2)
    c.outlined(chimney, gradient(46, 0, 80, 0, [(0, (200, 190, 170)), (0.3, (238, 232, 218)), (1, (150, 140, 124))]),
               (80, 66, 50), 1.6)
    for row in (46, 55):
        for col in range(4):
            c.fill(circle(51 + col * 8, row, 2.1), (84, 60, 34))
    c.outlined(circle(84, 58, 5), gradient(79, 53, 89, 63, [(0, (150, 140, 128)), (1, (70, 62, 54))]), (50, 42, 34), 1.2)
    body = box(64, 89, 50, 56, 6)
    c.outlined(body, body_paint, BRASS_EDGE, 2.0)
    c.fill(line([(40, 77), (88, 77)], 1.6), BRASS_EDGE, 0.9)
    c.fill(box(89, 77, 5, 12, 2), BRASS_DARK)
    c.fill(line([(48, 82), (48, 112)], 2.4), BRASS_LIGHT, 0.55)
    return c


def elevator_button_1():
    """A round black button with an ivory 1 in a brass collar."""
    return elevator_button([line([(68, 38), (68, 90)], 10), line([(68, 40), (54, 50)], 9), line([(56, 91), (80, 91)], 8)])


def elevator_button_l():
    """A round black button with an ivory L in a brass collar."""
    return elevator_button([line([(54, 38), (54, 90)], 10), line([(54, 90), (82, 90)], 10)])


def elevator_button(strokes):
    c = Canvas()
    c.outlined(circle(64, 64, 52), gradient(24, 20, 104, 108, [(0, BRASS_LIGHT), (0.5, BRASS), (1, BRASS_DARK)]),
               BRASS_EDGE, 2.0)
    c.fill(ring(64, 64, 45, 3), BRASS_EDGE, 0.7)
    c.fill(circle(64, 64, 43), radial(52, 48, 60, (78, 70, 64), (16, 13, 12)))
    c.fill(circle(60, 58, 36).cut(circle(66, 66, 36)), (255, 255, 255), 0.16)
    for stroke in strokes:
        c.fill(stroke.grow(0.5), (0, 0, 0), 0.5)
    for stroke in strokes:
        c.fill(stroke, IVORY)
    return c


def ice_cube():
    """A translucent blue cube with a folded note frozen inside."""
    c = Canvas()
    top, left, right = (64, 12), (18, 36), (110, 36)
    mid, low_left, low_right, bottom = (64, 60), (18, 90), (110, 90), (64, 114)
    note = [polygon([(42, 60), (64, 50), (66, 86), (44, 96)]), polygon([(64, 50), (88, 62), (86, 96), (66, 86)])]
    c.fill(union(*note).grow(1.2), (96, 82, 62))
    c.fill(note[0], (226, 212, 176))
    c.fill(note[1], (176, 160, 126))
    c.fill(line([(64, 50), (66, 86)], 1.8), (92, 76, 58), 0.9)
    c.fill(line([(48, 66), (60, 61)], 1.4), (120, 104, 84), 0.8)
    c.fill(line([(49, 73), (60, 68)], 1.4), (120, 104, 84), 0.8)
    c.fill(polygon([top, right, mid, left]), (206, 234, 252, 0.62))
    c.fill(polygon([left, mid, bottom, low_left]), (136, 190, 232, 0.5))
    c.fill(polygon([mid, right, low_right, bottom]), (96, 152, 214, 0.58))
    cube = polygon([top, right, low_right, bottom, low_left, left])
    c.fill(cube.outline(2.6), (58, 100, 156))
    c.fill(line([left, mid, right], 2.0), (240, 250, 255), 0.75)
    c.fill(line([mid, bottom], 2.0), (232, 246, 255), 0.6)
    c.fill(line([(32, 36), (60, 22)], 2.4), (255, 255, 255), 0.8)
    c.fill(line([(26, 50), (26, 74)], 2.0), (255, 255, 255), 0.55)
    for x, y in ((86, 30), (94, 36), (40, 98), (100, 74)):
        c.fill(circle(x, y, 1.3), (255, 255, 255), 0.7)
    return c


def ice_note():
    """The thawed note: a line of writing and the wiring of floor 1 in coloured dots."""
    c = Canvas()
    f = Frame(64, 64, 5)
    sheet = f.box(0, 0, 88, 104, 4)
    c.outlined(sheet, gradient(40, 14, 84, 116, [(0, PAPER), (0.75, (236, 228, 210)), (1, (212, 220, 226))]),
               (128, 112, 92), 1.6)
    c.fill(line([f(-44, 2), f(44, 2)], 1.0), (170, 152, 124), 0.6)
    c.fill(line([f(0, -52), f(0, 52)], 1.0), (170, 152, 124), 0.45)
    for v, width in ((-40, 60), (-31, 40)):
        c.fill(line([f(-30 + width * i / 12, v + 1.6 * math.sin(i * 1.9)) for i in range(13)], 2.0), (88, 76, 70), 0.85)
    colours = [(136, 74, 166), (62, 110, 192), (70, 150, 74), (206, 60, 46), (230, 190, 52)]
    xs = [-32, -16, 0, 16, 32]
    # Wire colour (by its place at the top) -> socket: red to S1, green to S3, purple to S4.
    for wire, socket in ((3, 0), (2, 2), (0, 3)):
        path = bezier((xs[wire], -14), ((xs[wire] + xs[socket]) / 2, 4), (xs[socket], 26))
        c.fill(line(f.all(path), 3.0), colours[wire])
    for x, colour in zip(xs, colours):
        c.outlined(circle(*f(x, -16), 4.5), colour, (60, 50, 44), 1.2)
    for x in xs:
        c.fill(ring(*f(x, 32), 6, 1.8), (70, 60, 54))
    for wire, socket in ((3, 0), (2, 2), (0, 3)):
        c.fill(circle(*f(xs[socket], 32), 4.4), colours[wire])
    return c


def test_box():
    """A plain cardboard box with a strip of tape."""
    c = Canvas()
    front = polygon([(22, 50), (86, 50), (86, 108), (22, 108)])
    side = polygon([(86, 50), (108, 36), (108, 92), (86, 108)])
    top = polygon([(22, 50), (46, 36), (108, 36), (86, 50)])
    outline = union(front, side, top)
    c.fill(outline.grow(2.0), (88, 58, 30))
    c.fill(front, gradient(22, 50, 86, 108, [(0, (214, 164, 104)), (1, (188, 136, 80))]))
    c.fill(side, (160, 112, 62))
    c.fill(top, (228, 184, 124))
    c.fill(polygon([(56, 36), (70, 36), (48, 50), (34, 50)]), (238, 222, 176))
    c.fill(box(41, 58.5, 14, 17), (238, 222, 176))
    c.fill(line([(86, 50), (86, 108)], 1.4), (110, 74, 40), 0.7)
    c.fill(line([(22, 50), (86, 50), (108, 36)], 1.4), (110, 74, 40), 0.7)
    return c


# --- the interface's buttons ----------------------------------------------------------------------
# Drawn light on the dark buttons of the menu bar: ivory and brass with a dark rim, bold enough to
# read at 64 dp.

RIM = (54, 36, 22)


def three_bars():
    """The menu button: three ivory bars."""
    c = Canvas()
    for y in (36, 64, 92):
        c.outlined(box(64, y, 84, 16, 8), gradient(0, y - 8, 0, y + 8, [(0, IVORY), (1, PAPER_SHADE)]), RIM, 3.0)
    return c


def light_bulb():
    """The hint button: a glowing light bulb on a brass screw base."""
    c = Canvas()
    c.fill(circle(64, 50, 46), radial(64, 50, 46, (255, 214, 120, 0.55), (255, 190, 90, 0.0)))
    glass = blend(circle(64, 50, 30), box(64, 82, 30, 22, 6), 10)
    c.outlined(glass, radial(56, 40, 40, (255, 248, 214), (246, 200, 92)), RIM, 3.0)
    # The filament: a little zigzag on two posts.
    c.fill(line([(56, 84), (56, 62)], 2.4), BRASS_DARK)
    c.fill(line([(72, 84), (72, 62)], 2.4), BRASS_DARK)
    c.fill(line([(56, 62), (60, 54), (64, 62), (68, 54), (72, 62)], 3.0), (200, 96, 30))
    c.fill(circle(52, 38, 7).cut(circle(56, 42, 7)), (255, 255, 255), 0.8)
    base = box(64, 102, 34, 26, 4)
    c.outlined(base, gradient(47, 0, 81, 0, [(0, BRASS_DARK), (0.35, BRASS_LIGHT), (1, BRASS_DARK)]), RIM, 3.0)
    for y in (96, 103, 110):
        c.fill(line([(48, y), (80, y)], 2.2), BRASS_EDGE, 0.8)
    c.outlined(box(64, 119, 16, 8, 3), (70, 56, 44), RIM, 2.0)
    return c


def small_notebook():
    """The notebook button: a closed leather notebook with its pages and ribbon showing."""
    c = Canvas()
    f = Frame(64, 64, -8)
    c.outlined(f.box(6, 4, 68, 90, 5), gradient(90, 0, 100, 0, [(0, PAPER), (1, PAPER_SHADE)]), RIM, 3.0)
    for i in range(3):
        c.fill(line([f(37 - 2.5 * i, -38), f(37 - 2.5 * i, 46)], 1.2), (180, 160, 128), 0.9)
    cover = f.box(0, 0, 70, 92, 7)
    c.outlined(cover, gradient(30, 16, 100, 112, [(0, LEATHER_LIGHT), (1, LEATHER_DARK)]), RIM, 3.0)
    c.fill(f.box(-28, 0, 12, 92, 0).within(cover), (70, 40, 24), 0.6)
    c.fill(f.box(14, -8, 34, 22, 3).outline(2.4), BRASS_LIGHT)
    ribbon = polygon(f.all([(10, 44), (18, 44), (18, 60), (14, 55), (10, 60)]))
    c.outlined(ribbon, (176, 52, 42), RIM, 1.6)
    return c


def gear():
    """The settings button: a brass gear wheel."""
    c = Canvas()
    teeth = [Frame(64, 64, i * 45).box(42, 0, 20, 20, 3) for i in range(8)]
    wheel = union(circle(64, 64, 36), *teeth).cut(circle(64, 64, 14))
    c.outlined(wheel, gradient(24, 20, 104, 108, [(0, BRASS_LIGHT), (0.5, BRASS), (1, BRASS_DARK)]), RIM, 3.0)
    c.fill(ring(64, 64, 26, 3.0), BRASS_EDGE, 0.7)
    c.fill(ring(64, 64, 15.5, 2.0), BRASS_LIGHT, 0.8)
    return c


def glint():
    """The hotspot reveal's mark: a soft halo with a four-pointed star of light in it."""
    c = Canvas()
    c.fill(circle(64, 64, 44), radial(64, 64, 44, (255, 240, 200, 0.55), (255, 220, 150, 0.0)))
    star = polygon([(64, 10), (72, 56), (118, 64), (72, 72), (64, 118), (56, 72), (10, 64), (56, 56)])
    c.fill(star, radial(64, 64, 54, (255, 252, 240, 1.0), (255, 214, 130, 0.6)))
    c.fill(circle(64, 64, 9), (255, 255, 250))
    return c


def check_mark():
    """A settings row's mark while it is on: an ivory tick, readable without its colour."""
    c = Canvas()
    c.outlined(line([(30, 66), (54, 90), (100, 38)], 16), IVORY, RIM, 3.0)
    return c


def time_machine():
    """The year-wheel seen from the front: four brass drums in a frame, the window showing
    1-9-2-1 in the wheel's own signs (year_wheel.py)."""
    import year_wheel
    c = Canvas()
    c.outlined(box(64, 66, 118, 70, 8), gradient(0, 32, 0, 100, [(0, BRASS_LIGHT), (0.5, BRASS), (1, BRASS_DARK)]),
               BRASS_EDGE, 2.0)
    for i, name in enumerate(year_wheel.spell("1921")):
        cx = 22 + i * 28
        c.outlined(box(cx, 66, 24, 58, 4), gradient(0, 38, 0, 94, [(0, BRASS_DARK), (0.5, BRASS_LIGHT), (1, BRASS_DARK)]),
                   BRASS_EDGE, 1.4)
        c.outlined(box(cx, 66, 21, 21, 2), IVORY, BRASS_EDGE, 1.0)
        k = 8.0  # the drawing's cell: -1..1 is 16 pixels
        for stroke in year_wheel.strokes(name):
            kind = stroke[0]
            w = year_wheel.STROKE * k
            if kind == "dot":
                shape = circle(cx + stroke[1] * k, 66 - stroke[2] * k, max(stroke[3] * k, 1.3))
            elif kind == "ring":
                shape = ring(cx + stroke[1] * k, 66 - stroke[2] * k, stroke[3] * k, w)
            elif kind == "line":
                shape = line([(cx + stroke[1] * k, 66 - stroke[2] * k), (cx + stroke[3] * k, 66 - stroke[4] * k)], w)
            else:
                _, x, y, r, a0, a1 = stroke
                points = [(cx + (x + r * math.cos(math.radians(a0 + (a1 - a0) * j / 12))) * k,
                           66 - (y + r * math.sin(math.radians(a0 + (a1 - a0) * j / 12))) * k) for j in range(13)]
                shape = line(points, w)
            c.fill(shape, INK)
    c.fill(polygon([(2, 60), (9, 66), (2, 72)]), BRASS_EDGE)
    return c


def telegram():
    """The telegram form: a buff sheet with its printed band and three pasted strips of ticker tape."""
    c = Canvas()
    f = Frame(64, 64, -4)
    sheet = f.box(0, 0, 100, 80, 3)
    c.outlined(sheet, gradient(14, 24, 114, 104, [(0, (238, 224, 186)), (1, (214, 196, 150))]), (128, 108, 76), 1.6)
    c.fill(f.box(0, -30, 100, 12, 0), (150, 66, 48), 0.85)
    for i, y in enumerate((-12, 4, 20)):
        width = (84, 76, 56)[i]
        c.outlined(f.box(-42 + width / 2, y, width, 9, 1), (250, 246, 232), (170, 152, 124), 0.8)
        for k in range(int(width / 8)):
            c.fill(line([f(-38 + k * 8, y), f(-38 + k * 8 + (2 if k % 3 else 5), y)], 2.2), INK, 0.9)
    return c


def sigil_tablet():
    """The slate tablet, one corner chipped: three carved rings cut by four strokes, a dot at the heart."""
    c = Canvas()
    slate = polygon([(14, 22), (100, 22), (114, 36), (114, 106), (14, 106)])
    c.outlined(slate, gradient(14, 22, 114, 106, [(0, (96, 106, 114)), (1, (50, 56, 62))]), (30, 34, 38), 1.8)
    groove = (196, 204, 208)
    for r in (34, 23, 12):
        c.fill(ring(64, 64, r, 2.6), groove, 0.95)
    for (x0, y0, x1, y1) in ((64, 52, 64, 26), (64, 76, 64, 102), (52, 64, 26, 64), (76, 64, 102, 64)):
        c.fill(line([(x0, y0), (x1, y1)], 2.6), groove, 0.95)
    c.fill(circle(64, 64, 3.2), groove)
    return c


def marker():
    """Edda's marker: a black fountain pen on the slant, brass bands and clip, a gold nib."""
    c = Canvas()
    barrel = box(64, 64, 24, 96, 10, angle=-40)
    c.outlined(barrel, gradient(40, 40, 88, 88, [(0, (70, 64, 76)), (0.4, (34, 30, 38)), (1, (18, 16, 20))]), BRASS_EDGE, 1.6)
    c.fill(line([(77, 51), (95, 33)], 5), BRASS)
    c.fill(line([(74, 36), (92, 18)], 3.2), BRASS_LIGHT)
    c.fill(line([(55, 73), (73, 55)], 3), BRASS_DARK)
    c.fill(polygon([(29, 87), (41, 99), (22, 108)]), (216, 178, 90))
    c.fill(line([(33, 96), (25, 104)], 1.2), (90, 60, 20))
    return c


def eraser():
    """The eraser: a rubber block, pink with a cream sleeve, and a crumb of rubbed-out ink."""
    c = Canvas()
    c.outlined(box(64, 60, 42, 80, 8, angle=35), gradient(40, 30, 90, 90, [(0, (236, 150, 150)), (1, (196, 104, 110))]),
               (90, 50, 50), 1.6)
    c.fill(box(52, 77, 42, 34, 3, angle=35), (232, 222, 196))
    c.fill(line([(26, 112), (52, 112)], 2.4), (60, 60, 90), 0.7)
    c.fill(circle(60, 111, 2.2), (60, 60, 90), 0.5)
    return c


def luggage_label():
    """The buff luggage label on its string: three shape pairs and the red arrow to its bottom edge."""
    c = Canvas()
    card = polygon([(14, 40), (26, 26), (114, 26), (114, 104), (26, 104), (14, 90)])
    c.outlined(card, gradient(0, 26, 0, 104, [(0, (232, 212, 156)), (1, (204, 180, 120))]), (120, 92, 50), 2.0)
    c.fill(ring(24, 65, 5, 2.0), BRASS_DARK)
    c.fill(line([(24, 65), (6, 40)], 2.0), (160, 128, 80))
    red = (150, 40, 30)
    for i, (top, bottom) in enumerate((("circle", "up"), ("pent_down", "pent"), ("down", "circle"))):
        cx = 48 + i * 24
        for shape, cy in ((top, 46), (bottom, 70)):
            if shape == "circle":
                c.fill(ring(cx, cy, 7, 2.2), INK)
                c.fill(circle(cx, cy, 2.2), INK)
            elif shape in ("up", "down"):
                s_ = -1 if shape == "up" else 1
                c.fill(polygon([(cx - 8, cy - s_ * 6), (cx + 8, cy - s_ * 6), (cx, cy + s_ * 8)]), INK)
            else:
                s_ = 1 if shape == "pent_down" else -1
                pts = [(cx + 8 * math.sin(math.radians(72 * k)), cy + s_ * 8 * math.cos(math.radians(72 * k)))
                       for k in range(5)]
                c.fill(polygon(pts), INK)
    c.fill(line([(100, 84), (100, 96)], 3.0), red)
    c.fill(polygon([(94, 94), (106, 94), (100, 102)]), red)
    c.fill(line([(40, 92), (88, 92)], 2.0), red)
    return c


# The buttons' pictures, written as content/icons/UiIcon_<Name>.png and named as they look.
UI_ICONS = {
    "Check": check_mark,
    "ThreeBars": three_bars,
    "LightBulb": light_bulb,
    "Notebook": small_notebook,
    "Gear": gear,
    "Glint": glint,
    "Eraser": eraser,
}


def elevator_button_b():
    """A round black button with an ivory B in a brass collar."""
    return elevator_button([line([(54, 38), (54, 90)], 10), line([(54, 40), (74, 40), (80, 50), (74, 62), (54, 63)], 8),
                            line([(54, 63), (76, 63), (82, 76), (76, 89), (54, 89)], 8)])


def vase():
    """A blue two-handled vase with a pale bird on its belly."""
    c = Canvas()
    body = polygon([(50, 14), (78, 14), (74, 30), (96, 56), (98, 80), (84, 106), (78, 116), (50, 116), (44, 106),
                    (30, 80), (32, 56), (54, 30)])
    c.outlined(body, (47, 95, 158), (20, 40, 80), 2.0)
    c.fill(ring(30, 62, 9, 4), (47, 95, 158))
    c.fill(ring(98, 62, 9, 4), (47, 95, 158))
    c.fill(line([(50, 72), (64, 64), (78, 72)], 5), IVORY)
    return c


def fortune_cookie():
    """A folded golden cookie with a paper edge peeking out."""
    c = Canvas()
    c.outlined(ellipse(64, 70, 50, 30), (201, 141, 69), (120, 80, 30), 2.0)
    c.fill(line([(64, 44), (64, 96)], 4), (150, 100, 40))
    c.fill(box(64, 40, 34, 10), PAPER)
    return c


def paper_slip(lines, tall):
    c = Canvas()
    w, h = (70, 100) if tall else (104, 50)
    c.outlined(box(64, 64, w, h, 3), PAPER, PAPER_SHADE, 2.0)
    top = 64 - h / 2 + 14
    for i in range(lines):
        c.fill(line([(64 - w / 2 + 10, top + i * 12), (64 + w / 2 - 10, top + i * 12)], 3), INK)
    return c


def fortune_slip():
    """A small paper slip with lines of writing."""
    return paper_slip(3, False)


def sheet_music():
    """A page with a five-line staff and notes."""
    c = paper_slip(5, True)
    for x, y in ((46, 40), (62, 52), (78, 34)):
        c.fill(circle(x, y, 5), INK)
    return c


def band_note():
    """The band's note: a card of writing over three small records."""
    c = Canvas()
    f = Frame(64, 64, -4)
    sheet = f.box(0, 0, 96, 84, 4)
    c.outlined(sheet, gradient(30, 20, 90, 110, [(0, PAPER), (1, (226, 216, 194))]), (128, 112, 92), 1.6)
    for v, width in ((-26, 70), (-16, 56), (-6, 64)):
        c.fill(line([f(-34 + width * i / 12, v + 1.4 * math.sin(i * 2.1)) for i in range(13)], 2.0), (88, 76, 70), 0.85)
    for x in (-26, 0, 26):
        c.outlined(circle(*f(x, 20), 11), (30, 26, 24), (12, 10, 10), 1.2)
        c.fill(circle(*f(x, 20), 4), (214, 176, 92))
    return c


ICONS = {
    "CheckInKey": check_in_key,
    "Notebook_01": notebook,
    "PosterCorner": poster_corner,
    "Lighter": lighter,
    "ElevatorButton_1": elevator_button_1,
    "ElevatorButton_L": elevator_button_l,
    "IceCube": ice_cube,
    "IceNote": ice_note,
    "TimeMachine": time_machine,
    "ElevatorButton_B": elevator_button_b,
    "Vase": vase,
    "FortuneCookie": fortune_cookie,
    "FortuneSlip": fortune_slip,
    "SheetMusic": sheet_music,
    "BandNote": band_note,
    "Telegram": telegram,
    "SigilTablet": sigil_tablet,
    "Marker": marker,
    "LuggageLabel": luggage_label,
    "TestBox": test_box,
}
TEST_ICONS = {"TestBox"}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "icons"))
    pictures = dict(("Icon_" + n, f) for n, f in ICONS.items())
    pictures.update(("UiIcon_" + n, f) for n, f in UI_ICONS.items())
    parser.add_argument("names", nargs="*", help="icons to draw (default: all): " + ", ".join(list(ICONS) + list(UI_ICONS)))
    args = parser.parse_args()
    wanted = []
    for n in args.names:
        key = "Icon_" + n if n in ICONS else "UiIcon_" + n if n in UI_ICONS else None
        if key is None:
            parser.error("no icon for " + n)
        wanted.append(key)
    os.makedirs(args.out, exist_ok=True)
    for key in wanted or pictures:
        # The test room's item lives with the test room (content/test), out of the shipped content.
        test_item = key.startswith("Icon_") and key[len("Icon_"):] in TEST_ICONS
        folder = os.path.join(os.path.dirname(args.out), "test", "icons") if test_item else args.out
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, key + ".png")
        with open(path, "wb") as out:
            out.write(pictures[key]().png())
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
