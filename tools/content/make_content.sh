#!/usr/bin/env bash
# Remakes every shipped resource of ours from its source: images from content/art/, sounds from
# content/sound/ (then checks them), the voice from the game's phrases (content/voice/), the font from
# Debian's package, and the contact sheets of docs/images/. Run from anywhere, after a build (the voice
# asks build/tools/timewords/timewords for its phrases): tools/content/make_content.sh
# Needs: librsvg2-bin (images, contact sheets), sox libsox-fmt-mp3 lame (sounds and voice),
# fonts-sil-andika (the font), python3, and festival with each language's voice package, named in
# state/languages.json (the voice). scripts/setup.sh installs all but festival and the voices, which
# nothing else needs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in rsvg-convert sox lame python3 festival; do
  command -v "$tool" >/dev/null || { echo "missing $tool: see the list at the top of $0" >&2; exit 1; }
done
"$here/render_images.sh"
python3 "$here/make_sounds.py"
python3 "$here/check_sounds.py"
python3 "$here/make_voice.py"
"$here/copy_font.sh"
python3 "$here/contact_sheet.py"
