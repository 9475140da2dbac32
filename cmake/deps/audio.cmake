# engine/audio and its platform layers (media, mixer, fft, soundfont, speech): FFmpeg (compressed
# audio), libvorbisfile and libvorbisenc (Ogg Vorbis), opusfile (Opus), espeak-ng (speech), KissFFT
# (spectra) and FluidSynth (SoundFont synthesis). SDL2 comes with the core fragment. None of them
# appears in a public header. FFmpeg, espeak-ng and FluidSynth are opened at first use.
pkg_check_modules(MORVANE_AUDIO_CODECS REQUIRED IMPORTED_TARGET vorbis vorbisfile vorbisenc ogg opusfile kissfft-float)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_CODECS)
pkg_check_modules(MORVANE_AUDIO_DELAYED REQUIRED IMPORTED_TARGET
    libavformat libavcodec libavutil libswresample espeak-ng fluidsynth)
morvane_delay_load(PkgConfig::MORVANE_AUDIO_DELAYED DELAY avformat avcodec avutil swresample espeak-ng fluidsynth)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_DELAYED)
