#!/usr/bin/env bash
# Sets up the machine if needed, builds the tool and starts it with the
# given arguments (for example -C -B for an unattended benchmark run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
exec "$root/build/app/TarveskBV" "$@"
