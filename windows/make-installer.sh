#!/usr/bin/env bash
# Makes the Windows installer from the folder make-package.sh laid out:
#
#   windows/make-installer.sh BUILD_DIR
#
# writes BUILD_DIR/ScrollRunner-<version>-setup.exe (the zip's version) with
# makensis from windows/scroll-runner.nsi, and prints its path. The installer
# carries exactly the files of BUILD_DIR/ScrollRunner/; the list it installs
# them from is the list its uninstaller removes.
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$(dirname "$0")/.." && pwd)
folder="$build/ScrollRunner"
[[ -f $folder/scroll-runner.exe ]] || { echo "make-installer: no game in $folder" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] ||
  { echo "make-installer: no usable project version in $build/CMakeCache.txt: '$version'" >&2; exit 1; }
quad=$version
while [[ $(tr -cd . <<<"$quad" | wc -c) -lt 3 ]]; do quad+=.0; done
installer="$build/ScrollRunner-$version-setup.exe"
files_nsh="$build/installer-files.nsh"

# NSIS reads "\" as a folder separator and "$" as the start of a variable.
windows_path() { local path=${1//\//\\}; printf '%s' "${path//\$/\$\$}"; }

if (cd "$folder" && find . ! -type f ! -type d | grep -q .); then
  echo "make-installer: $folder holds something that is neither file nor folder" >&2
  exit 1
fi
# Folders parents first to install, deepest first to remove.
mapfile -t dirs < <(cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
# files_in DIR: the files directly in DIR ("" for the top), one a line.
files_in() { (cd "$folder/$1" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort); }
{
  echo "; Made by windows/make-installer.sh from $folder."
  echo '!macro InstallGameFiles'
  for dir in "" "${dirs[@]}"; do
    echo "  SetOutPath \"\$INSTDIR${dir:+\\}$(windows_path "$dir")\""
    files_in "$dir" | while IFS= read -r file; do echo "  File \"$folder/${dir:+$dir/}$file\""; done
  done
  echo '!macroend'
  echo '!macro RemoveGameFiles'
  for dir in "" "${dirs[@]}"; do
    files_in "$dir" | while IFS= read -r file; do
      echo "  Delete \"\$INSTDIR\\$(windows_path "${dir:+$dir/}$file")\""
    done
  done
  for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do echo "  RMDir \"\$INSTDIR\\$(windows_path "${dirs[i]}")\""; done
  echo '!macroend'
} >"$files_nsh.partial"
mv -f "$files_nsh.partial" "$files_nsh"

size_kb=$(du -sk --apparent-size "$folder" | cut -f1)
rm -f "$installer.partial"
# The Japanese file name of the logo needs a UTF-8 locale to be found.
LC_ALL=C.UTF-8 makensis -V2 -WX -INPUTCHARSET UTF8 -NOCD \
  "-DVERSION=$version" "-DVERSION_QUAD=$quad" \
  "-DFILES_NSH=$files_nsh" "-DICON=$source/windows/scroll-runner.ico" "-DSIZE_KB=$size_kb" \
  "-DOUT_FILE=$installer.partial" "$source/windows/scroll-runner.nsi" >"$build/makensis.log" 2>&1 ||
  { cat "$build/makensis.log" >&2; rm -f "$installer.partial"; echo "make-installer: makensis failed" >&2; exit 1; }
mv -f "$installer.partial" "$installer"
echo "$installer"
