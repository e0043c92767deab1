#!/usr/bin/env bash
# Serves the browser build (build/web/, made by `make web`) on a local port and prints the
# addresses to open: this machine's, and the machine's address on the local network for a phone
# on the same network. PORT=8080 by default. Uses Debian's python3 (its http.server module).
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web
port="${PORT:-8080}"
if [ ! -f "$site/index.html" ] || [ ! -f "$site/tarneeb.wasm" ]; then
  echo "error: $site has no build of the game; run 'make web' first" >&2
  exit 1
fi
echo "Serving $site; open in a browser:"
echo "  http://127.0.0.1:$port/"
for address in $(hostname -I 2>/dev/null); do
  case "$address" in
    *:*) ;;  # IPv6: skipped, a phone's browser is pointed at the IPv4 address
    127.*) ;;
    *) echo "  http://$address:$port/   (from a phone on the same network)" ;;
  esac
done
echo "Stop with Ctrl-C."
exec /usr/bin/python3 -m http.server "$port" --bind 0.0.0.0 --directory "$site"
