# engine/audio, platform/media and platform/mixer: FFmpeg (compressed audio), libvorbisfile and
# libvorbisenc (Ogg Vorbis), opusfile (Opus) and espeak-ng (the mixer's speech source). SDL2 comes
# with the core fragment. None of them appears in a public header.
pkg_check_modules(MORVANE_AUDIO_CODECS REQUIRED IMPORTED_TARGET
    libavformat libavcodec libavutil libswresample vorbis vorbisfile vorbisenc ogg opusfile espeak-ng)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_AUDIO_CODECS)
