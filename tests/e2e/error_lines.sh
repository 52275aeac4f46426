#!/bin/sh
# What a person meets when something is wrong at start-up: for each case the
# one line the program prints (stderr without its [info] lines) and its exit
# code.  Usage: error_lines.sh PROGRAM SOURCE_DIR WORK_DIR
set -u
bin=$1; src=$2; work=$3
rm -rf "$work"; mkdir -p "$work"; chmod 755 "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail=0

# As root every file can be read and written, so the permission cases run
# as the unprivileged user "nobody" there, on copies that user may read: the
# program (when its own folder is closed to others), the tables and the
# first scene.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
user_bin=$bin
if ! as_user "$bin" --version >/dev/null 2>&1; then
  cp "$bin" "$work/quorbant"; chmod 755 "$work/quorbant"; user_bin=$work/quorbant
fi
mkdir -p "$work/mini/Resources"
cp -r "$src/assets/StreamingAssets" "$work/mini/"
cp -r "$src/assets/Resources/Scenes" "$work/mini/Resources/"
chmod -R a+rX "$work/mini"

# check NAME EXPECTED_RC EXPECTED_LINE_PREFIX -- COMMAND...
check() {
  name=$1; want_rc=$2; want=$3; shift 4
  "$@" >"$work/$name.out" 2>"$work/$name.err"
  rc=$?
  grep -v '^\[info\]' "$work/$name.err" >"$work/$name.lines"
  lines=$(wc -l <"$work/$name.lines")
  got=$(cat "$work/$name.lines")
  case "$got" in
    "$want"*) prefix=ok ;;
    *) prefix=bad ;;
  esac
  if [ "$rc" -ne "$want_rc" ] || [ "$lines" -ne 1 ] || [ "$prefix" != ok ]; then
    echo "FAIL $name: exit $rc (wanted $want_rc), $lines lines:"; cat "$work/$name.lines"
    echo "  wanted one line starting: $want"
    fail=1
  else
    echo "ok   $name: $got"
  fi
}

# A missing assets folder.
check missing_assets 1 "no game data: the assets folder $work/nowhere/ does not exist; give the folder holding StreamingAssets/ (the tables) and Resources/ (templates and pictures) with --assets" -- \
  "$bin" --headless --frames 3 --data-dir "$work/d1" --assets "$work/nowhere"

# A folder that is not the assets folder.
mkdir -p "$work/empty"
check wrong_assets 1 "no game data in the assets folder $work/empty/: expected StreamingAssets/ (the tables) and Resources/ (templates and pictures) there" -- \
  "$bin" --headless --frames 3 --data-dir "$work/d2" --assets "$work/empty"

# A broken table: its file, line and column and a plain message.
mkdir -p "$work/tables"
cp -r "$src/assets/StreamingAssets" "$work/tables/"
printf '{"card_tag": [\n  {"Number": "t",}\n]}\n' >"$work/tables/StreamingAssets/card_config/card_tag.json"
check broken_table 1 "[error] start-up stopped: cannot load table card_config/card_tag.json: line 2, column 18: unexpected '}'; expected string literal" -- \
  "$bin" --headless --frames 3 --data-dir "$work/d3" --assets "$work/tables" --resources "$src/assets/Resources"
# The same in a window, whose start reads the tables while the window opens.
check broken_table_window 1 "[error] start-up stopped: cannot load table card_config/card_tag.json: line 2, column 18: unexpected '}'; expected string literal" -- \
  "$bin" --frames 3 --data-dir "$work/d3w" --assets "$work/tables" --resources "$src/assets/Resources"

# A broken template (the first scene): its file, line and column.
mkdir -p "$work/res/Scenes"
printf '{"name": "first",\n "children": [}\n' >"$work/res/Scenes/first scene.json"
check broken_template 1 "[error] template malformed: $work/res/Scenes/first scene.json: line 2, column 15: unexpected '}'" -- \
  "$bin" --headless --frames 3 --data-dir "$work/d4" --resources "$work/res"

# A data folder the game may not write to.
mkdir -p "$work/locked"; chmod 555 "$work/locked"
check unwritable_data 1 "cannot write to the data folder $work/locked/ (Permission denied); give another with --data-dir" -- \
  as_user "$user_bin" --headless --frames 3 --data-dir "$work/locked" --assets "$work/mini"

# A save file the game may not read: named with the reason, and left alone.
mkdir -p "$work/closed"; chmod 777 "$work/closed"
echo 81 >"$work/closed/version.txt"; chmod 000 "$work/closed/version.txt"
check unreadable_save 1 "[error] start-up stopped: save file $work/closed/version.txt cannot be read (Permission denied); fix its permissions and start again (nothing was changed)" -- \
  as_user "$user_bin" --headless --frames 3 --data-dir "$work/closed" --assets "$work/mini"
[ -f "$work/closed/version.txt" ] || { echo "FAIL unreadable_save: the file was moved"; fail=1; }

# Save version 0: the profile is reset, and the line says where the old files went.
mkdir -p "$work/v0"
echo 0 >"$work/v0/version.txt"
echo '{"Level":3,"difficulty":1,"difficultyLock":2}' >"$work/v0/level.txt"
check version_0 0 "[error] the profile was reset (save version 0); the earlier files are kept in $work/v0/reset-" -- \
  "$bin" --headless --frames 3 --data-dir "$work/v0"

chmod -R u+rwX "$work" 2>/dev/null
exit $fail
