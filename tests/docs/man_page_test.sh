#!/usr/bin/env bash
# The man page renders without a single groff warning, and documents every option that the
# program's own --help lists.
set -euo pipefail
page="$1"
program="$2"

if ! command -v groff >/dev/null 2>&1; then
  echo "groff is missing: run scripts/ensure-deps.sh groff-base (make test does)" >&2
  exit 1
fi
warnings=$(groff -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "groff warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi

text=$(groff -man -Tascii -ww -P-bou "$page")
missing=0
for option in $("$program" --help | grep -oE -- '-h,|--[a-z]*' | tr -d , | sort -u); do
  if ! grep -q -- "$option" <<<"$text"; then
    echo "the man page does not mention $option" >&2
    missing=1
  fi
done
exit "$missing"
