// Engine core: start-up, the engine object, the frame, logging, user actions, scene timing,
// troubleshooting, system utilities, profiler and add-ons.
#pragma once

#include "core/EngineOption.hpp"
#include "core/EngineInstance.hpp"
#include "core/Log.hpp"
#include "core/MessageBox.hpp"
#include "core/AssetHandleTable.hpp"
#include "core/addon/Addon.hpp"
#include "core/profiler/Profiler.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/DLL.hpp"
#include "core/system/System.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "core/useraction/UserAction.hpp"
#include "core/window/Window.hpp"
