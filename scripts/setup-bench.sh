#!/usr/bin/env bash
# Installs what the window measurements compare the game with: two other
# bubble shooters from Debian, Frozen Bubble and XBubble, measured in the same
# series under the same Xvfb; and xdotool, which plays them by keys.
set -euo pipefail
bash "$(dirname "${BASH_SOURCE[0]}")/install-missing.sh" setup-bench frozen-bubble xbubble xdotool
