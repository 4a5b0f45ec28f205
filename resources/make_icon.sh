#!/usr/bin/env bash
# Draws the program's 32 x 32 icon (a ring-bound address book with a red telephone) into
# qomvar.png with ImageMagick, in 16 colours. Run again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 32x32 xc:none \
    -fill '#000080' -stroke '#000040' -draw 'roundrectangle 3,1 29,30 3,3' \
    -fill white -stroke '#808080' -draw 'rectangle 8,3 27,28' \
    -stroke '#c0c0c0' -draw 'line 11,7 24,7' -draw 'line 11,25 24,25' \
    -fill '#c0c0c0' -stroke '#404040' \
    -draw 'circle 5,6 5,7.5' -draw 'circle 5,12 5,13.5' -draw 'circle 5,18 5,19.5' \
    -draw 'circle 5,24 5,25.5' \
    -fill '#ff0000' -stroke '#800000' \
    -draw 'roundrectangle 10,10 25,13 2,2' \
    -draw 'rectangle 10,12 13,15' -draw 'rectangle 22,12 25,15' \
    -draw 'polygon 14,14 21,14 24,22 11,22' \
    -fill white -stroke '#800000' -draw 'circle 17.5,18 17.5,20' \
    -strip -colors 16 PNG8:qomvar.png
