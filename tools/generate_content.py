#!/usr/bin/env python3
"""Writes the game's scene content under content/: the build list, the start and game
scenes, the pooled templates, the curve and weapon assets and the 50 level templates.

The files are committed; run this again after changing it:  python3 tools/generate_content.py
Everything is derived from fixed seeds, so a run rewrites the same files.

One module per subsystem under tools/content/. A module may define write_files() (its own
templates and assets), its share of the game scene: game_objects(), canvas_objects(),
pools() and patch_game_scene(scene), patch_start_scene(scene), patch_ship_template(k, template)
for the twelve ship templates, and SCENES, scene files to add to the build list (see
content/core.py)."""

import importlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import core, planet  # noqa: E402
from content.common import write  # noqa: E402

# The subsystems in the game's order; a module that is not there yet is skipped.
SUBSYSTEMS = ["weapons", "fleet", "presentation", "services", "testbench", "meshes", "textures"]


def modules():
    found = []
    for name in SUBSYSTEMS:
        try:
            found.append(importlib.import_module("content." + name))
        except ModuleNotFoundError as e:
            if e.name != "content." + name:
                raise
    return found


def main():
    extra = modules()
    scenes = ["scenes/start.json", "scenes/game.json"]
    for m in extra:
        scenes += getattr(m, "SCENES", [])
    write("build.json", {"scenes": scenes})
    core.write_assets()
    core.write_prefabs(extra)
    core.write_start_scene(extra)
    core.write_game_scene(extra)
    planet.write_levels()
    for m in extra:
        if hasattr(m, "write_files"):
            m.write_files()


if __name__ == "__main__":
    main()
