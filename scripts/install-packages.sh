#!/usr/bin/env bash
# Installs the Debian packages named in the given lists that are missing, as
# root or through sudo. Usage: install-packages.sh LIST...
# A list names one package a line; "#" starts a comment.
set -euo pipefail
for list in "$@"; do
  [[ -r $list ]] || { echo "install-packages: cannot read $list" >&2; exit 2; }
done
missing=()
for package in $(sed 's/#.*//' "$@" | awk 'NF { print $1 }' | sort -u); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
