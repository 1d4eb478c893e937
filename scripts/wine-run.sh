#!/usr/bin/env bash
# Runs a Windows program under Wine in the Wine session under WINE_DIR,
# preparing the session first if needed; the Windows build's tests run
# through it.
# Usage: wine-run.sh WINE_DIR PROGRAM [ARGUMENT...]
set -euo pipefail
dir=$1
shift
bash "$(dirname "$0")/prepare-wine.sh" "$dir"
# shellcheck source=/dev/null
source "$dir/env"
exec wine "$@"
