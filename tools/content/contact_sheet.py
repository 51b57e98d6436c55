#!/usr/bin/env python3
"""Draws the contact sheets into docs/images/ (or the folder given) from the shipped PNGs of resources/img/.

contact-sheet.png: every image at its design size, once on a light and once on a dark ground.
contact-sheet-mockup.png: the images put together as the game uses them (hands turned about their
anchors, digits and colon tinted, titles in the game's font, the journal's cloud of puffs), to check
how the art reads in place (a locked menu cloud greyed with its picture, as the engine greys it).
Both are SVG pages with the PNGs embedded, rendered by rsvg-convert.
"""
import base64
import math
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
IMG = ROOT / "resources" / "img"
OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "docs" / "images"
FONT = "Andika"
LIGHT, DARK = "#EEF3F8", "#1D2838"
BROWN, BLUE_TITLE, GREY_TITLE = "rgb(75,55,45)", "rgb(0,128,255)", "rgb(80,80,80)"
GREY, GREY_LOCKED = "grey", "rgb(150,150,150)"  # a locked choice's look, and its blue title greyed


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    width, height = struct.unpack(">II", head[16:24])
    return width / 2, height / 2  # drawn at twice the design size


def image(name, x, y, anchor=(0.5, 0.5), rotation=0.0, scale=1.0, tint=None, opacity=1.0):
    """An <image> placed like a game sprite: (x, y) is the anchor point, rotation clockwise in degrees."""
    path = IMG / f"{name}.png"
    w, h = png_size(path)
    data = base64.b64encode(path.read_bytes()).decode()
    filt = ""
    if tint:
        filt = f' filter="url(#{tint_filter(tint)})"'
    ax, ay = anchor[0] * w, (1 - anchor[1]) * h  # game anchors count from the bottom
    return (f'<g transform="translate({x} {y}) rotate({rotation}) scale({scale})" opacity="{opacity}">'
            f'<image x="{-ax}" y="{-ay}" width="{w}" height="{h}"{filt} '
            f'href="data:image/png;base64,{data}"/></g>')


TINTS = {}


def tint_filter(rgb):
    """Sprite tints multiply every channel, as the game's renderer does; GREY is a locked choice's look."""
    if rgb == GREY:
        # Every shade pressed into the middle greys, 110 + luminance * 100 / 255, as the engine greys.
        k = 100 / 255
        row = f"{0.299 * k:.4f} {0.587 * k:.4f} {0.114 * k:.4f} 0 {110 / 255:.4f}"
        TINTS.setdefault("grey", f'<filter id="grey" color-interpolation-filters="sRGB"><feColorMatrix '
                                 f'type="matrix" values="{row} {row} {row} 0 0 0 1 0"/></filter>')
        return "grey"
    key = "tint_%02x%02x%02x" % rgb
    if key not in TINTS:
        r, g, b = (c / 255 for c in rgb)
        TINTS[key] = (f'<filter id="{key}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                      f'values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
    return key


def text(s, x, y, size, colour, anchor="middle"):
    # The game centres labels on their position; a baseline a third of the size below reads the same.
    return (f'<text x="{x}" y="{y + size * 0.33:.1f}" font-family="{FONT}" font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}">{s}</text>')


def page(width, height, body):
    defs = "".join(TINTS.values())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def render(svg, name, scale):
    OUT.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "--format", "png", "--output", str(OUT / name)],
                   input=svg.encode(), check=True)
    print(f"wrote {OUT / name}")


