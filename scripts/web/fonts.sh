#!/usr/bin/env bash
# Cuts the DejaVu fonts the game draws with to the letters it needs: Latin with the accents of
# English, German, Spanish and French, the usual punctuation and signs, and every other
# character its texts hold (found in game/ and content/). Usage: fonts.sh FROM_FOLDER TO_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
from=$1
to=$2
mkdir -p "$to"
# Letters beyond ASCII in the game's own texts.
extra=$(python3 - "$root/game" "$root/content" <<'PY'
import pathlib, sys
seen = set()
for folder in sys.argv[1:]:
    for path in pathlib.Path(folder).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            seen.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7e)
print(",".join("U+%04X" % ord(c) for c in sorted(seen)))
PY
)
# ASCII, Latin-1, Latin Extended-A (Œ œ Ÿ and the rest), general punctuation, the euro sign.
ranges="U+0020-007E,U+00A0-00FF,U+0100-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122"
for name in DejaVuSans DejaVuSans-Bold; do
  out="$to/$name.ttf"
  if [ ! -f "$out" ] || [ "$out" -ot "$0" ] || [ "$out" -ot "$from/$name.ttf" ]; then
    pyftsubset "$from/$name.ttf" --output-file="$out.part" \
      --unicodes="$ranges${extra:+,$extra}" --layout-features='kern,liga' --no-hinting \
      --drop-tables+=FFTM
    mv "$out.part" "$out"
  fi
done
echo "fonts: $(du -cb "$to"/*.ttf | tail -1 | cut -f1) bytes in $to"
