# engine/audio and its platform layers (media, mixer, fft, soundfont, speech): FFmpeg (compressed
# audio), libvorbisfile and libvorbisenc (Ogg Vorbis), opusfile (Opus), espeak-ng (speech), KissFFT
# (spectra) and FluidSynth (SoundFont synthesis). SDL2 comes with the core fragment. None of them
# appears in a public header.
pkg_check_modules(MORVANE_AUDIO_CODECS REQUIRED IMPORTED_TARGET
    libavformat libavcodec libavutil libswresample vorbis vorbisfile vorbisenc ogg opusfile espeak-ng
    kissfft-float fluidsynth)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_CODECS)
