#!/usr/bin/env bash
# "kvrdesk report KIND --pdf FILE" writes the list as a PDF file without a window, and ends
# non-zero with a message naming the file when it cannot.
set -euo pipefail
bin=${1:?usage: test_report_command.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"
# A program folder of its own, with a fresh empty store beside the program.
cp "$bin/kvrdesk" "$work/"
"$bin/kvr-mkstore" "$work/price.mdb" >/dev/null

text() { pdftotext -enc UTF-8 "$1" - | LC_ALL=C sed 's/\xe2\x80[\xaa-\xae]//g'; }

for case in "extensions:שלוחה מס:רשימת שלוחות/קווים נכון לתאריך" "lines:קו מס:רשימת שלוחות/קווים נכון לתאריך" \
            "phonebook:דואר אלקטרוני:ספר הטלפונים נכון לתאריך"; do
    IFS=: read -r kind heading title <<<"$case"
    "$work/kvrdesk" report "$kind" --pdf "$work/$kind.pdf"
    pages=$(pdfinfo "$work/$kind.pdf" | sed -n 's/^Pages: *//p')
    [ "$pages" = 1 ] || { echo "FAIL: $kind: $pages pages, not 1"; exit 1; }
    t=$(text "$work/$kind.pdf")
    grep -qF "$heading" <<<"$t" || { echo "FAIL: $kind: no heading '$heading' in: $t"; exit 1; }
    grep -qF "$title" <<<"$t" || { echo "FAIL: $kind: no title '$title' in: $t"; exit 1; }
    grep -q "PAGE NUMBER : 1" <<<"$t" || { echo "FAIL: $kind: no page number"; exit 1; }
done
grep -q "^Title: *ספר הטלפונים$" <<<"$(pdfinfo "$work/phonebook.pdf")" || { echo "FAIL: phone book PDF title"; exit 1; }

# A file that cannot be written: non-zero, the file named, nothing left behind.
set +e
"$work/kvrdesk" report lines --pdf "$work/no/such/folder/x.pdf" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "FAIL: unwritable file ended with $status"; exit 1; }
grep -qF "$work/no/such/folder/x.pdf" "$work/err" || { echo "FAIL: the file is not named: $(cat "$work/err")"; exit 1; }

# Wrong arguments: the usage, status 2, no file.
for args in "report" "report guests --pdf $work/g.pdf" "report lines $work/g.pdf" "report lines --pdf"; do
    set +e
    # shellcheck disable=SC2086
    "$work/kvrdesk" $args 2>"$work/err"
    status=$?
    set -e
    [ "$status" -eq 2 ] || { echo "FAIL: '$args' ended with $status, not 2"; exit 1; }
    grep -q "שימוש: kvrdesk report" "$work/err" || { echo "FAIL: '$args' printed no usage"; exit 1; }
done
[ ! -e "$work/g.pdf" ] || { echo "FAIL: a file was written for wrong arguments"; exit 1; }
grep -q "report extensions|lines|phonebook --pdf FILE" <<<"$("$work/kvrdesk" --help)" || { echo "FAIL: --help"; exit 1; }
echo "the report command writes its PDF files and refuses what it cannot do"
