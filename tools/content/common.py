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
WIDTH = 100  # columns a written line keeps within where it can


def write(rel, doc):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(layout(doc) + "\n")


def layout(doc, indent=0, lead=0):
    """JSON a person can read and diff: one key per line, but whatever is small enough (a
    vector, a colour, a component with its few fields) on one line, a long list of numbers
    or names packed to WIDTH, and a mesh's per-corner lists three corners to a line, which
    in a flat-shaded mesh is one triangle. `lead` is the column the value starts at."""
    pad = " " * (indent + 1)
    close = "\n" + " " * indent
    one = _one_line(doc)
    if _shallow(doc) and lead + len(one) <= WIDTH:
        return one
    if isinstance(doc, dict):
        rows = []
        for k, v in doc.items():
            key = f"{pad}{json.dumps(k)}: "
            rows.append(key + layout(v, indent + 1, len(key)))
        return "{\n" + ",\n".join(rows) + close + "}"
    doc = list(doc)
    if all(map(_scalar, doc)):
        lines, line = [], ""
        for item in map(json.dumps, doc):
            if line and len(pad) + len(line) + len(item) + 2 > WIDTH:
                lines.append(pad + line + ",")
                line = ""
            line = line + ", " + item if line else item
        lines.append(pad + line)
        return "[\n" + "\n".join(lines) + close + "]"
    if all(map(_short_numbers, doc)):
        rows = [", ".join(map(_one_line, doc[i:i + 3])) for i in range(0, len(doc), 3)]
        if all(len(pad) + len(r) + 1 <= WIDTH for r in rows):
            return "[\n" + ",\n".join(pad + r for r in rows) + close + "]"
    return "[\n" + ",\n".join(pad + layout(v, indent + 1, len(pad)) for v in doc) + close + "]"


def _one_line(v):
    return json.dumps(v, separators=(", ", ": "))


def _scalar(v):
    return not isinstance(v, (dict, list, tuple))


def _shallow(v, depth=3):
    """Nested no deeper than a component with its fields: may stand on one line."""
    if isinstance(v, dict):
        v = list(v.values())
    if isinstance(v, (list, tuple)):
        return depth > 0 and all(_shallow(x, depth - 1) for x in v)
    return True


def _short_numbers(v):
    return isinstance(v, (list, tuple)) and 0 < len(v) <= 4 and all(
        isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)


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
