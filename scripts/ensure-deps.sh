#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, or says how to.
# Further package names on the command line are wanted as well (clang-format for the format check).
set -eu

# Elsewhere than Debian (macOS, say) CMake's own checks say what is missing.
command -v dpkg-query >/dev/null 2>&1 || exit 0

missing=()
have_package() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for package in cmake g++ make libncurses-dev libgtest-dev tmux "$@"; do
  have_package "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
