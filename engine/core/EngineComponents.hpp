// Every component interface of the engine object, for the code that drives all of them (the
// engine object, start-up and the frame). Components that another subsystem has not built yet
// are declared in placeholder/; that subsystem replaces its line here.
#pragma once
#include "core/EngineInstance.hpp"

// Engine core
#include "core/addon/IMorvaneAddon.hpp"
#include "core/network/IMorvaneNetwork.hpp"
#include "core/scene/IMorvaneScene.hpp"
#include "core/useraction/IMorvaneUserAction.hpp"
#include "core/profiler/IMorvaneAssetMonitor.hpp"
#include "core/profiler/IMorvaneProfiler.hpp"
#include "core/profiler/IMorvaneResource.hpp"
#include "core/system/IMorvaneSystem.hpp"
#include "core/logger/IMorvaneLogger.hpp"
#include "core/license/IMorvaneLicenseManager.hpp"
#include "core/IMorvaneEmpty.hpp"

// Window and input
#include "core/window/IMorvaneWindow.hpp"
#include "core/window/IMorvaneCursor.hpp"
#include "core/window/IMorvaneConsole.hpp"
#include "core/window/IMorvaneClipboard.hpp"
#include "core/window/IMorvaneToastNotification.hpp"
#include "core/input/IMorvaneKeyboard.hpp"
#include "core/input/IMorvaneMouse.hpp"
#include "core/input/IMorvaneXInput.hpp"
#include "core/input/IMorvaneGamepad.hpp"
#include "core/input/IMorvanePentablet.hpp"
#include "core/input/IMorvaneTextInput.hpp"
#include "core/input/IMorvaneDragDrop.hpp"

// Other subsystems
#include "image/codec/IMorvaneImageDecoder.hpp"
#include "image/codec/IMorvaneImageEncoder.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"
#include "graphics/IMorvaneRenderer.hpp"
#include "graphics/IMorvaneScreenCapture.hpp"
#include "graphics/IMorvaneShader.hpp"
#include "graphics/IMorvaneTexture.hpp"
#include "renderer2d/IMorvaneTrailRenderer.hpp"
#include "renderer3d/IMorvaneRenderer3D.hpp"
#include "renderer3d/IMorvaneMesh.hpp"
#include "renderer3d/IMorvaneModel.hpp"
#include "renderer3d/IMorvanePrimitiveMesh.hpp"
#include "audio/IMorvaneAudio.hpp"
#include "audio/codec/IMorvaneAudioCodec.hpp"
#include "audio/codec/IMorvaneAudioDecoder.hpp"
#include "audio/codec/IMorvaneAudioEncoder.hpp"
#include "audio/IMorvaneFFT.hpp"
#include "audio/IMorvaneSoundFont.hpp"
#include "audio/IMorvaneTextToSpeech.hpp"
#include "font/IMorvaneFont.hpp"
#include "font/IMorvanePrint.hpp"
#include "font/IMorvaneGUI.hpp"
#include "framework/effect/IMorvaneEffect.hpp"
#include "script/IMorvaneScript.hpp"

// Framework
#include "framework/asset/IMorvaneAsset.hpp"
