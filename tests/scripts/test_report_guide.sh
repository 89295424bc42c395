#!/usr/bin/env bash
# "kvrdesk report guide [--telephone system|ordinary] --pdf FILE" writes the guide booklet as a
# PDF file without a window or a store (bookmarks for every section), the system telephone's
# unless told otherwise, and ends non-zero with a message naming the file when it cannot.
set -euo pipefail
bin=${1:?usage: test_report_guide.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"
# A program folder of its own, without any store: the guide needs none. The plugin that adds
# the booklet's bookmarks comes with the program.
cp "$bin/kvrdesk" "$bin/kvrdesk-pdf-navigation.so" "$work/"

text() { pdftotext -enc UTF-8 "$@" - | LC_ALL=C sed 's/\xe2\x80[\x8e\x8f\xaa-\xae]//g'; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
bookmarks() { qpdf --json=2 --json-key=outlines "$1" | grep -c '"title":'; }

"$work/kvrdesk" report guide --pdf "$work/default.pdf"
"$work/kvrdesk" report guide --telephone system --pdf "$work/system.pdf"
"$work/kvrdesk" report guide --pdf "$work/ordinary.pdf" --telephone ordinary
for f in default system ordinary; do
    [ "$(pages "$work/$f.pdf")" -gt 3 ] || { echo "FAIL: $f: only $(pages "$work/$f.pdf") pages"; exit 1; }
    [ "$(bookmarks "$work/$f.pdf")" -gt 20 ] || { echo "FAIL: $f: $(bookmarks "$work/$f.pdf") bookmarks"; exit 1; }
    grep -q "תוכן העניינים" <<<"$(text -f 2 -l 2 "$work/$f.pdf")" || { echo "FAIL: $f: no contents on page 2"; exit 1; }
done
# The default is the system telephone's guide, which has the reference tables.
grep -q "טלפון חכם מסדרת" <<<"$(text -f 1 -l 1 "$work/default.pdf")" || { echo "FAIL: default is not the system telephone"; exit 1; }
grep -q "שלוחה רגילה" <<<"$(text -f 1 -l 1 "$work/ordinary.pdf")" || { echo "FAIL: no ordinary title"; exit 1; }
[ "$(pages "$work/default.pdf")" = "$(pages "$work/system.pdf")" ] || { echo "FAIL: default and system differ"; exit 1; }
grep -q "טבלת האותיות" <<<"$(text "$work/system.pdf")" || { echo "FAIL: no letters table"; exit 1; }
if grep -q "טבלת האותיות" <<<"$(text "$work/ordinary.pdf")"; then echo "FAIL: letters table for the ordinary extension"; exit 1; fi

# A file that cannot be written: status 1, the file named, nothing left behind.
for target in "$work/no/such/folder/g.pdf" "$work/readonly/g.pdf"; do
    mkdir -p "$work/readonly" && chmod 555 "$work/readonly"
    set +e
    "$work/kvrdesk" report guide --pdf "$target" 2>"$work/err"
    status=$?
    set -e
    # root may write into a read-only folder: then the file is simply written
    if [ "$status" -eq 0 ] && [ -w "$work/readonly" ] && [ "$target" = "$work/readonly/g.pdf" ]; then continue; fi
    [ "$status" -eq 1 ] || { echo "FAIL: $target ended with $status"; exit 1; }
    grep -qF "לא ניתן לכתוב את $target" "$work/err" || { echo "FAIL: the file is not named: $(cat "$work/err")"; exit 1; }
    [ ! -e "$target" ] || { echo "FAIL: $target left behind"; exit 1; }
done

# Wrong arguments: the usage, status 2, no file.
for args in "report guide" "report guide --telephone fax --pdf $work/x.pdf" "report guide --pdf" \
            "report lines --telephone system --pdf $work/x.pdf" "report guide --pdf $work/x.pdf --pdf $work/y.pdf"; do
    set +e
    # shellcheck disable=SC2086
    "$work/kvrdesk" $args 2>"$work/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || { echo "FAIL: '$args' ended with $status, not 2"; exit 1; }
    grep -q "שימוש: kvrdesk report" "$work/err" || { echo "FAIL: '$args' printed no usage"; exit 1; }
done
[ ! -e "$work/x.pdf" ] || { echo "FAIL: a file was written for wrong arguments"; exit 1; }
help=$("$work/kvrdesk" --help)
grep -q "guide \[--telephone system|ordinary\] --pdf FILE" <<<"$help" || { echo "FAIL: --help: $help"; exit 1; }
grep -q "המדריך הוא של הטלפון החכם אלא אם" <<<"$help" || { echo "FAIL: --help names no default"; exit 1; }
echo "the report command writes the guide booklet and refuses what it cannot do"
