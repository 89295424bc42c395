#!/usr/bin/env bash
# "kvrdesk import" and "kvrdesk export" on a private copy of the program with its own store:
# a dry run writes nothing, an import adds what its summary says, its own export imported
# again changes nothing, refused rows are listed with their lines and end the run with 1.
set -euo pipefail
bin=${1:?usage: test_exchange_commands.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cp "$bin/kvrdesk" "$work/"
"$bin/kvr-mkstore" "$work/price.mdb" >/dev/null
k="$work/kvrdesk"
fail() { echo "FAIL: $*"; exit 1; }

# The text is read whole first: grep -q ending early would break the writer's pipe.
help=$("$k" --help)
grep -q 'import extensions|lines|phonebook FILE \[--dry-run\]' <<<"$help" || fail "--help does not describe import"
grep -q 'export extensions|lines|phonebook FILE' <<<"$help" || fail "--help does not describe export"

printf 'number,name,department\r\n0101,דנה,מכירות\r\n2,"לוי, אבי",הנהלה\r\n3,,x\r\n2,שוב,y\r\n' >"$work/in.csv"
before=$(sha256sum "$work/price.mdb")
set +e
"$k" import extensions "$work/in.csv" --dry-run >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "a dry run with a refused row ended with $status"
grep -q 'in.csv (שורה 4): יש למלא שם' "$work/out" || fail "refused row not listed: $(cat "$work/out")"
grep -q 'נוספו 2, דולגו 1, נדחו 1' "$work/out" || fail "dry-run summary: $(cat "$work/out")"
[ "$(sha256sum "$work/price.mdb")" = "$before" ] || fail "the dry run changed the store"

set +e
"$k" import extensions "$work/in.csv" >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the import ended with $status"
grep -q 'נוספו 2, דולגו 1, נדחו 1' "$work/out" || fail "import summary: $(cat "$work/out")"

"$k" export extensions "$work/out.csv" >/dev/null || fail "export failed"
printf '\xEF\xBB\xBF' | cmp -n 3 - "$work/out.csv" || fail "no byte-order mark"
grep -q $'^0101,דנה,מכירות\r$' "$work/out.csv" || fail "export lost the zero: $(cat "$work/out.csv")"
grep -q $'"לוי, אבי"' "$work/out.csv" || fail "comma not quoted"
"$k" import extensions "$work/out.csv" >"$work/out" || fail "importing its own export refused rows"
grep -q 'נוספו 0, דולגו 2, נדחו 0' "$work/out" || fail "own export was not all duplicates: $(cat "$work/out")"
"$k" export lines "$work/lines.xlsx" >/dev/null || fail "xlsx export failed"
grep -q 'xl/worksheets/sheet1.xml' <<<"$(unzip -l "$work/lines.xlsx")" || fail "no workbook written"

printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:רות\r\nTEL:1\r\nEND:VCARD\r\n' >"$work/in.vcf"
"$k" import phonebook "$work/in.vcf" >"$work/out" || fail "vcard import failed"
"$k" export phonebook "$work/book.vcf" >/dev/null || fail "vcard export failed"
grep -q 'FN:רות' "$work/book.vcf" || fail "card not exported"

# A workbook's chosen sheet, and a contacts list: the sheet, the encoding and the mapping used
# are printed.
fixtures=$(cd "$(dirname "$0")/../core" && pwd)
"$k" import lines "$fixtures/workbooks/directory.xlsx" --sheet קווים --dry-run >"$work/out" ||
  fail "workbook import refused rows: $(cat "$work/out")"
grep -q 'גיליון: קווים' "$work/out" || fail "sheet not printed: $(cat "$work/out")"
grep -q 'נוספו 1, דולגו 0, נדחו 0' "$work/out" || fail "workbook summary: $(cat "$work/out")"
"$k" import phonebook "$fixtures/contacts/mail-desktop-1255.csv" --dry-run >"$work/out" ||
  fail "contacts import refused rows: $(cat "$work/out")"
grep -q 'קידוד: Windows-1255' "$work/out" || fail "encoding not printed: $(cat "$work/out")"
grep -q 'טלפון 1: הראשון שמולא מבין: Mobile Phone, Business Phone' "$work/out" ||
  fail "mapping not printed: $(cat "$work/out")"

# Bad use: wrong kind, a format the list cannot take, a file that is not there.
set +e
"$k" export people "$work/x.csv" 2>/dev/null; [ $? -eq 2 ] || fail "an unknown kind did not end with 2"
"$k" export extensions "$work/x.vcf" 2>"$work/err"; [ $? -eq 1 ] || fail "vcf for extensions accepted"
"$k" import lines "$work/missing.csv" 2>"$work/err"; [ $? -eq 1 ] || fail "a missing file did not end with 1"
set -e
grep -q 'missing.csv: לא ניתן לקרוא את הקובץ' "$work/err" || fail "no message naming the file: $(cat "$work/err")"
echo "import and export from the command line behave"
