#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the program's icon, qomvar.svg, into the PNGs that are committed beside it: qomvar.png
# (32 px: the window icon and the menu's 32 px icon) and icons/qomvar-48.png, icons/qomvar-128.png.
# Run it after changing the drawing. With --check it renders into a temporary folder and fails
# when a committed PNG no longer matches the drawing.
set -euo pipefail
cd "$(dirname "$0")"

render() {  # size output
    rsvg-convert --width "$1" --height "$1" --output "$2" qomvar.svg
}

if [ "${1:-}" = --check ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    status=0
    for pair in 32:qomvar.png 48:icons/qomvar-48.png 128:icons/qomvar-128.png; do
        size=${pair%%:*} file=${pair#*:}
        render "$size" "$work/icon.png"
        # Another librsvg may round an edge differently; a changed drawing differs in many pixels.
        differing=$(compare -metric AE -fuzz 10% "$work/icon.png" "$file" null: 2>&1 || true)
        if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt $((size * size / 100)) ]; then
            echo "make_icon.sh: $file does not match qomvar.svg ($differing pixels); run resources/make_icon.sh" >&2
            status=1
        fi
    done
    exit $status
fi

mkdir -p icons
render 32 qomvar.png
render 48 icons/qomvar-48.png
render 128 icons/qomvar-128.png
