#!/bin/sh
# Turns every font file under a folder into KBF fonts at two sizes with kbf-maker and checks
# each result with kbf-check: it loads in the engine, its ink stays inside the line box, and
# the pairs the source font kerns are in its kerning table. A font kbf-maker refuses (exit
# status 2: colour pictures, none of the characters, not a font) must be refused in one line.
#
#   check-fonts.sh KBF-MAKER KBF-CHECK [FONT-FOLDER-OR-FILE]
#
# The fonts default to those under /usr/share/fonts. The run is bounded: no new font is started after
# KBF_CHECK_BUDGET seconds (default 240) and each conversion is stopped after 30 seconds.
# Fonts are taken one folder at a time in turn, so a cut-short run still meets every kind of
# font the machine has. KBF_CHARS, when set, is passed to kbf-maker as --chars. Exits 77
# (skipped) when the folder holds no font.
set -u

maker=$1
checker=$2
root=${3:-/usr/share/fonts}
budget=${KBF_CHECK_BUDGET:-240}
sizes="12 32"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every font file, ordered by its rank within its folder, then by folder.
: > "$work/fonts"
[ -e "$root" ] && find "$root" -type f \( -name '*.ttf' -o -name '*.ttc' -o -name '*.otf' -o -name '*.otc' \
    -o -name '*.otb' -o -name '*.pfb' -o -name '*.pfa' -o -name '*.t1' -o -name '*.pcf' -o -name '*.pcf.gz' \
    -o -name '*.bdf' -o -name '*.woff' -o -name '*.woff2' \) | sort |
    awk '{ dir = $0; sub(/\/[^\/]*$/, "", dir); printf "%06d\t%s\t%s\n", ++rank[dir], dir, $0 }' |
    sort | cut -f3 > "$work/fonts"
total=$(wc -l < "$work/fonts")
if [ "$total" -eq 0 ]; then
    echo "check-fonts: no font files under $root"
    exit 77
fi

start=$(date +%s)
made=0 refused=0 failed=0 fonts=0
while IFS= read -r font; do
    if [ $(($(date +%s) - start)) -ge "$budget" ]; then
        echo "check-fonts: time budget of ${budget}s spent; $fonts of $total fonts checked"
        break
    fi
    fonts=$((fonts + 1))
    for size in $sizes; do
        out="$work/font.kbf"
        rm -f "$out"
        timeout 30 "$maker" --size "$size" ${KBF_CHARS:+--chars "$KBF_CHARS"} "$font" "$out" > "$work/made" 2> "$work/said"
        status=$?
        if [ "$status" -eq 2 ]; then
            refused=$((refused + 1))
            if [ "$(wc -l < "$work/said")" -ne 1 ] || ! grep -q '^kbf-maker: ' "$work/said"; then
                echo "FAIL $font at $size: refused without a one-line reason:"
                cat "$work/said"
                failed=$((failed + 1))
            else
                echo "refused $font at $size: $(cat "$work/said")"
            fi
            continue
        fi
        if [ "$status" -ne 0 ]; then
            echo "FAIL $font at $size: kbf-maker exited with $status"
            cat "$work/said"
            failed=$((failed + 1))
            continue
        fi
        made=$((made + 1))
        if ! "$checker" "$out" "$font" "$size" > "$work/checked"; then
            echo "FAIL $font at $size:"
            cat "$work/said" "$work/checked"
            failed=$((failed + 1))
        fi
    done
done < "$work/fonts"

echo "check-fonts: $fonts fonts at sizes $sizes: $made made and checked, $refused refused, $failed failed"
[ "$failed" -eq 0 ]
