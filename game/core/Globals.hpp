// The game's process-wide state: the pending scene change, the physics world, the object list, the
// cells of the current sprite sheet, the frame limiter, and the global number and flag tables
// ("score", "hiscore", "Cam_x", "Cam_y", "havejet", "havegun", "haveengine") that survive scene
// changes. Engine main thread only.
#pragma once
#include <string>
#include <Morvane.hpp>

class Object;

extern qrv::String nextSceneName;

extern bool sceneChangeRequested;

// Gravity 980; replaced by a new world at every scene change.
extern qrv::P2World world;

extern qrv::Array<qrv::String> globalNumKeys;

extern qrv::Array<double> globalNumValues;

extern qrv::Array<qrv::String> globalFlagKeys;

extern std::string globalFlagValues;

// Index = Object::id.
extern qrv::Array<Object*> objectList;

// Top-left pixel of each 16x16 cell of the current sprite sheet.
extern qrv::Array<qrv::Vec2> spriteCells;

struct FrameLimiter
{
	qrv::Stopwatch stopwatch;

	qrv::int32 targetRate = 60;
};

extern FrameLimiter frameLimiter;

[[nodiscard]] double getGlobalNum(qrv::StringView key);

void setGlobalNum(qrv::StringView key, double value);

[[nodiscard]] bool getGlobalFlag(qrv::StringView key);

void setGlobalFlag(qrv::StringView key, bool value);

// Stores the name and marks the change pending; the frame loop carries it out after this frame's
// scene update.
void requestScene(const qrv::String& name);
