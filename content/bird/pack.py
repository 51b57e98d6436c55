#!/usr/bin/env python3
"""Packs the bird's SVG parts into the shipped texture atlas and ships the skeleton.

Renders every parts/*.svg into one atlas image (resources/anim/BIRD_tex.png, one pixel per unit of the
part's viewBox), writes its description (BIRD_tex.json), checks that every display of BIRD_ske.json has
a part and that its pivot puts the part's origin on the bone, and copies the skeleton next to the atlas.
Needs python3 and rsvg-convert (librsvg2-bin)."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent.parent / "resources" / "anim"
ATLAS_WIDTH = 512
PADDING = 2  # empty pixels around each part, so linear filtering never picks up a neighbour


def read_part(path):
    text = path.read_text()
    box = re.search(r'viewBox="([^"]+)"', text)
    if not box:
        sys.exit(f"{path.name}: no viewBox")
    x, y, width, height = (float(v) for v in box.group(1).split())
    if width != int(width) or height != int(height):
        sys.exit(f"{path.name}: the viewBox size must be whole units")
    # Ids are made unique per part, since all parts end up in one document.
    prefix = path.stem + "-"
    body = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    inner = re.search(r"<svg[^>]*>(.*)</svg>", body, flags=re.S).group(1)
    return {"name": "parts/" + path.stem, "box": (x, y, int(width), int(height)), "inner": inner}


def pack(parts):
    """Shelf packing, tallest first; returns the atlas height (a power of two)."""
    x = y = shelf = 0
    for part in sorted(parts, key=lambda p: -p["box"][3]):
        w, h = part["box"][2] + 2 * PADDING, part["box"][3] + 2 * PADDING
        if w > ATLAS_WIDTH:
            sys.exit(f"{part['name']} is wider than the atlas")
        if x + w > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        part["at"] = (x + PADDING, y + PADDING)
        x, shelf = x + w, max(shelf, h)
    height = 1
    while height < y + shelf:
        height *= 2
    return height


def render_atlas(parts, height, png):
    nested = []
    for part in parts:
        bx, by, w, h = part["box"]
        ax, ay = part["at"]
        nested.append(f'<svg x="{ax}" y="{ay}" width="{w}" height="{h}" viewBox="{bx} {by} {w} {h}" '
                      f'overflow="hidden">{part["inner"]}</svg>')
    document = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{ATLAS_WIDTH}" height="{height}" '
                f'viewBox="0 0 {ATLAS_WIDTH} {height}">' + "".join(nested) + "</svg>")
    with tempfile.NamedTemporaryFile("w", suffix=".svg") as source:
        source.write(document)
        source.flush()
        subprocess.run(["rsvg-convert", "--format", "png", "--output", str(png), source.name], check=True)


def check_skeleton(skeleton, parts):
    by_name = {part["name"]: part for part in parts}
    problems = []
    for armature in skeleton["armature"]:
        for skin in armature["skin"]:
            for slot in skin["slot"]:
                for display in slot["display"]:
                    name = display.get("path", display["name"])
                    part = by_name.get(name)
                    if not part:
                        problems.append(f"slot {slot['name']}: no part {name}")
                        continue
                    bx, by, w, h = part["box"]
                    expected = {"x": round(-bx / w, 4), "y": round(-by / h, 4)}
                    pivot = display.get("pivot", {"x": 0.5, "y": 0.5})
                    if any(abs(pivot.get(k, 0) - expected[k]) > 1e-3 for k in "xy"):
                        problems.append(f"slot {slot['name']}: pivot of {name} should be {expected}")
    if problems:
        sys.exit("BIRD_ske.json: " + "; ".join(problems))


def main():
    parts = [read_part(path) for path in sorted((HERE / "parts").glob("*.svg"))]
    skeleton_text = (HERE / "BIRD_ske.json").read_text()
    check_skeleton(json.loads(skeleton_text), parts)
    OUT.mkdir(parents=True, exist_ok=True)
    height = pack(parts)
    render_atlas(parts, height, OUT / "BIRD_tex.png")
    atlas = {"name": "BIRD", "imagePath": "BIRD_tex.png", "width": ATLAS_WIDTH, "height": height,
             "SubTexture": [{"name": p["name"], "x": p["at"][0], "y": p["at"][1],
                             "width": p["box"][2], "height": p["box"][3]} for p in parts]}
    (OUT / "BIRD_tex.json").write_text(
        "{\n" + ",\n".join(f'  "{k}": {json.dumps(v)}' for k, v in atlas.items() if k != "SubTexture") +
        ',\n  "SubTexture": [\n' + ",\n".join("    " + json.dumps(s) for s in atlas["SubTexture"]) + "\n  ]\n}\n")
    (OUT / "BIRD_ske.json").write_text(skeleton_text)
    print(f"packed {len(parts)} parts into a {ATLAS_WIDTH} x {height} atlas in {OUT}")


if __name__ == "__main__":
    main()
