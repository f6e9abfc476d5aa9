"""Props the foyer shows in more than one place: the room key and its tag, the notebook, walls and
the punched tags of the key board."""
import random

from foyer_build import Style, obj

BRASS = "#c9a24a"
BRASS_GLOW = "#2a1e08"
DARK_BRASS = "#8a6a2c"
TAG_WOOD = "#c0925a"
HOLE = "#1c130c"
LEATHER = "#6a3f24"
PAPER = "#efe6cf"
INK = "#2a2118"

# The check-in key's punching, left to right as read from the tag's back.
CHECK_IN_HOLES = [2, 4, 1, 3]


def holes(st, name, groups, z, pitch_x=0.1, pitch_y=0.085, radius=0.033, mirrored=True):
    """Columns of punched holes, one column per group, read left to right from the side at +z
    (so the model places them mirrored in x when `mirrored`)."""
    children = []
    count = len(groups)
    for i, n in enumerate(groups):
        x = (i - (count - 1) / 2) * pitch_x
        if mirrored:
            x = -x
        for j in range(n):
            y = ((n - 1) / 2 - j) * pitch_y
            children.append(st.cyl("Hole%d_%d" % (i + 1, j + 1), [x, y, z], radius, 0.012, HOLE, segments=12,
                                   rot=[90, 0, 0]))
    return obj(name, children=children)


def key(st, name, pos, rot=None, scale=1.0, tag_front_key=None, tag_groups=None, detailed=False):
    """The brass room key with its round wooden tag; about 1.5 units across at scale 1.
    The tag's front faces -Z; its punched back faces +Z."""
    s = scale
    parts = [
        st.torus("Bow", [-0.45 * s, 0, 0], 0.16 * s, 0.045 * s, BRASS, emission=BRASS_GLOW, rot=[90, 0, 0],
                 segments=28 if detailed else 16, rings=8),
        st.cyl("Collar", [-0.27 * s, 0, 0], 0.065 * s, 0.06 * s, BRASS, emission=BRASS_GLOW, rot=[0, 0, 90],
               segments=16),
        st.cyl("Shaft", [0.08 * s, 0, 0], 0.045 * s, 0.7 * s, BRASS, emission=BRASS_GLOW, rot=[0, 0, 90],
               segments=16),
        st.box("BitA", [0.36 * s, -0.1 * s, 0], [0.07 * s, 0.16 * s, 0.05 * s], BRASS, emission=BRASS_GLOW),
        st.box("BitB", [0.46 * s, -0.13 * s, 0], [0.07 * s, 0.22 * s, 0.05 * s], BRASS, emission=BRASS_GLOW),
        st.torus("SplitRing", [-0.64 * s, -0.08 * s, 0], 0.075 * s, 0.014 * s, DARK_BRASS, rot=[90, 0, 0],
                 segments=16, rings=6),
    ]
    tag_children = [st.cyl("Disc", [0, 0, 0], 0.3 * s, 0.05 * s, TAG_WOOD, rot=[90, 0, 0],
                           segments=32 if detailed else 20),
                    st.cyl("Eyelet", [0, 0.235 * s, 0], 0.03 * s, 0.056 * s, DARK_BRASS, rot=[90, 0, 0],
                           segments=10)]
    if tag_front_key:
        tag_children.append(st.text("Front", [0, -0.03 * s, -0.027 * s], key=tag_front_key, size=0.085 * s,
                                    color="#3b2212", max_width=0.46 * s, order=2, pixels=128))
    if tag_groups:
        tag_children.append(holes(st, "Back", tag_groups, 0.027 * s, 0.1 * s, 0.085 * s, 0.033 * s))
    parts.append(obj("Tag", [-0.74 * s, -0.4 * s, 0], children=tag_children))
    return obj(name, pos, rot, None, None, parts)


def notebook(st, name, pos, rot=None, scale=1.0, landscape=False):
    """Edda's notebook shut: two brown leather covers with "E. L.", the paper block between them,
    rings along the spine (the left edge, or the top edge when `landscape`)."""
    s = scale
    w, h, t = (1.3 * s, 1.0 * s, 0.16 * s) if landscape else (1.0 * s, 1.3 * s, 0.16 * s)
    slab = 0.03 * s
    children = [
        st.box("CoverFront", [0, 0, -t / 2 + slab / 2], [w, h, slab], LEATHER),
        st.box("CoverBack", [0, 0, t / 2 - slab / 2], [w, h, slab], LEATHER),
        st.box("Pages", [0, 0, 0], [w - 0.06 * s, h - 0.06 * s, t - 2 * slab + 0.004 * s], PAPER),
        st.box("Strap", [w * 0.3, 0, -t / 2 - 0.004 * s] if not landscape else [0, -h * 0.3, -t / 2 - 0.004 * s],
               [0.07 * s, h + 0.01 * s, 0.012 * s] if not landscape else [w + 0.01 * s, 0.07 * s, 0.012 * s],
               "#4a2a16"),
        st.text("Initials", [0, 0.05 * s, -t / 2 - 0.012 * s], text="E. L.", size=0.2 * s, color="#d8b66a", order=2),
    ]
    count = 7 if landscape else 6
    for i in range(count):
        offset = (i - (count - 1) / 2) * 0.18 * s
        if landscape:
            children.append(st.torus("Ring%d" % (i + 1), [offset, h / 2, 0], 0.06 * s, 0.012 * s, "#9c9a94",
                                     rot=[0, 90, 0], segments=14, rings=6))
        else:
            children.append(st.torus("Ring%d" % (i + 1), [-w / 2, offset, 0], 0.06 * s, 0.012 * s, "#9c9a94",
                                     rot=[0, 90, 0], segments=14, rings=6))
    return obj(name, pos, rot, None, None, children)


def random_groups(rng):
    return [rng.randint(1, 4) for _ in range(4)]


def board_tags(rng, count):
    """Punchings for the other tags of the key board: never the check-in code."""
    result = []
    while len(result) < count:
        groups = random_groups(rng)
        if groups != CHECK_IN_HOLES:
            result.append(groups)
    return result


def rng_for(name):
    return random.Random(name)
