#!/usr/bin/env bash
# Sets up the machine if needed, builds the tool and starts it with the
# given arguments (for example -C -B for an unattended benchmark run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "$root/scripts/build.sh" >"$log" 2>&1; then
    cat "$log" >&2
    echo "run.sh: the build failed" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT
exec "$root/build/app/TarveskBV" "$@"
