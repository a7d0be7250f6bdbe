# Sourced by scripts/play and scripts/test: installs the Debian packages the build needs.
VELORA_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth libgl1-mesa-dri desktop-file-utils
)

# apt-get gives up at once (exit 100, "Could not get lock") while another package
# manager runs, as on a machine busy with its own updates: wait a few minutes for
# the lock instead.
VELORA_APT_GET="${VELORA_APT_GET:-apt-get}"
VELORA_APT_WAIT_SECONDS="${VELORA_APT_WAIT_SECONDS:-300}"
VELORA_APT_RETRY_SECONDS="${VELORA_APT_RETRY_SECONDS:-5}"

# velora_apt ARGS...: apt-get ARGS (as root), waiting while another one holds the lock.
velora_apt() {
  local sudo="" errors status locked start=$SECONDS told=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  errors="$(mktemp)"
  while true; do
    status=0
    # dpkg's own lock waits by itself with this option; the package lists' lock does not.
    $sudo env DEBIAN_FRONTEND=noninteractive "$VELORA_APT_GET" -o DPkg::Lock::Timeout="$VELORA_APT_WAIT_SECONDS" \
      "$@" 2>"$errors" || status=$?
    locked=""
    [ "$status" -eq 100 ] && grep -qE "Could not get lock|Unable to lock|Unable to acquire" "$errors" && locked=1
    if [ -n "$locked" ] && [ $((SECONDS - start)) -lt "$VELORA_APT_WAIT_SECONDS" ]; then
      [ -z "$told" ] && echo "Another package manager is running; waiting up to ${VELORA_APT_WAIT_SECONDS} s for it..." >&2
      told=1
      sleep "$VELORA_APT_RETRY_SECONDS"
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    [ -n "$locked" ] &&
      echo "The package manager is still busy after ${VELORA_APT_WAIT_SECONDS} s; run this again once it is done." >&2
    return "$status"
  done
}

velora_install_deps() {
  local missing=()
  for p in "${VELORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  velora_apt update -qq
  velora_apt install -y -qq --no-install-recommends "${missing[@]}"
}

# Parallel jobs for builds and tests; set VELORA_JOBS on a machine shared with others.
VELORA_JOBS="${VELORA_JOBS:-$(nproc)}"

# velora_build DIR BUILD_TYPE [cmake args...]
velora_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$VELORA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$VELORA_JOBS"
}

# Only for the fuzz build (fuzz/run.sh): clang with its libFuzzer runtime.
VELORA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

velora_install_fuzz_deps() {
  local saved=("${VELORA_PACKAGES[@]}")
  VELORA_PACKAGES=("${VELORA_FUZZ_PACKAGES[@]}")
  velora_install_deps
  VELORA_PACKAGES=("${saved[@]}")
}
