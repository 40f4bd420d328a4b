#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr and checks the tree as a Linux
# desktop sees it: programs, side files in the data folder, desktop entry, icons, MIME types
# with their magic, AppStream metadata and the thumbnailer; the installed programs find their
# data and make a thumbnail. Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
id=org.tilework.Tessera

for f in bin/tessera bin/tessera-cli; do
  [ -x "$root/$f" ] || fail "$f is not installed as a program"
done
for f in tessera.ch8 tessera.ch6 tessera.ch4; do
  [ "$(stat -c %s "$root/share/tessera/$f")" = 2048 ] || fail "font $f missing or not 2048 bytes"
done
[ -s "$root/share/tessera/tessera-help.html" ] || fail "help file missing"
[ ! -e "$root/bin/tessera.ch8" ] || fail "side files belong in the data folder"
for f in applications/$id.desktop metainfo/$id.metainfo.xml mime/packages/$id.xml \
         thumbnailers/tessera.thumbnailer icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$root/share/$f" ] || fail "share/$f missing"
done
# Each fixed-size icon is a PNG of its size (width and height from the IHDR chunk).
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$icon is $dims"
done
# Every MIME type the desktop entry and the thumbnailer name is defined by the package.
types=$(grep -o '<mime-type type="[^"]*"' "$root/share/mime/packages/$id.xml" | cut -d'"' -f2 | sort)
for file in "$root/share/applications/$id.desktop" "$root/share/thumbnailers/tessera.thumbnailer"; do
  listed=$(grep '^MimeType=' "$file" | cut -d= -f2 | tr ';' '\n' | grep -v '^$' | sort)
  [ "$listed" = "$types" ] || fail "$file lists other MIME types than the package defines"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
else
  echo "appstreamcli not installed: skipped"
fi
if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
  [ -s "$root/share/mime/application/x-zx-spectrum-tzx.xml" ] || fail "TZX type not compiled"
  grep -aq 'ZXTape!' "$root/share/mime/magic" || fail "TZX magic missing"
  grep -aq 'ZXST' "$root/share/mime/magic" || fail "SZX magic missing"
fi

# The installed programs work from the prefix: the data folder is found relative to them and
# the thumbnailer's command line runs.
"$root/bin/tessera-cli" --version >/dev/null || fail "installed tessera-cli does not run"
scr=$stage/screen.scr
head -c 6912 /dev/urandom >"$scr"
exec_line=$(grep '^Exec=' "$root/share/thumbnailers/tessera.thumbnailer" | cut -d= -f2-)
command=${exec_line//%i/$scr}
command=${command//%o/$stage/thumb.png}
command=${command//%s/128}
(PATH=$root/bin:$PATH; eval "$command") || fail "thumbnailer command failed: $command"
[ "$(od -An -tu1 -j16 -N8 "$stage/thumb.png" | awk '{print $3*256+$4 "x" $7*256+$8}')" = 128x96 ] ||
  fail "thumbnail is not 128 x 96"
echo "install tree OK"
