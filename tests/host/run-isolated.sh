#!/bin/sh
# Runs a command with HOME, the XDG folders and TMPDIR pointing into a fresh temporary folder,
# so that plug-ins loaded by the command never touch the real user's files. Only HOME and TMPDIR
# exist at the start, as on a fresh account; the plug-ins create their own folders. The folder
# is removed afterwards (kept when QUINDLE_KEEP_HOST_SANDBOX is set); the command's exit status
# is passed on.
set -u

sandbox=$(mktemp -d "${TMPDIR:-/tmp}/quindle-host.XXXXXXXX") || exit 125

cleanup()
{
    if [ -z "${QUINDLE_KEEP_HOST_SANDBOX:-}" ]; then
        rm -rf "$sandbox"
    else
        echo "sandbox kept at $sandbox" >&2
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

HOME="$sandbox/home"
XDG_CONFIG_HOME="$HOME/.config"
XDG_DATA_HOME="$HOME/.local/share"
XDG_CACHE_HOME="$HOME/.cache"
TMPDIR="$sandbox/tmp"
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME TMPDIR
mkdir -p "$HOME" "$TMPDIR" || exit 125

"$@"
