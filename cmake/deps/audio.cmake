# engine/audio and its platform layers (media, mixer, fft, soundfont, speech): FFmpeg (compressed
# audio), libvorbisfile and libvorbisenc (Ogg Vorbis), opusfile (Opus), espeak-ng (speech), KissFFT
# (spectra) and FluidSynth (SoundFont synthesis). SDL2 comes with the core fragment. None of them
# appears in a public header. FFmpeg, espeak-ng and FluidSynth are opened at first use.
# opusfile is opened at the first Opus file read too (its first call, the open, reads zero as
# failure); libvorbisfile's open answers 0 for success, so it stays linked.
morvane_find_modules(MORVANE_AUDIO_CODECS vorbis:libvorbis-dev vorbisfile:libvorbis-dev vorbisenc:libvorbis-dev
    ogg:libogg-dev opusfile:libopusfile-dev kissfft-float:libkissfft-dev)
morvane_delay_load(PkgConfig::MORVANE_AUDIO_CODECS DELAY opusfile KEEP vorbis vorbisfile vorbisenc ogg kissfft-float)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_CODECS)
morvane_find_modules(MORVANE_AUDIO_DELAYED libavformat:libavformat-dev libavcodec:libavcodec-dev
    libavutil:libavutil-dev libswresample:libswresample-dev espeak-ng:libespeak-ng-dev fluidsynth:libfluidsynth-dev)
morvane_delay_load(PkgConfig::MORVANE_AUDIO_DELAYED DELAY avformat avcodec avutil swresample espeak-ng fluidsynth)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_DELAYED)
