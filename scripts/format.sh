#!/usr/bin/env bash
# Checks that the lines of C++ files changed since this branch left main follow
# .clang-format (the lines changed, not the whole file: a moved or renamed file
# keeps its untouched lines as they are). With --fix it formats those lines.
# On main itself, or without main in the history, it checks the uncommitted
# changes only.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
[ "${1:-}" = "--fix" ] && fix=true

if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git checkout: formatting not checked"
  exit 0
fi
base=""
for ref in main origin/main; do
  base=$(git merge-base HEAD "$ref" 2>/dev/null) && break
done
[ -n "$base" ] || base=HEAD

# "file first last" for every block of added or changed lines, renames followed.
changes=$(git diff -U0 -M --no-color --diff-filter=AMR "$base" -- '*.cpp' '*.h' | awk '
  /^\+\+\+ / { file = substr($0, 7); next }
  /^@@ / {
    split($3, added, ",")
    first = substr(added[1], 2); count = (2 in added) ? added[2] : 1
    if (count > 0) print file, first, first + count - 1
  }')

status=0
for file in $(printf '%s\n' "$changes" | awk 'NF { print $1 }' | sort -u); do
  lines=$(printf '%s\n' "$changes" | awk -v f="$file" '$1 == f { printf " --lines=%d:%d", $2, $3 }')
  if $fix; then
    # shellcheck disable=SC2086
    clang-format -i $lines "$file"
  else
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $lines "$file" || status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "changed lines do not follow .clang-format: scripts/format.sh --fix formats them" >&2
fi
exit $status
