"""The foyer's inventory icons: 128 x 128 PNGs drawn from a few shapes, 4 x 4 samples per pixel."""
import struct
import zlib

SIZE = 128
SAMPLES = 4


class Canvas:
    """Shapes painted in order (later over earlier); each is a test of a point and a colour."""

    def __init__(self):
        self.shapes = []

    def add(self, inside, color):
        self.shapes.append((inside, color))

    def circle(self, cx, cy, r, color):
        self.add(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def ring(self, cx, cy, outer, inner, color):
        self.add(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer, color)

    def rect(self, x0, y0, x1, y1, color, radius=0.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.add(inside, color)

    def pixel(self, px, py):
        total = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                x = px + (sx + 0.5) / SAMPLES
                y = py + (sy + 0.5) / SAMPLES
                colour = (0, 0, 0, 0)
                for inside, shade in self.shapes:
                    if inside(x, y):
                        colour = shade(x, y) if callable(shade) else shade
                for i in range(4):
                    total[i] += colour[i] * (colour[3] / 255.0 if i < 3 else 1.0)
        n = SAMPLES * SAMPLES
        alpha = total[3] / n
        if alpha <= 0:
            return (0, 0, 0, 0)
        return tuple(int(round(min(255.0, total[i] / n * 255.0 / alpha))) for i in range(3)) + (int(round(alpha)),)

    def png(self):
        rows = bytearray()
        for py in range(SIZE):
            rows.append(0)
            for px in range(SIZE):
                rows.extend(self.pixel(px, py))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


def brass(x, y):
    t = (y % 24) / 24.0
    light = 0.85 + 0.3 * (1 - abs(t - 0.35) * 2)
    return (min(255, int(201 * light)), min(255, int(162 * light)), int(74 * light), 255)


def key_icon():
    c = Canvas()
    c.circle(34, 94, 24, (120, 84, 48, 255))
    c.circle(34, 94, 21, (196, 148, 92, 255))
    # The tag's front: its punched back stays for the player to find on the workbench.
    c.circle(34, 76, 3.5, (60, 40, 20, 255))
    c.rect(22, 92, 46, 96, (120, 84, 48, 255), radius=2)
    c.ring(40, 64, 9, 6, (138, 106, 44, 255))
    c.ring(52, 52, 21, 11, brass)
    c.rect(70, 48, 116, 57, brass, radius=3)
    c.rect(66, 45, 74, 60, (170, 130, 56, 255), radius=2)
    c.rect(98, 56, 105, 72, brass)
    c.rect(108, 56, 116, 78, brass)
    return c.png()


def notebook_icon():
    c = Canvas()
    c.rect(30, 14, 110, 116, (60, 34, 20, 255), radius=8)
    c.rect(34, 18, 112, 112, (236, 226, 200, 255), radius=6)
    c.rect(28, 12, 106, 114, (112, 66, 38, 255), radius=8)
    c.rect(32, 16, 102, 110, (126, 76, 44, 255), radius=6)
    c.rect(80, 12, 88, 114, (76, 42, 22, 255))
    c.circle(58, 46, 4, (216, 182, 106, 255))
    c.circle(70, 46, 4, (216, 182, 106, 255))
    for i in range(6):
        y = 24 + i * 16
        c.ring(28, y, 7, 4, (168, 166, 158, 255))
    return c.png()


def icons():
    return {"Icon_Item_CheckInKey": key_icon(), "Icon_Item_Notebook_01": notebook_icon()}
