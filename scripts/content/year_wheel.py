"""The year-wheel's ten symbols and the house's years, in one place for everything that draws or
names them: the wheels of the time machine (Item_TimeMachine, scripts/content/time_travel.py),
its inventory icon (icons.py), the cipher page of the notebook (page 2), and every room's
time-travel hub.

A symbol is a list of strokes in a cell from -1 to 1 (x to the right, y up), drawn with lines of
STROKE (in cell units):
  ("dot", x, y, r)               a filled disc
  ("ring", x, y, r)              a whole circle's outline
  ("arc", x, y, r, a0, a1)       part of a circle's outline, from a0 to a1 degrees (0 is to the
                                 right, counter-clockwise)
  ("line", x0, y0, x1, y1)       a straight stroke
SYMBOLS is in cipher order: digit d is SYMBOLS[d], which is also the wheel's area d.
"""

STROKE = 0.2

SYMBOLS = [
    # 0: a ring cut in two by an upright stroke.
    ("CircleSeperated", [("ring", 0, 0, 0.8), ("line", 0, -0.8, 0, 0.8)]),
    # 1: one dot.
    ("Point", [("dot", 0, 0, 0.26)]),
    # 2: the upper half of a ring over a dot.
    ("SemicircleUpPoint", [("arc", 0, -0.35, 0.75, 0, 180), ("dot", 0, -0.25, 0.2)]),
    # 3: the lower half of a ring under a dot.
    ("SemicircleDownPoint", [("arc", 0, 0.35, 0.75, 180, 360), ("dot", 0, 0.25, 0.2)]),
    # 4: a square.
    ("Quad", [("line", -0.7, -0.7, 0.7, -0.7), ("line", 0.7, -0.7, 0.7, 0.7), ("line", 0.7, 0.7, -0.7, 0.7),
              ("line", -0.7, 0.7, -0.7, -0.7)]),
    # 5: a square with a dot in it.
    ("QuadPoint", [("line", -0.7, -0.7, 0.7, -0.7), ("line", 0.7, -0.7, 0.7, 0.7), ("line", 0.7, 0.7, -0.7, 0.7),
                   ("line", -0.7, 0.7, -0.7, -0.7), ("dot", 0, 0, 0.2)]),
    # 6: a square holding a triangle, a dot in the triangle.
    ("QuadTrianglePoint", [("line", -0.8, -0.8, 0.8, -0.8), ("line", 0.8, -0.8, 0.8, 0.8),
                           ("line", 0.8, 0.8, -0.8, 0.8), ("line", -0.8, 0.8, -0.8, -0.8),
                           ("line", -0.5, -0.5, 0.5, -0.5), ("line", 0.5, -0.5, 0, 0.5), ("line", 0, 0.5, -0.5, -0.5),
                           ("dot", 0, -0.15, 0.13)]),
    # 7: a chevron pointing up over a dot.
    ("ArrowUpPoint", [("line", -0.7, 0.05, 0, 0.75), ("line", 0, 0.75, 0.7, 0.05), ("dot", 0, -0.55, 0.2)]),
    # 8: a chevron pointing down under a dot.
    ("ArrowDownPoint", [("line", -0.7, -0.05, 0, -0.75), ("line", 0, -0.75, 0.7, -0.05), ("dot", 0, 0.55, 0.2)]),
    # 9: a ring with a dot in its middle.
    ("CirclePoint", [("ring", 0, 0, 0.8), ("dot", 0, 0, 0.2)]),
]

NAMES = [name for name, _ in SYMBOLS]


def strokes(name):
    return dict(SYMBOLS)[name]


def spell(year):
    """The symbols of a year's digits: spell("1921") -> ["Point", "CirclePoint", ...]."""
    return [NAMES[int(d)] for d in year]


# The years: asset key -> value text.
YEARS = {"Year_2024": "2024", "Year_1921": "1921", "Year_1888": "1888"}

# Every room's year and where each other year leads from it. A room not listed has no hub.
HUBS = {
    "Room_Foyer": ("Year_2024", {"Year_1921": "Room_Foyer1921"}),
    "Room_Bar": ("Year_2024", {"Year_1921": "Room_Bar1921"}),
    "Room_Suite": ("Year_2024", {"Year_1921": "Room_Suite1921"}),
    "Room_Foyer1921": ("Year_1921", {"Year_2024": "Room_Foyer"}),
    "Room_Bar1921": ("Year_1921", {"Year_2024": "Room_Bar"}),
    "Room_Suite1921": ("Year_1921", {"Year_2024": "Room_Suite"}),
    "Room_Cellar": ("Year_2024", {"Year_1888": "Room_Cellar1888"}),
    "Room_Cellar1888": ("Year_1888", {"Year_2024": "Room_Cellar"}),
    "Room_Elevator": ("Year_2024", {}),
    "Room_Tunnel": ("Year_1888", {}),
    "Room_SigilChamber": ("Year_1888", {}),
}


def hub(room):
    """The room's time-travel hub as a top-level scene object."""
    year, connections = HUBS[room]
    return {"name": "TimeTravelHub", "components": [{"type": "Trovask.Vorn.TimeTravelHub", "fields": {
        "currentYear": year, "connectionYears": list(connections), "connectionScenes": list(connections.values())}}]}
