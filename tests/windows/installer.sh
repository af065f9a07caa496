# shellcheck shell=bash
# The Windows installer under Wine. Sourced by wine_test.sh, which defines
# start_game, await_exit, key, await, shot, menu_shown, fail, WORK, run_dir,
# game_dir (the zip's folder) and WINEPREFIX, in which the zip's game has
# already made the player's settings file.
#
# check_installer SETUP VERSION: a silent install (/S) puts exactly the zip's
# files and an uninstaller into %LOCALAPPDATA%\Programs\ScrollRunner, a
# Start-menu shortcut (the desktop one only when asked: /DESKTOP) and an
# entry among the installed apps, with the build's version, and makes .keys
# records open with the game; the Start-menu shortcut starts the installed
# game, and a record opened with the command registered for it is watched. A silent
# uninstall (which returns at once and goes on from a copy of itself) takes
# all of that away again, while the player's settings and a file the player
# put into the game's folder stay.
check_installer() {
  local setup=$1 version=$2
  local uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ScrollRunner'

  # Windows' folders for this user, as Wine lays them out.
  windows_variable() { wine cmd /c echo "%$1%" | tr -d '\r'; }
  local local_appdata appdata profile
  local_appdata=$(windows_variable LOCALAPPDATA)
  appdata=$(winepath -u "$(windows_variable APPDATA)")
  profile=$(winepath -u "$(windows_variable USERPROFILE)")
  local folder_windows="$local_appdata\\Programs\\ScrollRunner"
  local folder
  folder=$(winepath -u "$folder_windows")
  local start_menu_link="$appdata/Microsoft/Windows/Start Menu/Programs/Scroll Runner.lnk"
  local desktop_link="$profile/Desktop/Scroll Runner.lnk"
  local settings="$appdata/scroll-runner/settings.ini"
  [[ -f $settings ]] || fail "installer: the zip's game made no settings file in $appdata/scroll-runner"

  timeout 300 wine "$setup" /S >"$WORK/setup.log" 2>&1 || fail "installer: the silent install failed"
  # The zip's files and the uninstaller; my-notes.txt, put there by the
  # player further down, is no file of the installer's.
  same_files_as_zip() {
    diff -r -x uninstall.exe -x my-notes.txt "$game_dir" "$folder" >"$WORK/installed.diff" ||
      fail "installer: the installed files are not the zip's: $(head -n 20 "$WORK/installed.diff")"
    [[ -f $folder/uninstall.exe ]] || fail "installer: no uninstaller in $folder"
  }
  same_files_as_zip
  [[ -f $start_menu_link ]] || fail "installer: no Start-menu shortcut"
  [[ ! -e $desktop_link ]] || fail "installer: a silent install made a desktop shortcut unasked"

  # The entry among the installed apps: value name, then what it must be.
  wine reg query "$uninstall_key" | tr -d '\r' >"$WORK/uninstall-entry.txt" ||
    fail "installer: no entry among the installed apps"
  local size_kb
  size_kb=$(du -sk --apparent-size "$game_dir" | cut -f1)
  local name value
  while IFS='|' read -r name value; do
    grep -qxF "    $name    $value" "$WORK/uninstall-entry.txt" ||
      fail "installer: $name is not '$value': $(cat "$WORK/uninstall-entry.txt")"
  done <<EOF
DisplayName|REG_SZ    Scroll Runner
DisplayVersion|REG_SZ    $version
Publisher|REG_SZ    Scroll Runner developers
InstallLocation|REG_SZ    $folder_windows
DisplayIcon|REG_SZ    $folder_windows\\scroll-runner.exe,0
UninstallString|REG_SZ    "$folder_windows\\uninstall.exe"
QuietUninstallString|REG_SZ    "$folder_windows\\uninstall.exe" /S
EstimatedSize|REG_DWORD    $(printf '0x%x' "$size_kb")
NoModify|REG_DWORD    0x1
NoRepair|REG_DWORD    0x1
EOF

  # .keys opens with the game: the record named alone on its command line.
  wine reg query 'HKCU\Software\Classes\.keys' /ve | tr -d '\r' |
    grep -qx '    (Default)    REG_SZ    ScrollRunner.Record' ||
    fail "installer: .keys is not a Scroll Runner record"
  wine reg query 'HKCU\Software\Classes\ScrollRunner.Record\shell\open\command' /ve | tr -d '\r' |
    grep -qxF "    (Default)    REG_SZ    \"$folder_windows\\scroll-runner.exe\" \"%1\"" ||
    fail "installer: a record does not open with the installed game"

  # The Start-menu shortcut starts the installed game: the menu as the
  # Linux build draws it, and "ゲーム終了" ends it.
  GAME_PROGRAM=start start_game installed-menu /wait /unix "$start_menu_link"
  await installed-menu "installer: the Start-menu shortcut showed no menu" menu_shown installed-menu
  differ=$(compare -metric AE "$WORK/linux-menu.png" "$WORK/installed-menu.png" null: 2>&1 || true)
  [[ $differ == 0 ]] || fail "installer: the installed game's menu differs in $differ pixels"
  key Down Down Return
  await_exit installed-menu

  # A record opened with the command registered for it, from a folder with a
  # space in its name (Wine's Explorer reads no per-user types, so the test
  # runs the command itself): the installed game watches it, says so in the
  # one line about the check this build disagrees with, and ends with it.
  local record="$WORK/my records/run 1.keys"
  mkdir -p "$WORK/my records"
  printf '# scroll-runner record 1\n# check 1 0000000000000000\n1 enter\n180\n' >"$record"
  local record_windows
  record_windows=$(winepath -w "$record")
  GAME_PROGRAM="$folder/scroll-runner.exe" start_game record-opened "$record_windows"
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "installer: the watch of an opened record did not end by itself"
  local status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  [[ $status == 0 ]] || fail "installer: the opened record's watch ended with status $status"
  grep -qxF "scroll-runner: $record_windows: check at pass 1 differs; watching on" \
    <(tr -d '\r' <"$WORK/record-opened.err") ||
    fail "installer: the game did not watch the opened record: $(grep -v '^ALSA' "$WORK/record-opened.err")"

  # A second install, over the first, with the desktop shortcut asked for; a
  # file of the player's in the game's folder is none of the installer's.
  echo "my notes" >"$folder/my-notes.txt"
  timeout 300 wine "$setup" /S /DESKTOP >"$WORK/setup-again.log" 2>&1 ||
    fail "installer: the second silent install failed"
  same_files_as_zip
  [[ -f $desktop_link ]] || fail "installer: /DESKTOP made no desktop shortcut"

  local settings_before
  settings_before=$(sha256sum <"$settings")
  wine "$folder/uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 || fail "installer: the uninstaller failed"
  # It has copied itself away and works from there; its own file goes last.
  for ((tries = 0; tries < 600; tries++)); do
    [[ -e $folder/uninstall.exe ]] || break
    sleep 0.1
  done
  [[ ! -e $folder/uninstall.exe ]] || fail "installer: the uninstaller was still there after a minute"
  [[ $(ls -A "$folder") == my-notes.txt ]] ||
    fail "installer: the uninstall left $(ls -A "$folder" | tr '\n' ' ')rather than the player's file alone"
  [[ ! -e $start_menu_link && ! -e $desktop_link ]] || fail "installer: a shortcut is left"
  local key
  for key in "$uninstall_key" 'HKCU\Software\Classes\.keys' 'HKCU\Software\Classes\ScrollRunner.Record'; do
    ! wine reg query "$key" >/dev/null 2>&1 || fail "installer: $key is left"
  done
  [[ $(sha256sum <"$settings") == "$settings_before" ]] ||
    fail "installer: the uninstall changed the player's settings"
  echo "installer: $(stat -c %s "$setup") bytes, installed and removed silently"
}
