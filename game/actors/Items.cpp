/*
 * Lets the player collect items by testing a box around each item against the player's own hit
 * test on every update. getjet searches the list each time and marks the player object itself. The
 * other three keep the player found at init, change global flags and request a scene, so the
 * player must already be in the list when their init runs.
 */
#include "actors/Items.hpp"
#include "core/Hiscore.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

namespace
{
	[[nodiscard]] bool touchedBy(Object* player, const Object& item)
	{
		// The null test comes first, so an item that found no player at init is simply never
		// touched.
		return (player != nullptr) && player->intersects(itemPickupRect(item));
	}

	// The engine and the wing bob 2 pixels up during the even seconds of their "time".
	[[nodiscard]] Vec2 evenSecondLift(const Object& item)
	{
		// Truncation leaves whole seconds: 2.7 becomes 2 and lifts the picture, 3.1 becomes 3 and
		// leaves it level.
		return ((static_cast<int64>(item.getNum(U"time")) % 2) == 0) ? Vec2{ 0, -2 } : Vec2{ 0, 0 };
	}
}

Rect itemPickupRect(const Object& item)
{
	return Rect{ truncToInt(item.pos.x) - 8, truncToInt(item.pos.y) - 8, 16, 16 };
}

// ---- getjet ------------------------------------------------------------------------------------

void getjet::init()
{
	name = U"getjet";
	tag = U"item";
}

void getjet::update()
{
	const Rect pickup = itemPickupRect(*this);
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		Object* object = objectList[i];
		if (object->intersects(pickup) && (object->tag == U"Player"))
		{
			// Two flags on two objects: the item's own hides its picture, the player's grants the
			// jet.
			setFlag(U"getjet", true);
			object->setFlag(U"havejet", true);
		}
	}
}

void getjet::draw()
{
	if (getFlag(U"getjet"))
	{
		return;
	}
	// Follows the scene time, not a clock of its own, and sits 2 pixels lower in odd seconds.
	const Vec2 bob = ((static_cast<int64>(Scene::Time()) % 2) != 0) ? Vec2{ 0, 2 } : Vec2{ 0, 0 };
	drawSpriteAt(pos + cameraOffset() + bob, 229, false);
}

// ---- LeilGun -----------------------------------------------------------------------------------

void LeilGun::init()
{
	name = U"Railgun";
	tag = U"Item";
	bobClock.start();
	player = findFirstByTag(U"Player");
}

void LeilGun::update()
{
	if (touchedBy(player, *this))
	{
		setGlobalFlag(U"havegun", true);
		killObject(*this);
		requestScene(U"Stage4");
	}
}

void LeilGun::draw()
{
	const int32 s = bobClock.s();
	// The lift alternates between 6 and 5 pixels from one second to the next.
	drawSpriteAt(pos + cameraOffset() + Vec2{ 0.0, static_cast<double>((s % 2) - 6) }, 6, false);
}

// ---- PowerEngine -------------------------------------------------------------------------------

void PowerEngine::init()
{
	name = U"PowerEngine";
	tag = U"Item";
	player = findLastByTag(U"Player");
}

void PowerEngine::update()
{
	setNum(U"time", getNum(U"time") + Scene::DeltaTime());
	if (touchedBy(player, *this))
	{
		setGlobalFlag(U"haveengine", true);
		requestScene(U"Stage7");
	}
}

void PowerEngine::draw()
{
	drawSpriteAt(pos + cameraOffset() + evenSecondLift(*this), 189, false);
}

// ---- Wing --------------------------------------------------------------------------------------

void Wing::init()
{
	name = U"Wing";
	tag = U"Item";
	player = findLastByTag(U"Player");
}

void Wing::update()
{
	setNum(U"time", getNum(U"time") + Scene::DeltaTime());
	if (not touchedBy(player, *this))
	{
		return;
	}

	// Strictly greater, so equalling the record saves nothing.
	if (getGlobalNum(U"score") > getGlobalNum(U"hiscore"))
	{
		saveScore(U"Data.ini");
	}
	loadSpriteSheet(Resource(U"Asset/Sprite/Title.png"));
	// Takes back what the gun and the engine set globally, so their flags do not follow the player
	// to the title.
	setGlobalFlag(U"havejet", false);
	setGlobalFlag(U"havegun", false);
	setGlobalFlag(U"haveengine", false);
	requestScene(U"Title");
}

void Wing::draw()
{
	drawSpriteAt(pos + cameraOffset() + evenSecondLift(*this), 62, false);
}
