#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those that are missing): the host's
# screenshots draw their text with Pango over Cairo in the Noto fonts, the CJK ones and the
# colour emoji included.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang lld
  libjsoncpp-dev libcjson-dev libssl-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev openssl
  libpango1.0-dev libcairo2-dev libfontconfig-dev fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
