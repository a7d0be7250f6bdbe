# Sourced by scripts/play and scripts/test: installs the Debian packages the build needs.
VELORA_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libglm-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  xvfb xauth libgl1-mesa-dri
)

velora_install_deps() {
  local missing=()
  for p in "${VELORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# velora_build DIR BUILD_TYPE [cmake args...]
velora_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$VELORA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# Only for the fuzz build (fuzz/run.sh): clang with its libFuzzer runtime.
VELORA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

velora_install_fuzz_deps() {
  local saved=("${VELORA_PACKAGES[@]}")
  VELORA_PACKAGES=("${VELORA_FUZZ_PACKAGES[@]}")
  velora_install_deps
  VELORA_PACKAGES=("${saved[@]}")
}
