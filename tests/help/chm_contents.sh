#!/usr/bin/env bash
# Reads the compiled help back with extract_chmLib and checks that it is whole and readable:
# a CHM file of the Russian language; every file that the project file lists is in it exactly as
# in the sources, and every page has a title; the contents and the index are in it, in
# windows-1251 and otherwise as written, and point at pages of the help; every page is in the
# contents; every page of the sources folder is listed; every link and picture of a page is in
# the help, each picture a PNG of the size its page gives it; the help opens at START_PAGE.
# Usage: chm_contents.sh PATH/TO/VolnarisHelp.chm PATH/TO/resources/help [START_PAGE]
set -euo pipefail
chm=$1
sources=$2
start_page=${3:-index.html}

command -v extract_chmLib >/dev/null || { echo "FAIL: extract_chmLib is missing (Debian package libchm-bin)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The header: "ITSF", and the language at byte 20, 0x0419 (Russian), which tells a viewer the
# code page of the contents and the index.
[ "$(head -c 4 "$chm")" = ITSF ] || { echo "FAIL: $chm is not a CHM file"; exit 1; }
language=$(od -A n -t x1 -j 20 -N 4 "$chm" | tr -d ' \n')
[ "$language" = 19040000 ] || fail "language of the help is $language, expected 19040000 (0x0419, Russian)"

extract_chmLib "$chm" "$work/chm" >"$work/extract.log" 2>&1 || { echo "FAIL: extract_chmLib could not read $chm:"; cat "$work/extract.log"; exit 1; }

# The files under [FILES] and the contents and index files, as the build reads them.
listed=$(awk '
    { sub(/\r$/, ""); sub(/^[ \t]+/, ""); sub(/[ \t]+$/, "") }
    /^\[.*\]$/ { section = $0; next }
    $0 == "" || /^;/ { next }
    section == "[FILES]" { files[++n] = $0 }
    section == "[OPTIONS]" && /^(Contents|Index) file=/ { sub(/^[^=]*=/, ""); special[++m] = $0 }
    END { for (i = 1; i <= m; i++) print special[i]; for (i = 1; i <= n; i++) print files[i] }
' "$sources/VolnarisHelp.hhp")
contents=$(sed -n 's/^Contents file=//p' "$sources/VolnarisHelp.hhp" | tr -d '\r')
pages=0

for file in $listed; do
    extracted=$work/chm/$file
    if [ ! -s "$extracted" ]; then
        fail "$file is listed in VolnarisHelp.hhp but missing or empty in the help"
        continue
    fi
    case "$file" in
        *.hhc | *.hhk)
            # Viewers read these in the code page of the help's language.
            if ! iconv -f CP1251 -t UTF-8 "$extracted" | cmp -s - "$sources/$file"; then
                fail "$file in the help is not the source turned into windows-1251"
            fi
            ;;
        *)
            cmp -s "$extracted" "$sources/$file" || fail "$file in the help differs from the source"
            ;;
    esac
    case "$file" in *.html) ;; *) continue ;; esac
    pages=$((pages + 1))
    page=$(tr '\n' ' ' <"$extracted")
    title=$(grep -oE '<title>[^<]*</title>' <<<"$page" | sed -E 's/<\/?title>//g' || true)
    [ -n "${title// /}" ] || fail "$file has no title"
    grep -q "value=\"$file\"" "$work/chm/$contents" || fail "$file is not in the contents ($contents)"
    # Links and pictures: local names only, without the part after #.
    for target in $(grep -oE '(href|src)="[^"#:]+' <<<"$page" | sed -E 's/^(href|src)="//' | sort -u); do
        [ -s "$work/chm/$target" ] || fail "$file refers to $target, which is not in the help"
    done
    while read -r img; do
        [ -n "$img" ] || continue
        src=$(sed -nE 's/.*src="([^"]*)".*/\1/p' <<<"$img")
        width=$(sed -nE 's/.*width="([0-9]+)".*/\1/p' <<<"$img")
        height=$(sed -nE 's/.*height="([0-9]+)".*/\1/p' <<<"$img")
        picture=$work/chm/$src
        [ -s "$picture" ] || continue
        if [ "$(od -A n -t x1 -N 8 "$picture" | tr -d ' \n')" != 89504e470d0a1a0a ]; then
            fail "$src (in $file) is not a PNG picture"
            continue
        fi
        size=$(od -A n -t u1 -j 16 -N 8 "$picture" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
        [ "$size" = "${width}x${height}" ] || fail "$src is $size pixels, but $file shows it as ${width}x${height}"
    done < <(grep -oE '<img [^>]*>' <<<"$page" || true)
done
[ "$pages" -gt 0 ] || fail "VolnarisHelp.hhp lists no pages"

# A page written but not listed would be missing from the help without a word from the compiler.
for page in "$sources"/*.html; do
    name=$(basename "$page")
    grep -qxF "$name" <<<"$listed" || fail "$name is in $sources but not listed in VolnarisHelp.hhp"
done

# The page a viewer opens first: entry 2 of #SYSTEM (after a 4-byte version, entries of a 16-bit
# code, a 16-bit length and that many bytes, the text ending in a zero byte).
opened=$(od -A n -v -t u1 "$work/chm/#SYSTEM" | awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END {
        for (p = 4; p + 4 <= n; p += 4 + len) {
            code = b[p] + 256 * b[p + 1]; len = b[p + 2] + 256 * b[p + 3]
            if (code != 2) continue
            for (i = p + 4; i < p + 4 + len && b[i] != 0; i++) printf "%c", b[i]
        }
    }')
[ "$opened" = "$start_page" ] || fail "the help opens at '${opened:-nothing}', expected $start_page"

# Every entry of the contents and the index opens a page of the help.
for file in $listed; do
    case "$file" in *.hhc | *.hhk) ;; *) continue ;; esac
    [ -s "$work/chm/$file" ] || continue
    for target in $(grep -oE 'name="Local" value="[^"]+"' "$work/chm/$file" | sed -E 's/.*value="//; s/"$//' | sort -u); do
        [ -s "$work/chm/$target" ] || fail "$file points at $target, which is not in the help"
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $pages pages, each with its title, links and pictures, the contents and the index in $chm"
