#!/usr/bin/env bash
# Makes the small seed files of the fuzz targets in BUILD/seeds/TARGET, once: pictures of every
# kind the decoders take, the editor's own picture files, sibling messages and an installer.
set -euo pipefail
build=$1
seeds=$build/seeds
[ -f "$seeds/done" ] && exit 0
rm -rf "$seeds"
mkdir -p "$seeds"/{images,pictures,replay,sibling,setup,spectrum,zip}
cd "$seeds/images"
convert -size 24x16 plasma:fractal -depth 8 base.png
convert base.png -type truecolor bmp3:true24.bmp
convert base.png -colors 16 -type palette bmp3:pal4.bmp
convert base.png -colors 200 -type palette -compress rle bmp3:rle8.bmp
convert base.png -alpha set -channel A -evaluate set 50% bmp:alpha32.bmp
convert base.png -monochrome bmp3:mono.bmp
convert base.png -quality 70 plain.jpg
convert base.png -interlace JPEG progressive.jpg
convert base.png -colorspace Gray grey.jpg
convert base.png -sampling-factor 4:2:2 sub422.jpg
convert base.png -colors 32 plain.gif
convert base.png -transparent black -colors 16 -interlace GIF interlaced.gif
convert base.png -colors 8 PNG8:palette.png
convert base.png -colorspace Gray -depth 4 grey4.png
convert base.png -alpha set -channel A -evaluate set 40% -interlace PNG alpha.png
convert base.png -depth 16 deep.png
cli=$build/bin/tessera-cli
cd "$seeds/pictures"
"$cli" convert ../images/true24.bmp -o small.tes --size 32x16
"$cli" convert ../images/plain.gif -o screen.scr --size 256x192
"$cli" convert ../images/plain.gif -o screen.tes --size 256x192 --mono
"$cli" convert ../images/palette.png -o font.ch8 --size 128x128
cp screen.scr small.tes "$seeds/spectrum/"
# A screen tape for the replay: its blocks follow a TZX header the target puts first.
"$cli" convert screen.scr -o "$seeds/replay/screen.tzx" --name screen
# Sibling messages: a screen (stream, command 1), a named stream and a text, back to back.
cd "$seeds/sibling"
{ printf '\x01\x00\x01\x00\x00\x1b\x00\x00'; cat ../pictures/screen.scr; } > screen.bin
{ printf '\x02\x00\x01\x00\x0d\x00\x00\x00\x04\x00\x00\x00nameabcde'
  printf '\x00\x00\x01\x00\x05\x00\x00\x00hello'; } > named.bin
# An installer around a tiny program image, with a welcome text and two file kinds.
cd "$seeds/setup"
printf 'program image' > image.bin
printf 'Welcome\nto the test\n' > welcome.txt
(cd "$seeds/zip" && printf 'tiny' > tiny.txt && zip -q -X small.zip tiny.txt && rm tiny.txt)
QT_QPA_PLATFORM=offscreen "$build/bin/tessera-make-installer" image.bin ../zip/small.zip \
  install.bin Tiny '<PROGRAMS>Tiny' welcome.txt 'SCR (Spectrum screens) +|TAP (tapes)' 1.2
rm image.bin welcome.txt
touch "$seeds/done"
