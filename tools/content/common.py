"""Shared pieces of the content tool: where files go, fixed identifiers, and the small
builders of objects, components, texts and images that every module uses."""

import json
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent / "content"
SHIP_LEVELS = 12
LEVELS = 50
SCREEN_W, SCREEN_H = 1080, 1920
PIECE_LAYER, BODY_LAYER = 6, 8


def write(rel, doc):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def guid(name):
    """A fixed identifier per saveable entity, derived from its name."""
    rnd = random.Random("valdrek-" + name)
    h = "%032x" % rnd.getrandbits(128)
    return f"{h[0:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def text(name, pos, value="", size=48, color="#ffffff", **kw):
    return obj(name, [comp("Text", text=value, fontSize=size, color=color)], position=pos, **kw)


def image(name, pos, size, color="#ffffff", fill=1.0, **kw):
    return obj(name, [comp("Image", color=color, size=size, fillAmount=fill)], position=pos, **kw)
