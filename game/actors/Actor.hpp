// The conventions every actor shares: the body materials and filter, the creation order, the death
// step, the score helper, the sound helper, the hit test of the ordinary enemies and the setPos that
// moves the body with the object. Actors talk only through the object list and its properties, so
// the lookups here never hand out a pointer to a slot that does not exist.
#pragma once
#include <Morvane.hpp>
#include "core/Globals.hpp"
#include "core/Object.hpp"

// Players, enemies, bosses, bombs and the wall.
inline constexpr qrv::P2Material ActorMaterial{ .density = 1.0, .restitution = 0.1, .friction = 0.2, .restitutionThreshold = 1.0 };

// Wooden and iron boxes: heavy and not slippery.
inline constexpr qrv::P2Material BoxMaterial{ .density = 100.0, .restitution = 0.1, .friction = 1.0, .restitutionThreshold = 1.0 };

// Every body collides with every other.
inline constexpr qrv::P2Filter ActorFilter{ .categoryBits = 0x0001, .maskBits = 0xFFFF, .groupIndex = 0 };

// Truncation toward zero, as every hit rectangle is built.
[[nodiscard]] constexpr qrv::int32 truncToInt(double v) noexcept { return static_cast<qrv::int32>(v); }

// The creation order of every actor made at run time: zero-filled and constructed, added (its init
// runs while it is still at (0, 0)), then placed through its own setPos. Returns the new object so
// that the creator can set "dir" and the like afterwards.
template <class T>
T* createObject(qrv::Vec2 pos)
{
	T* object = NewObject<T>();
	const qrv::int32 slot = addObject(object);
	objectList[slot]->setPos(pos);
	return object;
}

// The setPos of every actor whose body follows its position: the object, then its body (an empty
// body ignores the move). The body's velocity is kept.
void setPosWithBody(Object& object, qrv::Vec2 p);

// The 16x16 hit box of the ordinary enemies, centred on the truncated position, overlapping `r`
// strictly on both axes.
[[nodiscard]] bool enemyIntersects(const Object& object, qrv::Rect r);

// Death: inactive and freed in the same step, body released. The slot is refilled by the next
// update pass.
void killObject(Object& object);

// Adds the points to the global "score".
void addScore(double points);

// Plays the named audio asset once at volume 1, pan 0, speed 1 on mix bus 0.
void playSound(qrv::StringView name);

// The camera offset ("Cam_x", "Cam_y") that turns a map position into a scene position.
[[nodiscard]] qrv::Vec2 cameraOffset();

// The object in the slot `index` names, or null when that is no slot of the list (an id that is not
// a whole number in range).
[[nodiscard]] Object* objectAt(double index);

// The first and the last object of the list with the tag, active or not; null when there is none.
[[nodiscard]] Object* findFirstByTag(qrv::StringView tag);

[[nodiscard]] Object* findLastByTag(qrv::StringView tag);

// The list id of an object the actor remembered, 0 when it remembered none (0 names no attacker).
[[nodiscard]] qrv::int32 idOrZero(const Object* object) noexcept;
