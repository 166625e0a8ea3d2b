#!/usr/bin/env bash
# Rewrites the README's rules table (between its rules-table markers) from `sixdice rules-table`.
# Usage: scripts/update-rules-table.sh [SIXDICE]   (default: the release tree's binary)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sixdice="${1:-$root/build/release/src/app/sixdice}"
table="$(mktemp)"
trap 'rm -f "$table" "$table.readme"' EXIT
"$sixdice" rules-table >"$table"
awk -v table="$table" '
    /^<!-- rules-table:end -->$/ { while ((getline line < table) > 0) print line; skipping = 0 }
    !skipping { print }
    /^<!-- rules-table:begin -->$/ { skipping = 1 }
' "$root/README.md" >"$table.readme"
cat "$table.readme" >"$root/README.md" # keeps the file's own mode
