#!/usr/bin/env bash
# Installs what is missing, builds both plug-ins in Release, installs them where Linux hosts
# look for them (~/.vst3 and ~/.vst) with the factory MIDI files, shows them working in the project's test host and plays a
# demo through the installed VST3 into out/.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$QUINDLE_ROOT"

quindle_install_packages

build="$QUINDLE_ROOT/build/release"
quindle_build "$build" Release "-DQUINDLE_BUILD_TESTS=ON" Quindle_VST3 Quindle_VST quindle_host

artefacts="$build/Quindle_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Quindle.vst3"
cp -R "$artefacts/VST3/Quindle.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Quindle.so" "$HOME/.vst/"
echo "Installed $HOME/.vst3/Quindle.vst3 and $HOME/.vst/Quindle.so"

host="$build/tests/host/quindle_host_artefacts/Release/quindle_host"

# What an installer puts beside the plug-ins: the factory MIDI files (the demo song, made in code),
# so that the first window's browser lists a song to load. The plug-ins never write there; a file
# the user deletes comes back only when this script runs again.
"$host" factory-files

"$host" info "$HOME/.vst3/Quindle.vst3" "$HOME/.vst/Quindle.so"

# The plug-in's main job: the installed VST3 restores a state holding a demo song, a few keys are
# held, and what came out is written to out/.
echo
"$host" demo "$HOME/.vst3/Quindle.vst3" "$QUINDLE_ROOT/out"
echo
echo "Demo files in $QUINDLE_ROOT/out:"
echo "  demo-slices.mid  the MIDI the plug-in sent while the keys were held"
echo "  demo.wav         the same performance through the plug-in's preview synthesiser"
echo "  demo-source.mid  the demo song that was loaded into the plug-in"

# The plug-in window as a host shows it, with the demo song loaded and a key held, read back
# from a private virtual X display.
echo
"$QUINDLE_ROOT/scripts/with-x-display.sh" "$host" window-shot "$HOME/.vst3/Quindle.vst3" "$QUINDLE_ROOT/out/editor.png"
echo "  editor.png       the plug-in window with the demo song loaded and a key held"

# The settings and about pages, each opened by a real click on its icon button.
"$QUINDLE_ROOT/scripts/with-x-display.sh" "$host" pages-shot "$HOME/.vst3/Quindle.vst3" \
    "$QUINDLE_ROOT/out/editor-settings.png" "$QUINDLE_ROOT/out/editor-about.png"
echo "  editor-settings.png, editor-about.png  the window with its settings and about pages open"
