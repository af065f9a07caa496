#!/usr/bin/env bash
# Checks that each program a package list names after "#" comes from that
# package, or from a package it depends on (such as g++ through
# build-essential), on this machine. Every listed package must be installed.
#
#   scripts/check-package-lists.sh scripts/packages.txt [scripts/packages-windows.txt]
set -euo pipefail
for list in "$@"; do
  [[ -r $list ]] || { echo "check-package-lists: cannot read $list" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "list package program..." from the lists.
awk '{ line = $0; sub(/^[ \t]*/, "", line) }
     line !~ /^#/ && line != "" {
       split(line, halves, "#")
       n = split(halves[1], names, " ")
       if (n == 0) next
       print FILENAME, names[1], halves[2]
     }' "$@" >"$work/entries"

# Every installed package with what it depends on, one line each.
dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Pre-Depends}, ${Depends}\n' |
  awk '$1 == "ii"' | sed -E 's/\([^)]*\)//g; s/:[a-z0-9]+//g; s/[,|]/ /g' >"$work/depends"

# "program path" for every path dpkg may know a program by: a /bin name kept
# for /usr/bin, or the target of a link through /etc/alternatives.
for program in $(awk '{ for (i = 3; i <= NF; ++i) print $i }' "$work/entries" | sort -u); do
  for dir in /usr/bin /bin /usr/sbin /sbin; do
    [[ -x $dir/$program && ! -d $dir/$program ]] && echo "$program $dir/$program"
  done
done >"$work/found"
if [[ -s $work/found ]]; then
  awk '{ print $2 }' "$work/found" | xargs realpath | paste -d' ' "$work/found" - |
    awk '{ for (i = 2; i <= 3; ++i) { print $1, $i; p = $i; if (sub(/^\/usr/, "", p)) print $1, p } }' |
    sort -u >"$work/paths"
  # One query for all: dpkg-query reads every file list each time it runs.
  awk '{ print $2 }' "$work/paths" | xargs dpkg-query -S 2>/dev/null |
    grep -v '^diversion ' >"$work/owners" || true
else
  : >"$work/paths"
  : >"$work/owners"
fi

awk '
  FILENAME ~ /depends$/ { deps[$2] = $0; next }
  # Several programs may be one file (Wine starts many through one loader).
  FILENAME ~ /paths$/ { path_programs[$2] = path_programs[$2] " " $1; next }
  FILENAME ~ /owners$/ {
    split($0, parts, ": ")
    n = split(parts[1], packages, ", ")
    m = split(path_programs[parts[2]], programs, " ")
    for (i = 1; i <= n; ++i) {
      sub(/:[a-z0-9]+$/, "", packages[i])
      for (j = 1; j <= m; ++j) {
        owns[programs[j] SUBSEP packages[i]] = 1
        found[programs[j]] = 1
      }
    }
    next
  }
  function fault(message) { print "check-package-lists: " message > "/dev/stderr"; ++faults }
  # Whether package `start` or one it depends on, four steps deep, owns `program`.
  function provides(start, program,    level, next_level, seen, step, package, n, i, words) {
    level[start] = 1
    for (step = 0; step <= 4; ++step) {
      for (package in level) {
        if (package in seen) continue
        seen[package] = 1
        if ((program SUBSEP package) in owns) return 1
        if (step < 4 && package in deps) {
          n = split(deps[package], words, " ")
          for (i = 3; i <= n; ++i) next_level[words[i]] = 1
        }
      }
      delete level
      for (package in next_level) level[package] = 1
      delete next_level
    }
    return 0
  }
  {
    list = $1; package = $2
    if (!(package in deps)) { fault(list ": " package " is not installed"); next }
    for (i = 3; i <= NF; ++i) {
      if (!($i in found)) fault(list ": " $i " (under " package ") is not installed by any package")
      else if (!provides(package, $i)) fault(list ": " $i " does not come from " package " or what it depends on")
    }
  }
  END {
    if (faults) exit 1
    print "every listed program comes from its package"
  }' "$work/depends" "$work/paths" "$work/owners" "$work/entries"
