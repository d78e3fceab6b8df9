# What ./play and ./check share. They source it from the project's root.

# Installs those of the packages named on standard input that are missing.
install_missing() {
  local package missing=() sudo=()
  for package in $(grep -v '^[#[]'); do
    [[ $(dpkg-query -W -f '${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian: going on in the hope that what packages.txt lists is installed." >&2
    return 0
  fi
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}"
}

# build PRESET TARGET...
build() {
  [[ -f build/$1/build.ninja ]] || cmake --preset "$1" --log-level=WARNING >/dev/null || return
  ninja -C "build/$1" -j "$JOBS" "${@:2}"
}

JOBS=${JOBS:-$(nproc)}
