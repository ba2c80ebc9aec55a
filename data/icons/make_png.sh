#!/usr/bin/env bash
# Renders each program's SVG icon to the PNG sizes the desktop and the window title use.
# Needs ImageMagick; run it again after editing an SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"

# ImageMagick's own binary: /usr/local/bin/convert may be a stand-in on some machines.
convert=${CONVERT:-/usr/bin/convert}
sizes=(16 22 24 32 48 64 128 256)

for svg in teselka-editor.svg teselka.svg; do
  name=${svg%.svg}
  for size in "${sizes[@]}"; do
    # Render at 768 px and scale down, so small sizes are antialiased rather than aliased.
    "$convert" -background none -density 288 "$svg" -resize "${size}x${size}" \
      -strip -define png:exclude-chunks=date,time "PNG32:${name}-${size}.png"
  done
done
