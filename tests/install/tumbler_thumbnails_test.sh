#!/usr/bin/env bash
# The thumbnails a file manager shows, made by tumbler itself: on a private session bus it finds
# the staged .thumbnailer entry, runs the staged tessera-cli on a few of our files and must leave
# a PNG of each in its cache (and none for a file that is no tape).
# Usage: tumbler_thumbnails_test.sh BUILD_DIR   (exit 77: tumbler or D-Bus tools missing)
set -euo pipefail

if [ "${1:-}" = --on-bus ]; then
  # Inside dbus-run-session: queue the files, then wait for tumbler to say it has finished.
  shift
  uris=() types=()
  while [ $# -gt 0 ]; do uris+=("file://$1"); types+=("$2"); shift 2; done
  as_list() { local out="" x; for x; do out+="${out:+, }'$x'"; done; echo "[$out]"; }
  call() {
    gdbus call --session --dest org.freedesktop.thumbnails.Thumbnailer1 \
      --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
      --method "org.freedesktop.thumbnails.Thumbnailer1.$1" "${@:2}"
  }
  # Starting the service first lets the monitor see all its signals; they go to the caller
  # alone, so a monitor of the whole bus is needed to see them.
  call GetSupported >/dev/null
  signals=$(mktemp)
  dbus-monitor --session "type='signal',interface='org.freedesktop.thumbnails.Thumbnailer1'" \
    >"$signals" &
  monitor=$!
  sleep 0.5
  call Queue "$(as_list "${uris[@]}")" "$(as_list "${types[@]}")" normal default 0 >/dev/null
  for _ in $(seq 150); do
    grep -q 'member=Finished' "$signals" && break
    sleep 0.2
  done
  kill "$monitor"
  cat "$signals"
  rm -f "$signals"
  exit 0
fi

build=$(cd "$1" && pwd)
tumblerd=$(ls /usr/lib/*/tumbler-1/tumblerd 2>/dev/null | head -n 1 || true)
for tool in dbus-run-session dbus-monitor gdbus md5sum; do
  command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
done
[ -n "$tumblerd" ] || { echo "tumbler not installed: skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$work/bus.log" ] && cat "$work/bus.log" >&2; exit 1; }

DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
cli=$work/stage/usr/bin/tessera-cli
files=$work/files
mkdir -p "$files" "$work/home" "$work/cache"
# A screen of stripes, and the same screen in a tape of each kind and a text picture.
head -c 6144 /dev/zero | tr '\0' '\125' >"$files/stripes.scr"
head -c 768 /dev/zero | tr '\0' '\070' >>"$files/stripes.scr"
"$cli" convert "$files/stripes.scr" -o "$files/stripes.tap" --name stripes
"$cli" convert "$files/stripes.scr" -o "$files/stripes.tzx" --name stripes
"$cli" convert "$files/stripes.scr" -o "$files/stripes.tes"
printf 'no tape at all' >"$files/junk.tap"

made=(stripes.scr application/x-tilework-scr stripes.tap application/x-zx-spectrum-tap
      stripes.tzx application/x-zx-spectrum-tzx stripes.tes application/x-tilework-tes)
queue=()
for ((i = 0; i < ${#made[@]}; i += 2)); do queue+=("$files/${made[i]}" "${made[i + 1]}"); done
queue+=("$files/junk.tap" application/x-zx-spectrum-tap)

HOME=$work/home XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/home/.local/share \
  XDG_DATA_DIRS=$work/stage/usr/share:/usr/local/share:/usr/share \
  PATH=$work/stage/usr/bin:$PATH \
  dbus-run-session -- bash "$0" --on-bus "${queue[@]}" >"$work/bus.log" 2>&1 ||
  fail "the session bus or tumbler failed"

for ((i = 0; i < ${#made[@]}; i += 2)); do
  sum=$(printf %s "file://$files/${made[i]}" | md5sum | cut -d' ' -f1)
  png=$work/cache/thumbnails/normal/$sum.png
  [ -s "$png" ] || fail "no thumbnail of ${made[i]}"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the thumbnail of ${made[i]} is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = 128x96 ] || fail "the thumbnail of ${made[i]} is $dims, not 128x96"
done
grep -q 'member=Finished' "$work/bus.log" || fail "tumbler did not finish in 30 s"
sum=$(printf %s "file://$files/junk.tap" | md5sum | cut -d' ' -f1)
[ ! -e "$work/cache/thumbnails/normal/$sum.png" ] || fail "a thumbnail of a file that is no tape"
grep -A3 'member=Error' "$work/bus.log" | grep -q "junk.tap" || fail "no error for a file that is no tape"
echo "tumbler made thumbnails of $(( ${#made[@]} / 2 )) files"
