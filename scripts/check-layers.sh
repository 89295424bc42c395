#!/usr/bin/env bash
# Fails when an #include crosses a boundary between the layers:
#   store      includes only the store (and Qt Core);
#   core       includes the store and itself (and Qt Core/Gui), never widgets;
#   widgets    includes the store, the core and itself;
#   guide      never includes the directory, the phone book or the shell (it prints through printing);
#   directory  never includes the guide, the phone book or the shell;
#   printing   never includes the phone book, the directory, the guide or the shell;
#   phonebook  never includes the guide, the directory or the shell;
#   shell      includes every layer; nothing includes the shell;
# inside the core the same holds for core/guide, core/directory, core/phonebook, core/printing, and
# core/exchange (lists in and out) builds on core/directory and core/phonebook only;
# and above the store only its interface is seen: the backends are reached through the factory.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_headers=$(qtpaths6 --query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)
failures=0

fail() {
  echo "layer check: $*" >&2
  failures=$((failures + 1))
}

# project_includes FOLDER: "file:line:included/path" for every quoted include of a project file.
project_includes() {
  grep -rnoE --include='*.cpp' --include='*.h' '^#include "[^"]+"' "$1" 2>/dev/null |
    sed -E 's/#include "([^"]+)"/\1/'
}

# includes_matching FOLDER PATTERN WANTED: fails every project include of the folder whose match
# of the extended regex is not WANTED (0 match, 1 no match).
includes_matching() {
  local folder=$1 pattern=$2 wanted=$3 hit target matched
  [ -d "$folder" ] || return 0
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=${hit##*:}
    [[ $target =~ $pattern ]] && matched=0 || matched=1
    [ "$matched" -eq "$wanted" ] || fail "${hit%:*} includes $target"
  done < <(project_includes "$folder")
  return 0
}
# allow FOLDER PATTERN: the folder's project includes must all match the extended regex.
allow() { includes_matching "$1" "$2" 0; }
# deny FOLDER PATTERN: no project include of the folder may match the extended regex.
deny() { includes_matching "$1" "$2" 1; }

# qt_modules FOLDER MODULES...: every <QClass> or <QtModule/...> include comes from one of the modules.
qt_modules() {
  local folder=$1 hit header ok m
  shift
  [ -d "$folder" ] || return 0
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    header=$(sed -E 's/.*#include <([^>]+)>.*/\1/' <<<"$hit")
    ok=0
    for m in "$@"; do
      if [[ $header == Qt*/* ]]; then
        [[ $header == "$m"/* ]] && ok=1
      elif [ -e "$qt_headers/$m/$header" ]; then
        ok=1
      fi
    done
    [ $ok -eq 1 ] || fail "${hit%%:#*} includes <$header>, which is not in $*"
  done < <(grep -rnE --include='*.cpp' --include='*.h' '^#include <Q' "$folder" 2>/dev/null)
}

allow store '^store/'
allow core/common '^(store|core/common)/'
allow core/guide '^(store|core/common|core/guide)/'
allow core/directory '^(store|core/common|core/directory)/'
allow core/phonebook '^(store|core/common|core/phonebook)/'
allow core/printing '^(store|core/common|core/printing)/'
allow widgets '^(store|core|widgets)/'
allow guide '^(store|core|widgets|guide|printing)/'
allow directory '^(store|core|widgets|directory|printing)/'
allow printing '^(store|core|widgets|printing)/'
allow phonebook '^(store|core|widgets|phonebook|printing)/'
allow core/exchange '^(store|core/common|core/directory|core/phonebook|core/exchange)/'
allow shell '^(store|core|widgets|guide|directory|phonebook|printing|shell)/|^Version\.h$'
allow tools '^(store|shell/AppInfo\.h)'

backends='^store/(PgStore|PgConnection|PgSchema|SqlCipherStore|SqlStore|SqlStatement|SqliteError|SqlNames|TableRowsBuilder|LibPq|LibSqlCipher)\.h$'
for folder in core widgets guide directory phonebook printing shell tools; do
  deny "$folder" "$backends"
done

qt_modules store QtCore
qt_modules core QtCore QtGui

if [ $failures -gt 0 ]; then
  echo "layer check: $failures include(s) cross a layer boundary" >&2
  exit 1
fi
echo "layer check: every include stays within its layer"
