#!/bin/sh
# fuzz/seeds.sh BUILD: the seed corpora BUILD/seeds/NAME of the fuzz targets,
# made once from a sample PC that BUILD/bin/sampledata writes (with its fuzz
# seeds) into BUILD/seedpc, and from the panel files of the tree.
build=$1
src=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$build/seeds" ] && exit 0
pc="$build/seedpc"
rm -rf "$pc" "$build/seeds.tmp"
mkdir -p "$pc"
"$build/bin/sampledata" --fuzz-seeds "$pc" >/dev/null || { echo "fuzz: sampledata failed" >&2; exit 1; }
s="$build/seeds.tmp"
put() {   # put TARGET FILE...
    t=$1
    shift
    mkdir -p "$s/$t"
    for f in "$@"; do
        [ -f "$f" ] && cp "$f" "$s/$t/$(echo "$f" | sed "s|^$pc/||; s|/|_|g")"
    done
}
c="$pc/c"
put book $(find "$c/tvbkdata" "$pc/variants" -type f ! -name '*.mkt' | head -40)
put buyfile "$c"/kvrspot/*
put textfiles "$c/kvrmenu/client.ctl" "$c/kvrmenu/yex.app" $(find "$pc" -name '*.mkt' -o -name 'yex*.app' | head -20)
put backupset $(find "$pc/diskettes" -type f | head -40)
put sigtrace $(find "$pc/variants/installed/kvrsgt" -type f)
for f in $(find "$pc/diskettes" -iname '*.sgt' -type f | head -10); do
    mkdir -p "$s/sigtrace"
    tail -c +129 "$f" >"$s/sigtrace/download_$(basename "$(dirname "$f")")_$(basename "$f")"   # after its 128-byte header
done
put panel $(find "$src" -name '*.pnl' -not -path '*/build/*' | head -60)
# dbcdata: a first byte that chooses the layout, then the file
for f in $(find "$pc/variants/installed/kvrsgt" -type f) "$c"/kvrpost/*.pbs "$c"/kvrpost/*.pbe "$c"/kvrpost/*.pbm; do
    mkdir -p "$s/dbcdata"
    for k in 0 1 2 3 4 5 6; do
        { printf "\\$(printf %03o $k)"; cat "$f"; } >"$s/dbcdata/${k}_$(basename "$f")"
    done
done
put dbcindex "$c/kvrpost/fuzzkeys.ndx"
put dbcmemo "$c/kvrpost/fuzzmemo.dbt"
put pbh "$c"/kvrpost/*.pbh
put link "$c/kvrpost/fuzzlink.\$\$\$"
put mail "$c/kvrpost/fuzzmail.blk"
mv "$s" "$build/seeds"
