#!/usr/bin/env python3
"""Cuts the game's font to the characters the game and its page show, for the browser's first download:

    CutFont.py FONT LICENCE CUT CUT_LICENCE GLYPHS_COMMAND...

GLYPHS_COMMAND prints the characters, one "U+XXXX" a line (the glyphs tool). CUT gets the glyphs of
those characters (and the glyphs they are built of) with their outlines and advances, and nothing the
web's text drawing does not read: no hinting, no layout tables, no glyph names. The OFL lets a modified
font keep none of the Reserved Font Names of the original, so the cut is renamed; CUT_LICENCE says what
it is cut from, followed by the original's licence (LICENCE from its first line of licence text on). A
character that the font lacks fails the cut, naming it.
"""
import re
import subprocess
import sys
import textwrap

from fontTools import subset
from fontTools.ttLib import TTFont

kFamily = "Mirvaldex Letters"
# The names a font goes by; the copyright (0), the licence (13, 14) and the rest keep their words.
kNamingIds = (1, 3, 4, 6, 16, 17, 18, 21, 22)
kReservedNames = ("Andika", "SIL")


def shown_characters(command):
    listing = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [int(code, 16) for code in re.findall(r"^U\+([0-9A-F]{4,6})\b", listing, re.MULTILINE)]


def cut(font, characters):
    options = subset.Options()
    options.hinting = False
    options.layout_features = []
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "Silt", "gasp"]
    options.glyph_names = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)


def rename(font):
    names = font["name"]
    version = names.getDebugName(5) or ""
    given = {1: kFamily, 3: f"{kFamily}: {version}", 4: kFamily, 6: kFamily.replace(" ", "")}
    for record in list(names.names):
        if record.nameID in given:
            record.string = given[record.nameID]
        elif record.nameID in kNamingIds:
            names.removeNames(nameID=record.nameID)
    for record in names.names:
        if record.nameID in kNamingIds and any(word in record.toUnicode() for word in kReservedNames):
            raise SystemExit(f"the cut is still called {record.toUnicode()!r}")


def licence(source, text):
    notice = re.search(r"^This Font Software is Copyright.*", text, re.MULTILINE | re.DOTALL)
    if not notice:
        raise SystemExit(f"{source}: no licence text")
    return notice.group(0)


def main():
    if len(sys.argv) < 6:
        raise SystemExit(__doc__)
    source, licence_file, output, output_licence, *command = sys.argv[1:]
    characters = shown_characters(command)
    if not characters:
        raise SystemExit(f"{' '.join(command)} printed no characters")
    font = TTFont(source)
    cmap = font.getBestCmap()
    missing = [code for code in characters if code not in cmap]
    if missing:
        raise SystemExit(f"{source} has no glyph for " + ", ".join(f"U+{code:04X} ({chr(code)})" for code in missing))
    original = font["name"].getDebugName(4)
    version = font["name"].getDebugName(5)
    cut(font, characters)
    rename(font)
    font.save(output)
    with open(licence_file, encoding="utf-8") as kept:
        original_licence = licence(licence_file, kept.read())
    about = (f"This font, {kFamily}, is {original} ({version}) cut to the {len(characters)} characters the "
             "game shows, and renamed, as the licence asks of a modified version. The licence of the "
             "original follows; it is this font's licence too.")
    with open(output_licence, "w", encoding="utf-8") as written:
        written.write(textwrap.fill(about, 100) + "\n\n" + original_licence)


if __name__ == "__main__":
    main()
