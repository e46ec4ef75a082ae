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
# the television buying program: a book with its names file (the book's
# length first, two bytes), the two market lists (the KVR list's length first)
len2() { n=$(wc -c <"$1"); printf "\\$(printf %03o $((n % 256)))\\$(printf %03o $((n / 256 % 256)))"; }
for b in $(find "$c/tvbkdata" -name '*.zrx' -type f | head -6); do
    mkdir -p "$s/tvbook"
    n="${b%.*}.dnm"
    { len2 "$b"; cat "$b"; [ -f "$n" ] && cat "$n"; } >"$s/tvbook/$(basename "$b")"
done
k=$(find "$pc" -iname 'zrxname.mkt' -type f | head -1)
a=$(find "$pc" -iname 'adiname.mkt' -type f | head -1)
if [ -n "$k" ]; then
    mkdir -p "$s/tvmarkets"
    { len2 "$k"; cat "$k"; [ -n "$a" ] && cat "$a"; } >"$s/tvmarkets/lists"
fi
# the radio survey files: a byte that chooses the reader, a byte of the
# survey's station count (from its control file, or the .scn's records)
w="$pc/variants/surveys/wdtdata"
two() { printf "\\$(printf %03o $1)\\$(printf %03o $2)"; }
arbcount() { [ -f "$1" ] && head -1 "$1" | tr -c '0-9' ' ' | awk '{print $1 - 1}' || echo 0; }
seed() {   # seed TARGET SELECTOR STATIONS FILE
    mkdir -p "$s/$1"
    { two "$2" "$3"; cat "$4"; } >"$s/$1/${2}_$(basename "$4")"
}
for f in "$w"/*.arb; do
    [ -f "$f" ] || continue
    seed radiosurvey 0 80 "$f"
    seed radiosurvey 1 "$(arbcount "$f")" "${f%.arb}.rtg"
done
for f in "$w"/*.ctr "$w"/*.scn "$w"/*.ccn "$w"/*.cty "$w"/*.wld "$w"/*.edf "$w"/*.qcn "$w"/*.qdf "$w"/*.ddf; do
    [ -f "$f" ] || continue
    base=${f%.*}
    scn=0
    [ -f "$base.scn" ] && scn=$(($(wc -c <"$base.scn") / 100))
    case "$f" in
    *.ctr) seed radiocounty 0 0 "$f" ;;
    *.scn) seed radiocounty 1 0 "$f" ;;
    *.ccn) seed radiocounty 2 0 "$f" ;;
    *.cty) seed radiocounty 3 "$(arbcount "$base.arb")" "$f" ;;
    *.wld) seed radioqual 0 0 "$f" ;;
    *.edf) seed radioqual 1 0 "$f" ;;
    *.qcn) seed radioqual 2 0 "$f" ;;
    *.qdf) seed radioqual 3 0 "$f" ;;
    *.ddf) seed radioqual 4 "$scn" "$f" ;;
    esac
done
put combo "$w"/*combo.wdt
put radiomkt "$w"/zrxnames.mkt "$pc"/variants/header/wdtdata/zrxnames.mkt
put defhead "$pc"/variants/header/wdtdata/defheadc.fil
mv "$s" "$build/seeds"
