#!/usr/bin/env bash
# Lets apt-get source fetch Debian's source packages, which the Windows build
# compiles. Does nothing when apt can already fetch them. Otherwise each
# active "deb" entry that has no "deb-src" twin gets one (in deb822 .sources
# files the stanza's Types gains deb-src; one-line .list files gain a
# deb-src line), says so in one line, and refreshes the package lists.
# Needs root (or sudo) to change the system's files.
#
#   windows/enable-deb-src.sh [APT_ETC]    # default /etc/apt
set -euo pipefail

etc=${1:-/etc/apt}
apt_options=()
[[ $etc == /etc/apt ]] || apt_options=(-o "Dir::Etc=$etc")
here=$(cd "$(dirname "$0")" && pwd)

sources_known() {
  [[ -n "$(apt-cache "${apt_options[@]}" showsrc --only-source zlib 2>/dev/null)" ]]
}
sources_known && exit 0

sudo_cmd=()
if [[ ! -w $etc/sources.list.d && $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

shopt -s nullglob
files=()
for file in "$etc/sources.list" "$etc"/sources.list.d/*.list "$etc"/sources.list.d/*.sources; do
  [[ -f $file ]] && files+=("$file")
done

# Replaces FILE by the output of COMMAND... run on it: a new file beside it,
# with its owner and mode, renamed over it only once completely written.
rewrite() {
  local file=$1 new
  shift
  new=$("${sudo_cmd[@]}" mktemp "$file.XXXXXX")
  if ! "$@" "$file" | "${sudo_cmd[@]}" tee "$new" >/dev/null ||
    ! "${sudo_cmd[@]}" chown --reference="$file" "$new" ||
    ! "${sudo_cmd[@]}" chmod --reference="$file" "$new" ||
    ! "${sudo_cmd[@]}" mv -f "$new" "$file"; then
    "${sudo_cmd[@]}" rm -f "$new"
    echo "enable-deb-src: could not rewrite $file; it is left as it was" >&2
    exit 1
  fi
}

changed=()
if ((${#files[@]})); then
  # "FILE<TAB>WHAT" for each file to change (see missing_deb_src.awk).
  plan=$(awk -f "$here/missing_deb_src.awk" "${files[@]}")
  for file in "${files[@]}"; do
    edits=$(awk -F'\t' -v file="$file" '$1 == file { print $2 }' <<<"$plan")
    [[ -n $edits ]] || continue
    if [[ $file == *.sources ]]; then
      # WHAT: the numbers of the stanzas whose Types gain deb-src.
      rewrite "$file" awk -v stanzas=" $(echo $edits) " '
        /^[ \t]*$/ { if (in_stanza) ++stanza; in_stanza = 0; print; next }
        !/^#/ { in_stanza = 1 }
        in_stanza && tolower($0) ~ /^types:/ && index(stanzas, " " (stanza + 0) " ") { $0 = $0 " deb-src" }
        { print }'
    else
      # WHAT: the deb-src lines to add.
      rewrite "$file" bash -c 'cat "$1" && { [[ -z $(tail -c1 "$1") ]] || echo; } &&
        printf "%s\n" "$0"' "$edits"
    fi
    changed+=("$file")
  done
fi

if ((${#changed[@]})); then
  echo "enable-deb-src: adding deb-src entries to ${changed[*]} so that apt-get source can fetch Debian's sources"
elif [[ ${#files[@]} -eq 0 ]]; then
  echo "enable-deb-src: no apt sources in $etc to add deb-src entries to" >&2
  exit 1
else
  echo "enable-deb-src: updating the package lists to read the deb-src entries"
fi
"${sudo_cmd[@]}" apt-get "${apt_options[@]}" update -qq
