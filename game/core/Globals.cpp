/*
 * Holds the state that scenes and objects share, and routes the global number and flag accessors
 * through the same PropertyTable rules that objects use.
 */
#include "core/Globals.hpp"
#include "core/Object.hpp"

using namespace qrv;

String nextSceneName;

bool sceneChangeRequested = false;

P2World world{ 980.0 };

// Parallel to globalNumValues: entry i of one belongs to entry i of the other, so both must grow
// together.
Array<String> globalNumKeys;

Array<double> globalNumValues;

Array<String> globalFlagKeys;

std::string globalFlagValues;

Array<Object*> objectList;

Array<Vec2> spriteCells;

FrameLimiter frameLimiter;

double getGlobalNum(const StringView key)
{
	return PropertyTable::GetNum(globalNumKeys, globalNumValues, key);
}

void setGlobalNum(const StringView key, const double value)
{
	PropertyTable::SetNum(globalNumKeys, globalNumValues, key, value);
}

bool getGlobalFlag(const StringView key)
{
	return PropertyTable::GetFlag(globalFlagKeys, globalFlagValues, key);
}

void setGlobalFlag(const StringView key, const bool value)
{
	PropertyTable::SetFlag(globalFlagKeys, globalFlagValues, key, value);
}

void requestScene(const String& name)
{
	// A later request in the same frame replaces this name.
	nextSceneName = name;
	sceneChangeRequested = true;
}
