#!/usr/bin/env bash
# Runs a command on a private virtual X display (Xvfb), the way every window test starts.
#
#   scripts/with-x-display.sh <command> [args...]
#
# Xvfb picks a free display number itself (-displayfd), so parallel test runs never collide. The
# server runs with -noreset: without a window manager the server would otherwise reset whenever
# its last client disconnects and forget the atoms created below.
#
# Why the atoms: JUCE looks some window-manager atoms up without creating them and then uses them
# to set properties on its first top-level window. A desktop session always has them; a bare Xvfb
# does not, and the first window would end the process with a BadAtom error. They are interned
# here, before the command starts, by setting a throw-away property on the root window.
#
# DISPLAY is exported for the command; the display's size can be set with QUINDLE_X_SCREEN
# (default 1600x1200x24). The command's exit status is passed on.
set -u

screen="${QUINDLE_X_SCREEN:-1600x1200x24}"

fdfile=$(mktemp "${TMPDIR:-/tmp}/quindle-xvfb.XXXXXXXX") || exit 125
Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb_pid=$!

cleanup()
{
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -f "$fdfile"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb writes the display number once it accepts connections.
for _ in $(seq 1 200); do
    if [ -s "$fdfile" ]; then
        break
    fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with-x-display: Xvfb did not start" >&2
        exit 125
    fi
    sleep 0.05
done
if [ ! -s "$fdfile" ]; then
    echo "with-x-display: Xvfb gave no display number" >&2
    exit 125
fi
DISPLAY=":$(head -n 1 "$fdfile" | tr -d '[:space:]')"
export DISPLAY

for atom in WM_PROTOCOLS WM_DELETE_WINDOW WM_TAKE_FOCUS _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f QUINDLE_ATOM 32a -set QUINDLE_ATOM "$atom" || exit 125
done
xprop -root -remove QUINDLE_ATOM

"$@"
