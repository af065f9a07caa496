# Sourced by wine_test.sh, in its Wine prefix: session records cross between
# Linux and Windows. For each example the game's own recorder (run by
# scroll-runner-record-maker) writes a record now, on each system, from the
# builds under test:
#  - the two records are byte for byte the same but for their "# recorded"
#    line, which on both is the time of making in UTC (the makers run in a
#    time zone nine hours from UTC, so a local time would show);
#  - each record verifies with both replay tools: exit 0, the same line;
#  - the winning record with one key line changed is refused by both tools
#    with exit 3, naming the same check;
#  - a winning record made on Windows at 70 % game speed says so, and
#    verifies with both tools as the full-speed one does.
#  - a practice from platform 2 (the route's passes up to it, then a short
#    script) makes the same record on both, which says "# practice from" and
#    verifies with both tools.
#
#   check_records_across LINUX_REPLAY WINDOWS_REPLAY LINUX_MAKER WINDOWS_MAKER DIR
#
# Needs fail() and $examples from the caller. Records are named with ASCII
# letters only: the maker takes its paths from the C runtime as they come.

# Runs `--verify RECORD` with both tools in $records_dir; both must exit with
# STATUS and print the very same line, which is left in $verdict.
verify_on_both() {
  local record=$1 status=$2 system out
  local -A said=() status_of=()
  for system in linux windows; do
    local tool=("$records_linux_replay")
    [[ $system == windows ]] && tool=(wine "$records_windows_replay")
    status_of[$system]=0
    out=$(cd "$records_dir" && "${tool[@]}" "$record" --verify 2>"$record.$system.err") ||
      status_of[$system]=$?
    said[$system]=$out
    ((status_of[$system] == status)) || fail "the $system replay tool gave" \
      "${status_of[$system]} for $record: $out $(cat "$records_dir/$record.$system.err")"
  done
  [[ "${said[windows]}" == "${said[linux]}" ]] || fail "the replay tools say different things" \
    "of $record: Linux \"${said[linux]}\", Windows \"${said[windows]}\""
  verdict=${said[linux]}
}

# Makes RECORD from SCRIPT with the maker of SYSTEM (linux or windows); more
# arguments go to the maker first.
make_record() {
  local system=$1 script=$2 record=$3 maker=$records_linux_maker runner=()
  shift 3
  if [[ $system == windows ]]; then
    maker=$records_windows_maker
    runner=(wine)
  fi
  (cd "$records_dir" && TZ=JST-9 "${runner[@]}" "$maker" "$@" "$script" "$record" >"$record.out" 2>&1) ||
    fail "the $system record maker failed on $script: $(cat "$records_dir/$record.out")"
  [[ -f "$records_dir/$record" && ! -e "$records_dir/$record.partial" ]] ||
    fail "the $system record maker left no $record, or a $record.partial"
}

# The "# recorded" time of RECORD, which must lie between FROM and TO.
check_recorded_time() {
  local record=$1 from=$2 to=$3 line
  line=$(sed -n 2p "$records_dir/$record")
  [[ $line =~ ^'# recorded '([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z)$ ]] ||
    fail "$record: the second line is not \"# recorded\" and a UTC time: $line"
  local when=${BASH_REMATCH[1]}
  [[ ! "$when" < "$from" && ! "$when" > "$to" ]] ||
    fail "$record was recorded at $when, not between $from and $to (UTC)"
}

# The record with the key line that holds pass AT given other keys.
with_keys_changed_at() {
  awk -v at="$2" '!done && /^[0-9]/ {
    passes += $1
    if (passes >= at) { $0 = $1 (/left/ ? " right" : " left"); done = 1 }
  } { print }' "$records_dir/$1"
}

check_records_across() {
  records_linux_replay=$(realpath "$1")
  records_windows_replay=$2
  records_linux_maker=$(realpath "$3")
  records_windows_maker=$(realpath "$4")
  records_dir=$5
  local script result from to system changed_at=700
  for script in win:clear lose-in-a-hole:over; do
    result=${script#*:}
    script=${script%:*}
    from=$(date -u +%Y-%m-%dT%H:%M:%SZ)
    make_record linux "$examples/$script.keys" "$script-linux.keys"
    make_record windows "$examples/$script.keys" "$script-windows.keys"
    to=$(date -u +%Y-%m-%dT%H:%M:%SZ)
    for system in linux windows; do
      check_recorded_time "$script-$system.keys" "$from" "$to"
    done
    cmp <(sed 2d "$records_dir/$script-linux.keys") <(sed 2d "$records_dir/$script-windows.keys") ||
      fail "the Linux and Windows records of $script.keys differ beyond their time"

    for system in linux windows; do
      verify_on_both "$script-$system.keys" 0
      local pattern="^$script-$system\\.keys: [0-9]+ passes, [1-9][0-9]* checks,"
      pattern+=" result $result [0-9]+\$"
      [[ $verdict =~ $pattern ]] || fail "verifying $script-$system.keys said \"$verdict\""
    done
    [[ $script == win ]] && full_speed_verdict=$verdict
    echo "records of $script.keys made on Linux and Windows alike; both tools say: ${verdict#*: }"
  done

  with_keys_changed_at win-linux.keys "$changed_at" >"$records_dir/changed.keys"
  ! cmp -s "$records_dir/changed.keys" "$records_dir/win-linux.keys" ||
    fail "no key line was changed"
  verify_on_both changed.keys 3
  [[ $verdict =~ ^"changed.keys: check at pass "([0-9]+)" differs"$ ]] ||
    fail "verifying a changed record said \"$verdict\""
  local pass=${BASH_REMATCH[1]}
  ((pass >= changed_at)) && grep -q "^# check $pass " "$records_dir/changed.keys" ||
    fail "the check said to differ, at pass $pass, is none of the record's after pass $changed_at"
  echo "a key line changed at pass $changed_at: both tools say \"${verdict#*: }\""

  make_record windows "$examples/win.keys" slowed-windows.keys --speed 70
  [[ "$(sed -n 3p "$records_dir/slowed-windows.keys")" == "# assist speed 70" ]] ||
    fail "a record made at 70 % does not say so: $(sed -n 3p "$records_dir/slowed-windows.keys")"
  cmp <(sed '2d;3d' "$records_dir/slowed-windows.keys") <(sed 2d "$records_dir/win-windows.keys") ||
    fail "the record made at 70 % holds other passes than the full-speed one"
  verify_on_both slowed-windows.keys 0
  [[ $verdict == "slowed-windows.keys: ${full_speed_verdict#*: }" ]] ||
    fail "verifying the record made at 70 % said \"$verdict\""
  echo "a record made on Windows at 70 % speed: both tools say \"${verdict#*: }\""
  printf '90 right\n40 right space\n60\n' >"$records_dir/practice-script.keys"
  for system in linux windows; do
    make_record $system practice-script.keys "practice-$system.keys" --practice platform2
  done
  cmp <(sed 2d "$records_dir/practice-linux.keys") <(sed 2d "$records_dir/practice-windows.keys") ||
    fail "the Linux and Windows practice records differ beyond their time"
  sed -n 3p "$records_dir/practice-linux.keys" | grep -Eqx '# practice from [0-9]+ of [0-9a-f]{16}' ||
    fail "the practice record's third line is no practice line: $(sed -n 3p "$records_dir/practice-linux.keys")"
  for system in linux windows; do
    verify_on_both "practice-$system.keys" 0
  done
  echo "practice records made on Linux and Windows alike; both tools say: ${verdict#*: }"
}
