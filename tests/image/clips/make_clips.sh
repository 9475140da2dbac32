#!/bin/sh
# Writes the clips of the video reader's tests whose pixels carry an alpha channel: four 16x12
# frames at 10 fps, the left half see-through (alpha 0), the right half an opaque colour.
#   see-through.gif      GIF, decoded as BGRA: green 20c040 on the right
#   see-through-png.mov  PNG frames in QuickTime, decoded as RGBA: blue 2040c0 on the right
# Run with Debian's ffmpeg from this folder; the output is committed.
set -eu
cd "$(dirname "$0")"

frames() {
	echo "color=c=0x$1:s=16x12:r=10:d=0.4,format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='if(lt(X,8),0,255)'"
}

ffmpeg -y -hide_banner -loglevel error -f lavfi -i "$(frames 20c040)" \
	-filter_complex "[0]split[a][b];[a]palettegen=reserve_transparent=1[p];[b][p]paletteuse=alpha_threshold=128" \
	-fflags +bitexact -flags:v +bitexact -f gif see-through.gif
ffmpeg -y -hide_banner -loglevel error -f lavfi -i "$(frames 2040c0)" \
	-c:v png -pix_fmt rgba -fflags +bitexact -flags:v +bitexact -f mov see-through-png.mov
