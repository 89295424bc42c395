#!/usr/bin/env bash
# The options that print and end without a window: --help, --version, and an unknown word.
set -euo pipefail
bin=${1:?usage: test_command_line.sh BIN_DIR VERSION}
version=${2:?usage: test_command_line.sh BIN_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work"

out=$("$bin/kvrdesk" --help)
grep -q '^שימוש: kvrdesk' <<<"$out" || { echo "FAIL: --help printed: $out"; exit 1; }
grep -q -- '--version' <<<"$out" || { echo "FAIL: --help does not list --version"; exit 1; }
grep -q -- '--store FILE' <<<"$out" || { echo "FAIL: --help does not list --store"; exit 1; }
grep -q -- '-h, --help' <<<"$out" || { echo "FAIL: --help does not list -h"; exit 1; }
# Every command, each with its arguments, on a line of its own; -h prints the same text.
for command in 'export extensions|lines|phonebook FILE' 'import extensions|lines|phonebook FILE [--dry-run] [--sheet SHEET]' \
    'report extensions|lines|phonebook --pdf FILE, או guide [--telephone system|ordinary] --pdf FILE' \
    'backup' 'restore [BACKUP]' 'copy-store FROM TO [--replace] [--allow-changes]' 'use-store URI|file' 'server-roles'; do
  grep -Fxq "  $command" <<<"$out" || { echo "FAIL: --help does not list: $command"; exit 1; }
done
[ "$("$bin/kvrdesk" -h)" = "$out" ] || { echo "FAIL: -h does not print the --help text"; exit 1; }

# --store without its file is refused before anything is opened.
set +e
"$bin/kvrdesk" --store >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "FAIL: --store without a file ended with $status, not 2"; exit 1; }
grep -q -- 'אחרי --store יש לתת שם קובץ' "$work/err" || { echo "FAIL: no message for --store without a file"; exit 1; }
# --store with --version still only prints the version.
out=$("$bin/kvrdesk" --store "$work/none.mdb" --version)
[ "$out" = "kvrdesk $version" ] || { echo "FAIL: --store FILE --version printed '$out'"; exit 1; }

out=$("$bin/kvrdesk" --version)
[ "$out" = "kvrdesk $version" ] || { echo "FAIL: --version printed '$out', not 'kvrdesk $version'"; exit 1; }

set +e
"$bin/kvrdesk" no-such-command >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "FAIL: an unknown command ended with $status, not 2"; exit 1; }
grep -q 'אפשרות או פקודה לא מוכרת: no-such-command' "$work/err" || { echo "FAIL: no message for it"; exit 1; }
# No store was created or opened anywhere near.
[ ! -e "$work/price.mdb" ] || { echo "FAIL: a store was created"; exit 1; }
echo "--help, --version and an unknown command behave"
