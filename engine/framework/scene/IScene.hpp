// IScene<State, Data>: the base class of the scenes of a SceneManager (declared with it).
#pragma once
#include "framework/scene/SceneManager.hpp"
