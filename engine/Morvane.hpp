// Morvane: the umbrella header. A program includes this one header and defines `void Main()`.
#pragma once

#include "base/Base.hpp"
#include "geometry/Geometry.hpp"
#include "geometry/Shapes.hpp"
#include "image/Image.hpp"
#include "core/Core.hpp"
#include "audio/Audio.hpp"
#include "audio/AudioFile.hpp"
#include "font/Print.hpp"
#include "script/Script.hpp"

// The program's entry point, called on the engine thread once the engine has started.
void Main();
