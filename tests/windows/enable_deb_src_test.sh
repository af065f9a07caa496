#!/usr/bin/env bash
# windows/enable-deb-src.sh on a folder of apt sources in both formats, with
# apt-cache and apt-get stood in for: it adds a deb-src twin only where one is
# missing, says so in one line, keeps each file's mode, refreshes the lists
# once, and leaves everything alone when apt already offers sources.
# Needs: WORK (a folder).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
script="$(cd "$(dirname "$0")/../.." && pwd)/windows/enable-deb-src.sh"

rm -rf "$WORK"
mkdir -p "$WORK/bin" "$WORK/etc/sources.list.d"
# apt-cache knows sources once apt-get update has run; each update is logged.
cat >"$WORK/bin/apt-cache" <<EOF
#!/bin/sh
[ -f "$WORK/updated" ] && echo "Package: zlib"
exit 0
EOF
cat >"$WORK/bin/apt-get" <<EOF
#!/bin/sh
echo "\$*" >>"$WORK/apt-get.log"
touch "$WORK/updated"
EOF
chmod +x "$WORK/bin/apt-cache" "$WORK/bin/apt-get"
export PATH="$WORK/bin:$PATH"

etc="$WORK/etc"
cat >"$etc/sources.list.d/main.sources" <<'EOF'
# stanza 0 has no twin; stanza 1 carries its own; stanza 2 is disabled
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb deb-src
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main

Types: deb
URIs: http://mirror.example/disabled
Suites: bookworm
Components: main
Enabled: no
EOF
# The twin of this stanza is in another file, with a trailing slash.
printf 'Types: deb\nURIs: http://other.example/debian\nSuites: bookworm\nComponents: main contrib\n' \
  >"$etc/sources.list.d/other.sources"
printf 'Types: deb-src\nURIs: http://other.example/debian/\nSuites: bookworm\nComponents: main contrib\n' \
  >"$etc/sources.list.d/other-src.sources"
# The last line has no newline; only the second deb line lacks a twin.
printf '%s\n' '# deb http://commented.example/debian bookworm main' \
  'deb http://mirror.example/debian bookworm main' \
  'deb-src http://mirror.example/debian bookworm main' \
  'deb [arch=amd64 signed-by=/k.gpg] http://third.example/debian bookworm main contrib' |
  head -c -1 >"$etc/sources.list"
chmod 600 "$etc/sources.list"
cp -r "$etc" "$WORK/before"

"$script" "$etc" >"$WORK/out" 2>&1 || fail "it failed: $(cat "$WORK/out")"
[[ $(wc -l <"$WORK/out") == 1 ]] || fail "expected one line, got: $(cat "$WORK/out")"
grep -q "main.sources" "$WORK/out" && grep -q "sources.list " "$WORK/out" ||
  fail "the line does not name both changed files: $(cat "$WORK/out")"
grep -q "other" "$WORK/out" && fail "the line names a file that needed nothing: $(cat "$WORK/out")"
[[ $(grep -c '^Types:' "$etc/sources.list.d/main.sources") == 3 ]] || fail "stanzas lost"
diff <(grep '^Types:' "$etc/sources.list.d/main.sources") \
  <(printf 'Types: deb deb-src\nTypes: deb deb-src\nTypes: deb\n') ||
  fail "main.sources: only the first stanza should gain deb-src"
diff <(grep -v '^Types:' "$WORK/before/sources.list.d/main.sources") \
  <(grep -v '^Types:' "$etc/sources.list.d/main.sources") || fail "main.sources changed elsewhere"
for file in other.sources other-src.sources; do
  cmp -s "$WORK/before/sources.list.d/$file" "$etc/sources.list.d/$file" || fail "$file changed"
done
diff <(cat "$WORK/before/sources.list"; echo) "$etc/sources.list" | grep '^[<>]' >"$WORK/list.diff" || true
[[ $(cat "$WORK/list.diff") == \
  '> deb-src [arch=amd64 signed-by=/k.gpg] http://third.example/debian bookworm main contrib' ]] ||
  fail "sources.list: expected one deb-src line added, got: $(cat "$WORK/list.diff")"
[[ $(stat -c %a "$etc/sources.list") == 600 ]] || fail "sources.list lost its mode"
diff <(cd "$WORK/before" && find . | sort) <(cd "$etc" && find . | sort) ||
  fail "files were added or removed beside the sources"
[[ $(cat "$WORK/apt-get.log") == *update* && $(wc -l <"$WORK/apt-get.log") == 1 ]] ||
  fail "expected one apt-get update: $(cat "$WORK/apt-get.log")"

# Again: apt offers sources now, so nothing is touched or said.
cp -r "$etc" "$WORK/after-first"
"$script" "$etc" >"$WORK/out2" 2>&1 || fail "the second run failed: $(cat "$WORK/out2")"
[[ ! -s $WORK/out2 ]] || fail "the second run said: $(cat "$WORK/out2")"
diff -r "$WORK/after-first" "$etc" || fail "the second run changed the sources"
[[ $(wc -l <"$WORK/apt-get.log") == 1 ]] || fail "the second run refreshed the lists"

# Every twin present but the lists not yet read: only a refresh, in one line.
rm "$WORK/updated"
"$script" "$etc" >"$WORK/out3" 2>&1 || fail "the third run failed: $(cat "$WORK/out3")"
[[ $(wc -l <"$WORK/out3") == 1 ]] && grep -q "updating" "$WORK/out3" ||
  fail "expected one line about updating: $(cat "$WORK/out3")"
diff -r "$WORK/after-first" "$etc" || fail "the third run changed the sources"
[[ $(wc -l <"$WORK/apt-get.log") == 2 ]] || fail "the third run did not refresh the lists"
echo "enable-deb-src test passed"
