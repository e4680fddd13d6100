#!/usr/bin/env bash
# Typing into the plug-in window inside Ardour 7 (Debian's "ardour"), for both plug-ins.
#
#   scripts/ardour-typing-check.sh <Quindle.vst3 bundle> <Quindle.so (VST2)>
#
# Builds nothing: it takes the built plug-ins. Everything it writes lies in a fresh folder inside
# $TMPDIR (removed afterwards, kept when QUINDLE_KEEP_ARDOUR_SANDBOX is set): HOME, the XDG folders,
# TMPDIR, Ardour's configuration and plug-in cache, the sessions and the plug-in's presets.
#
# For each plug-in it makes an Ardour session with one MIDI track holding the plug-in, runs
# Ardour's own window on a private virtual display (Xvfb) under a window manager (openbox), opens
# the plug-in's window from the mixer strip and, with real pointer and key input (xdotool):
#   1. clicks "Notes off" and the Size box's "+" (earlier clicks on buttons),
#   2. clicks the Tempo X value and types "2.5" and Return,
#   3. clicks "Save As", types a preset name and Return,
#   4. moves the pointer out of the plug-in's part of the window onto Ardour's and presses
#      Ctrl+S, Ardour's shortcut for saving the session.
# It then reads back the preset file and the plug-in's state from the session Ardour saved: the
# Size is 5, the Tempo X 2.5 and the preset carries the typed name. Before every click the X focus
# goes to Ardour's window, as the window manager moves it on a click; after a click the check
# waits until the plug-in has taken the X focus, so the keys that follow come after everything the
# click caused. Every wait is for a condition, with a generous ceiling.
#
# Exit status: 0 when every step worked with both plug-ins, 1 when one failed, 2 when the check
# could not run (missing program or plug-in). Debian packages: ardour openbox xvfb x11-utils xdotool.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

usage()
{
    echo "usage: $0 <Quindle.vst3> <Quindle.so>" >&2
    exit 2
}

#==================================================================================================
# Outside the display: checks, the sandbox, then the same script again on a private display.

