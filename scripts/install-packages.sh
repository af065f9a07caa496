#!/usr/bin/env bash
# Installs the Debian packages named in the given lists that are missing, as
# root or through sudo. Usage: install-packages.sh LIST...
set -euo pipefail
missing=()
for package in $(cat "$@" | grep -v '^#' | grep -v '^$'); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
