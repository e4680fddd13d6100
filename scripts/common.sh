# Shared set-up of build.sh and test.sh: Debian packages, build folders, parallelism.

QUINDLE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUINDLE_JOBS="${QUINDLE_JOBS:-$(nproc)}"

QUINDLE_PACKAGES=(
    cmake ninja-build g++ pkg-config
    juce-modules-source fst-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcb1-dev libxrandr-dev
    libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libgl-dev libxtst-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils xdotool xclip xdg-utils fonts-jura
    ccache
)

# Only test.sh needs these: a real host and a window manager for the check inside Ardour's window.
QUINDLE_TEST_PACKAGES=(ardour openbox)

# Installs the Debian packages that are missing (QUINDLE_PACKAGES and any named on the call); does
# nothing when all are there.
quindle_install_packages() {
    local missing=()
    local package
    for package in "${QUINDLE_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures (once) and builds the given targets in a build folder.
#   quindle_build <folder> <build type> "<extra cmake args>" <targets...>
quindle_build() {
    local folder="$1" type="$2" extra="$3"
    shift 3
    # shellcheck disable=SC2086
    local launcher=""
    if command -v ccache >/dev/null 2>&1; then
        launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    fi
    cmake -S "$QUINDLE_ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" $launcher $extra >/dev/null
    cmake --build "$folder" --parallel "$QUINDLE_JOBS" ${1:+--target "$@"}
}
