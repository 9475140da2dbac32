// What the enemies of the stage maps share beyond the actor conventions.
#pragma once
#include "actors/Actor.hpp"

// The push an enemy takes with a hit: up, and away from the attacker's side. None when the
// attacker's id names no slot of the list.
inline void knockBack(Object& target)
{
	if (const Object* source = objectAt(target.getNum(U"damegeid")))
	{
		target.body.applyLinearImpulse(qrv::Vec2{ (source->pos.x > target.pos.x) ? -3.0 : 3.0, -3.0 });
	}
}
