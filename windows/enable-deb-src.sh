#!/usr/bin/env bash
# Lets apt-get source fetch Debian's source packages: adds deb-src beside
# every deb entry (deb822 .sources files and one-line .list files alike),
# then refreshes the lists if anything changed or no source lists are there
# yet. Safe to run again; needs root (or sudo).
set -euo pipefail

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

changed=0
shopt -s nullglob
for file in /etc/apt/sources.list.d/*.sources; do
  # "Types: deb" becomes "Types: deb deb-src"; entries naming deb-src
  # already are left alone.
  if grep -Eq '^Types:[[:space:]]+deb[[:space:]]*$' "$file"; then
    "${sudo_cmd[@]}" sed -i -E 's/^Types:[[:space:]]+deb[[:space:]]*$/Types: deb deb-src/' "$file"
    changed=1
  fi
done
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [[ -f "$file" ]] || continue
  # Each active "deb ..." line without its "deb-src ..." twin gets one.
  missing=$(awk '
    /^[[:space:]]*deb-src[[:space:]]/ { sub(/^[[:space:]]*deb-src/, ""); have[$0] = 1; next }
    /^[[:space:]]*deb[[:space:]]/ { line = $0; sub(/^[[:space:]]*deb/, "", line); want[line] = 1 }
    END { for (line in want) if (!(line in have)) print "deb-src" line }' "$file")
  if [[ -n "$missing" ]]; then
    printf '%s\n' "$missing" | "${sudo_cmd[@]}" tee -a "$file" >/dev/null
    changed=1
  fi
done

if ((changed)) || [[ -z "$(apt-cache showsrc --only-source zlib 2>/dev/null)" ]]; then
  echo "Updating the package lists (with sources)" >&2
  "${sudo_cmd[@]}" apt-get update -qq
fi