if [ "${1:-}" != "--on-display" ]; then
    [ $# -eq 2 ] || usage
    vst3=$(realpath -e "$1" 2>/dev/null) || { echo "no VST3 plug-in at $1" >&2; exit 2; }
    vst2=$(realpath -e "$2" 2>/dev/null) || { echo "no VST2 plug-in at $2" >&2; exit 2; }
    [ -d "$vst3" ] || { echo "$vst3 is not a VST3 bundle" >&2; exit 2; }
    [ -f "$vst2" ] || { echo "$vst2 is not a VST2 plug-in file" >&2; exit 2; }

    missing=()
    for program in /usr/bin/ardour /usr/lib/ardour7/luasession /usr/lib/ardour7/ardour-vst3-scanner \
                   /usr/lib/ardour7/ardour-vst-scanner openbox Xvfb xdotool xprop xwininfo; do
        command -v "$program" >/dev/null 2>&1 || missing+=("$program")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "missing programs: ${missing[*]} (Debian packages: ardour openbox xvfb x11-utils xdotool)" >&2
        exit 2
    fi

    sandbox=$(mktemp -d "${TMPDIR:-/tmp}/quindle-ardour.XXXXXXXX") || exit 2
    cleanup()
    {
        if [ -z "${QUINDLE_KEEP_ARDOUR_SANDBOX:-}" ]; then
            rm -rf "$sandbox"
        else
            echo "sandbox kept at $sandbox" >&2
        fi
    }
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
    export XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime" TMPDIR="$sandbox/tmp"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" || exit 2
    chmod 700 "$XDG_RUNTIME_DIR"

    QUINDLE_X_SCREEN=1920x1200x24 "$here/with-x-display.sh" "$0" --on-display "$sandbox" "$vst3" "$vst2"
    exit $?
fi

#==================================================================================================
# On the display.

sandbox=$2
vst3=$3
vst2=$4

export VST3_PATH="$sandbox/plugins/vst3" LXVST_PATH="$sandbox/plugins/lxvst"
unset VST_PATH VST_PLUGINS LXVST_PLUGINS
export ARDOUR_DATA_PATH=/usr/share/ardour7 ARDOUR_CONFIG_PATH=/etc/ardour7 ARDOUR_DLL_PATH=/usr/lib/ardour7
export VAMP_PATH=/usr/lib/ardour7/vamp GTK_PATH=/etc/ardour7:/usr/lib/ardour7 LD_LIBRARY_PATH=/usr/lib/ardour7

logs="$sandbox/logs"
presets="$XDG_CONFIG_HOME/Brightfen/Quindle/Presets"
mkdir -p "$logs" "$VST3_PATH" "$LXVST_PATH" "$XDG_CONFIG_HOME/ardour7" "$sandbox/sessions"

failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

started=()
stop_started()
{
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null
    done
    started=()
}
trap stop_started EXIT

# Runs the command (quietly) until it succeeds or the ceiling in seconds has passed; true when it
# succeeded.
wait_for()
{
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

#--------------------------------------------------------------------------------------------------
# Plug-ins, Ardour's configuration and one session per plug-in.

cp -a "$vst3" "$VST3_PATH/Quindle.vst3" && cp -a "$vst2" "$LXVST_PATH/Quindle.so" || exit 2
# Ardour's scan cache must be newer than the plug-in files, or it scans again in the window.
find "$sandbox/plugins" -exec touch -h -m -d "@$((EPOCHSECONDS - 10))" {} +
/usr/lib/ardour7/ardour-vst3-scanner -f "$VST3_PATH/Quindle.vst3" >"$logs/scan-vst3.log" 2>&1
/usr/lib/ardour7/ardour-vst-scanner -f "$LXVST_PATH/Quindle.so" >"$logs/scan-vst2.log" 2>&1

# No first-run wizard; the dummy audio system, started at once.
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat >"$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

# luasession -X make-session.lua SESSION_FOLDER NAME PLUGIN_TYPE PLUGIN_FOLDER: a new session with
# one MIDI track whose instrument is the plug-in found in the folder.
cat >"$sandbox/make-session.lua" <<'EOF'
local folder, name, typeName, pluginFolder = arg[1], arg[2], arg[3], arg[4]
assert (not AudioEngine:set_backend ("None (Dummy)", "", ""):isnil ())
local s = create_session (folder, name, 48000)
assert (s, "create_session failed")
local info
for p in ARDOUR.LuaAPI.list_plugins ():iter () do
	if p.type == ARDOUR.PluginType[typeName] and p.path:sub (1, #pluginFolder) == pluginFolder then info = p end
end
assert (info, "plug-in not found")
local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
	ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), true, info, nil, nil, 1, "Quindle",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
assert (tracks:size () == 1, "no track")
Session:save_state ("", false, false, false, false, false)
close_session ()
EOF

make_session()
{
    local name=$1 type=$2 folder=$3
    /usr/lib/ardour7/luasession -X "$sandbox/make-session.lua" "$sandbox/sessions/$name" "$name" "$type" \
        "$folder/" >"$logs/session-$name.log" 2>&1 || return 1
    # Ardour opens the session at this size in its mixer, without the strips list, so the track's
    # strip is at the left edge.
    cat >"$sandbox/sessions/$name/instant.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<instant>
  <LastUsedSnapshot name="$name"/>
  <Main x="0" y="0" w="1400" h="900" current-tab="mixer"/>
  <Mixer show-mixer-list="0" show-vca-pane="0" monitor-section-visible="0" foldback-strip-visible="0"/>
</instant>
EOF
}

#--------------------------------------------------------------------------------------------------
# The window manager.

openbox --sm-disable >"$logs/openbox.log" 2>&1 &
started+=($!)
if ! wait_for 30 xprop -root -notype _NET_SUPPORTING_WM_CHECK; then
    echo "openbox did not start" >&2
    exit 2
fi

#--------------------------------------------------------------------------------------------------
# X helpers. Windows are handled as decimal numbers.

focus_window() { xdotool getwindowfocus -f 2>/dev/null; }
is_focus() { [ "$(focus_window)" = "$1" ]; }
is_not_focus() { [ "$(focus_window)" != "$1" ]; }

# The client windows the window manager lists, one per line, in decimal.
client_windows()
{
    xprop -root -notype _NET_CLIENT_LIST | sed 's/^[^#]*#//' | tr ',' '\n' | while read -r w; do
        [ -n "$w" ] && printf '%d\n' "$w"
    done
}

# The first client window whose name contains the text.
find_client()
{
    local w
    for w in $(client_windows); do
        if xprop -id "$w" -notype WM_NAME 2>/dev/null | grep -qF "$1"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# The plug-in's own window inside the host's window: the 500 x 600 window that another X client
# (the plug-in's) made inside it.
find_plugin_view()
{
    local host=$1 base id size
    base=$((host & ~0x1fffff))
    xwininfo -tree -id "$host" 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*  \([0-9]*x[0-9]*\)+-\?[0-9]*+-\?[0-9]* .*/\1 \2/p' \
        | while read -r id size; do
            if [ $((id & ~0x1fffff)) -ne "$base" ] && [ "$size" = 500x600 ]; then
                printf '%d\n' "$id"
                return 0
            fi
        done | head -n 1 | grep .
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# A click as quick as a touchpad tap: the press and the release reach the X server together.
tap()
{
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1 mouseup 1
}

# The X focus goes to the host's top-level window before each click, as the window manager moves it
# there on a click (the X server moves it before the click exists, so the plug-in meets the two in
# that order). The click counts as handled once the plug-in's window holds the X focus.
click_in_plugin()
{
    local what=$1 x=$2 y=$3
    xdotool windowfocus "$host_window"
    tap "$view" "$x" "$y"
    if ! wait_for 10 is_focus "$view"; then
        fail "$format: the click on $what did not give the plug-in the keyboard focus"
        return 1
    fi
}

# The state the plug-in gave Ardour in the saved session (the text of its state element).
saved_plugin_state()
{
    sed -n '/<chunk[ >]/,/<\/chunk>/p' "$1" | sed 's/<chunk[^>]*>//; s/<\/chunk>//' | tr -d ' \n\r' | base64 -d 2>/dev/null \
        | tr -d '\000' | grep -a -o '<Quindle [^>]*>'
}

file_stamp() { stat -c '%i %.9Y %s' "$1" 2>/dev/null; }
stamp_differs() { [ "$(file_stamp "$1")" != "$2" ]; }

#--------------------------------------------------------------------------------------------------
# One plug-in in Ardour.

check_format()
{
    format=$1
    local type=$2 folder=$3 name=$4
    local session="$sandbox/sessions/$name/$name.ardour"
    local preset="Typed $format"

    echo "== $format"
    if ! make_session "$name" "$type" "$folder"; then
        fail "$format: Ardour could not make a session with the plug-in (see $logs/session-$name.log)"
        return
    fi

    /usr/bin/ardour -n -a "$session" >"$logs/ardour-$name.log" 2>&1 &
    local ardour=$!
    started+=("$ardour")

    local main=""
    if ! wait_for 90 find_client "$name - Ardour"; then
        fail "$format: Ardour's window did not open (see $logs/ardour-$name.log)"
        return
    fi
    main=$(find_client "$name - Ardour")

    # The mixer strip's plug-in entry (below the track's name and input buttons), double-clicked,
    # opens the plug-in's window.
    local origin
    origin=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
    read -r mainX mainY <<<"$origin"
    # Ardour answers clicks only once the session is loaded, which its window does not show: the
    # double-click is repeated until the plug-in's window is there.
    for _ in 1 2 3 4 5 6; do
        xdotool mousemove "$((mainX + STRIP_X))" "$((mainY + STRIP_Y))" click --repeat 2 --delay 100 1
        wait_for 15 find_client "Quindle (" && break
    done
    host_window=$(find_client "Quindle (") || {
        fail "$format: the plug-in's window did not open from the mixer strip"
        return
    }
    view=""
    if ! wait_for 30 find_plugin_view "$host_window"; then
        fail "$format: no 500 x 600 plug-in window inside Ardour's plug-in window"
        return
    fi
    view=$(find_plugin_view "$host_window")
    wait_for 30 is_viewable "$view" || fail "$format: the plug-in's window is not shown"

    # 1. Earlier clicks: "Notes off", then the Size box's "+" (Size 4 -> 5).
    click_in_plugin '"Notes off"' 395 11
    click_in_plugin 'the Size box'"'"'s "+"' 175 379

    # 2. A typed value in the Tempo X box.
    if click_in_plugin "the Tempo X value" 350 351; then
        xdotool type --delay 40 "2.5"
        xdotool key Return
    fi

    # 3. A typed preset name in Save As.
    if click_in_plugin '"Save As"' 157 33; then
        xdotool type --delay 40 "$preset"
        xdotool key Return
        wait_for 10 test -f "$presets/$preset.qdl" \
            || fail "$format: no preset \"$preset\" saved from the name typed into Save As"
    fi

    # 4. The pointer leaves the plug-in for Ardour's part of the window: the keys go to Ardour.
    local before
    before=$(file_stamp "$session")
    xdotool mousemove --window "$view" 250 -17
    if ! wait_for 10 is_not_focus "$view"; then
        fail "$format: the plug-in kept the keyboard focus after the pointer left its window"
    fi
    xdotool key ctrl+s
    if ! wait_for 30 stamp_differs "$session" "$before"; then
        fail "$format: Ctrl+S with the pointer on Ardour's window did not save the session"
        # A click into Ardour's main window (its empty mixer area) gives Ardour the keys in any
        # case, so that the plug-in's state can still be read.
        xdotool mousemove "$((mainX + 700))" "$((mainY + 400))" click 1
        wait_for 10 is_focus "$main"
        xdotool key ctrl+s
        wait_for 30 stamp_differs "$session" "$before"
    fi

    local state
    state=$(saved_plugin_state "$session")
    if [ -z "$state" ]; then
        fail "$format: no plug-in state in the saved session"
    else
        grep -q ' sliceSize="5"' <<<"$state" || fail "$format: the Size box's \"+\" did not step Size to 5"
        grep -q ' sliceTempo="2.5"' <<<"$state" || fail "$format: Tempo X is not the typed 2.5"
        grep -qF " presetName=\"$preset\"" <<<"$state" || fail "$format: the preset name is not the typed \"$preset\""
    fi

    kill "$ardour" 2>/dev/null
    wait_for 20 sh -c "! kill -0 $ardour" || kill -9 "$ardour" 2>/dev/null
    wait "$ardour" 2>/dev/null
}

# Where the track's plug-in entry lies in Ardour's mixer, from the main window's top-left corner.
STRIP_X=57
STRIP_Y=187

check_format VST3 VST3 "$VST3_PATH" q3
check_format VST2 LXVST "$LXVST_PATH" q2

stop_started
if [ "$failures" -ne 0 ]; then
    echo "ardour-typing-check: $failures failure(s) (QUINDLE_KEEP_ARDOUR_SANDBOX=1 keeps the logs)"
    exit 1
fi
echo "ardour-typing-check: typing works in both plug-ins' windows in Ardour"
