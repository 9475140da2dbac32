// The high score between runs: Data.ini, section `score`, key `score` (10000 when the file is
// missing). The title reads it every time it starts; the ending item writes a score that beats it.
#pragma once
#include <Morvane.hpp>

// Sets the global number "hiscore" from the file. A document with a section but no integer
// `score.score` throws ParseError (the program ends through the engine's error report).
void loadHiscore(const qrv::String& path);

// Writes the global number "score" (truncated to int32) as the high score, in a fresh document.
// The file is replaced atomically; a failed save leaves the old one in place, silently.
void saveScore(const qrv::String& path);