def sheet():
    names = sorted(p.stem for p in IMG.glob("*.png"))
    cols, cell_w, cell_h = 6, 150, 150
    rows = math.ceil(len(names) / cols)
    panel_w, panel_h = cols * cell_w, rows * cell_h + 40
    body = []
    for panel, (ground, ink) in enumerate([(LIGHT, "#33404F"), (DARK, "#C9D4E0")]):
        top = panel * panel_h
        body.append(f'<rect x="0" y="{top}" width="{panel_w}" height="{panel_h}" fill="{ground}"/>')
        for i, name in enumerate(names):
            cx = (i % cols) * cell_w + cell_w / 2
            cy = top + 30 + (i // cols) * cell_h + cell_h / 2 - 12
            w, h = png_size(IMG / f"{name}.png")
            fit = min(1.0, 120 / w, 110 / h)  # the face and the bodies are shrunk to fit their cells
            body.append(image(name, cx, cy, scale=fit))
            label = name if fit == 1 else f"{name} (x{fit:.2f})"
            body.append(text(label, cx, cy + 62, 12, ink))
    render(page(panel_w, 2 * panel_h, "".join(body)), "contact-sheet.png", 1)


def analog_clock(cx, cy, hour, minute, scale=1.0, spots=True):
    parts = [image("clock_bg", 0, 0)]
    for theta in range(6, 361, 6):
        x, y = 170 * math.sin(math.radians(theta)), -170 * math.cos(math.radians(theta))
        if theta % 30:
            parts.append(image("clock_stick", x, y, rotation=theta))
            continue
        k = theta // 30
        hx, hy = 135 * math.sin(math.radians(theta)), -135 * math.cos(math.radians(theta))
        parts.append(text(str(k), hx, hy, 40, BROWN))
        if spots:
            parts.append(image("clock_spot", x, y))
        else:
            parts.append(text(str(5 * k % 60), x, y, 18, BROWN))
    parts.append(image("hour_arrow", 0, 0, anchor=(0.5, 0.21), rotation=0.5 * minute + 30 * (hour % 12)))
    parts.append(image("minute_arrow", 0, 0, anchor=(0.5, 0.21), rotation=6 * minute))
    parts.append(image("center_clock", 0, 0))
    return f'<g transform="translate({cx} {cy}) scale({scale})">{"".join(parts)}</g>'


def digital_clock(cx, cy, hour, minute, red_hours=True, red_minutes=True, buttons=True, scale=1.0):
    red, grey = (255, 0, 0), (100, 100, 100)
    parts = [image("d_clc_bg", 0, 0)]
    digits = [hour // 10, hour % 10, minute // 10, minute % 10]
    for i, (x, d) in enumerate(zip((-65, -28, 28, 65), digits)):
        parts.append(image(f"d_{d}", x, 0, tint=red if (red_hours if i < 2 else red_minutes) else grey))
    parts.append(image("d_column", 0, 0, tint=red))
    if buttons:
        for x, y, title in ((-132, -32, "+"), (-132, 32, "-"), (132, -32, "+"), (132, 32, "-")):
            parts.append(image("btn_round", x, y, scale=1.2))
            parts.append(text(title, x, y, 40 * 1.2, GREY_TITLE))
    return f'<g transform="translate({cx} {cy}) scale({scale})">{"".join(parts)}</g>'


def journal_cloud(cx, top):
    """The journal's question: twenty puffs grown to 1.6..2.0 times, two buttons and the question."""
    rows = ((200, (80, 160, 240, 320, 400)), (270, (40, 120, 200, 280, 360, 440)), (340, (80, 160, 240, 320, 400)),
            (410, (120, 200, 280, 360)))
    parts = []
    for i, (y, xs) in enumerate(rows):
        for j, x in enumerate(xs):
            parts.append(image("particle", x, 500 - y, scale=1.6 + 0.1 * ((3 * i + 2 * j) % 5)))
    parts.append(text("Стереть всё? Erase all?", 240, 500 - 350, 30, BLUE_TITLE))
    parts.append(image("cancel", 180, 500 - 210))
    parts.append(image("ok", 300, 500 - 210))
    return f'<g transform="translate({cx - 240} {top - 130})">{"".join(parts)}</g>'


def mockup():
    w, h = 1000, 1560
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(0,128,255)"/>'
           '<stop offset="1" stop-color="rgb(153,255,255)"/></linearGradient>'
           '<linearGradient id="night" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="rgb(0,0,64)"/>'
           '<stop offset="1" stop-color="rgb(0,77,191)"/></linearGradient>')
    body = [f"<defs>{sky}</defs>", f'<rect width="{w}" height="{h}" fill="url(#sky)"/>']
    body.append(analog_clock(230, 240, 10, 10))
    body.append(analog_clock(700, 160, 3, 40, scale=0.5, spots=False))
    body.append(analog_clock(880, 160, 7, 0, scale=0.35))
    body.append(digital_clock(700, 360, 7, 5, red_minutes=False, scale=0.9))
    body.append(digital_clock(230, 560, 19, 30))
    # Menu clouds with their pictures at the left end and the words beside them (short words keep the
    # middle), one greyed and locked.
    clouds = (("Play", "menu_play", 620, 520, False), ("Часы", "menu_hour", 860, 600, True),
              ("Журнал", "menu_journal", 600, 680, False))
    for label, picture, x, y, locked in clouds:
        grey = GREY if locked else None
        body.append(image("cloud", x, y, tint=grey))
        body.append(image(picture, x - 95, y, tint=grey))
        body.append(text(label, x, y, 36, GREY_LOCKED if locked else BLUE_TITLE))
        if locked:
            body.append(image("lock", x, y - 8))
    # Level path with stars and a lock.
    for i, (dx, stars) in enumerate(((50, 3), (-50, 2), (80, 0), (-80, -1))):
        x, y = 230 + dx, 1060 - 95 * i
        body.append(image("lvl_button", x, y))
        if stars < 0:
            body.append(image("lock", x, y - 14))
            continue
        body.append(text(str(i + 1), x, y, 40, BLUE_TITLE))
        for k, (sx, sy) in enumerate(((-40, 35), (0, 45), (40, 35))):
            body.append(image("sstar" if stars > k else "sstar_out", x + sx, y + sy))
    # Star outlines, one filled by a tinted star; buttons; sun tints; moon at night.
    for i in range(3):
        body.append(image("star_out", 560 + 100 * i, 810))
    body.append(image("star", 560, 810, tint=(255, 235, 26)))
    for i, name in enumerate(("back", "replay", "forward", "ok", "cancel", "speaker")):
        body.append(image(name, 500 + 85 * i, 920))
    # The journal's voice switch, off.
    body.append(image("speaker", 925, 1290))
    body.append(image("voice_off", 925, 1290))
    for i, tint in enumerate(((255, 255, 0), (255, 155, 0), (255, 26, 128))):
        body.append(image("sun", 540 + 110 * i, 1040, tint=tint))
    body.append(f'<rect x="860" y="985" width="130" height="110" rx="12" fill="url(#night)"/>')
    body.append(image("moon", 925, 1040))
    body.append(image("particle_s", 985, 1000))
    body.append(journal_cloud(500, 1290))
    render(page(w, h, "".join(body)), "contact-sheet-mockup.png", 1)


if __name__ == "__main__":
    if not IMG.is_dir():
        sys.exit("no resources/img/: render the images first")
    sheet()
    mockup()
