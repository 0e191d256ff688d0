#!/usr/bin/env bash
# Checks the exported face of the libraries: no library exports a symbol of an internal
# namespace, and each exports the interface it is there for.
# Usage: check_exports.sh <library>=<a symbol it must export> ...
set -euo pipefail
internal='xbase_internal|cxm::|lxu::detail|lxd_table|lxd::(user|prefs|tmpl|fld|tag|layout|secret)::|\(anonymous namespace\)'
status=0
for pair in "$@"; do
  lib=${pair%%=*}
  wanted=${pair#*=}
  symbols=$(nm -DC --defined-only "$lib")
  leaked=$(grep -E "$internal" <<<"$symbols" || true)
  if [ -n "$leaked" ]; then
    echo "$(basename "$lib") exports $(wc -l <<<"$leaked") internal symbols:"
    head -n 20 <<<"$leaked"
    status=1
  fi
  if ! grep -qF " $wanted" <<<"$symbols"; then
    echo "$(basename "$lib") does not export $wanted"
    status=1
  fi
  echo "$(basename "$lib"): $(wc -l <<<"$symbols") exported symbols"
done
exit $status
