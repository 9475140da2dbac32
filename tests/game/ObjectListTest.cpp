// The object list, the placeholders of dead objects, the draw layers and the property tables.
#include <gtest/gtest.h>
#include "game/support/GameSeams.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"

using namespace qrv;
using taldrin::test::ResetGameState;

namespace
{
	// Counts its calls and remembers the order of the updates and draws of all probes.
	class Probe : public Object
	{
	public:

		// Shared by all probes, so one list shows the order across different objects. It is static
		// and outlives a test, which is why SetUp empties it.
		static inline std::vector<std::string> events;

		std::string label;

		int32 inits = 0;

		int32 updates = 0;

		int32 draws = 0;

		void init() override { ++inits; }

		void update() override
		{
			++updates;
			events.push_back("update " + label);
		}

		void draw() override
		{
			++draws;
			events.push_back("draw " + label);
		}
	};

	class ObjectListTest : public ::testing::Test
	{
	protected:

		void SetUp() override
		{
			ResetGameState();
			Probe::events.clear();
		}

		void TearDown() override
		{
			ResetGameState();
		}

		Probe* add(const std::string& label, const int32 layer = 0)
		{
			Probe* probe = NewObject<Probe>();
			probe->label = label;
			probe->layer = layer;
			addObject(probe);
			return probe;
		}

		// Only sets the fields the list reads and destroys nothing. The name matters to
		// updateObjects: the default "dead" makes the pass swap in a placeholder, while "null"
		// leaves the object in its slot.
		static void kill(Object* object, const String& name = U"dead")
		{
			object->name = name;
			object->active = false;
			object->freed = true;
		}
	};

	// Storage is zero-filled before the constructor runs, as every creator of the game expects.
	class Unset : public Object
	{
	public:

		int32 count;

		double speed;

		Object* target;

		bool flag;

		// The empty body leaves the four fields above without a value, so what the test reads is
		// what the storage held. With a defaulted constructor, value-initialization could zero
		// them by itself and hide a missing zero fill.
		Unset() {}
	};

	class Counted : public Object
	{
	public:
		// SetUp does not reset this count, so a test that uses it has to bring it back to 0
		// itself.
		static inline int32 alive = 0;
		Counted() { ++alive; }
		~Counted() override { --alive; }
	};
}

TEST_F(ObjectListTest, NewObjectsStartZeroFilledWithTheDefaults)
{
	for (int pass = 0; pass < 3; ++pass)
	{
		// Dirty the allocator's free storage first, so a reused block would show.
		for (int i = 0; i < 64; ++i)
		{
			Unset* dirty = NewObject<Unset>();
			dirty->count = -1;
			dirty->speed = 3.5;
			dirty->flag = true;
		}
		ObjectArena::FreeAll();

		const Unset* object = NewObject<Unset>();
		EXPECT_EQ(object->count, 0);
		EXPECT_EQ(object->speed, 0.0);
		EXPECT_EQ(object->target, nullptr);
		EXPECT_FALSE(object->flag);
		EXPECT_EQ(object->id, 0);
		EXPECT_EQ(object->name, U"null");
		EXPECT_EQ(object->tag, U"null");
		EXPECT_EQ(object->pos, Vec2(0, 0));
		EXPECT_TRUE(object->active);
		EXPECT_FALSE(object->freed);
		EXPECT_TRUE(object->body.isEmpty());
		EXPECT_EQ(object->layer, 0);
	}
}

TEST_F(ObjectListTest, AddObjectFillsTheFirstFreedSlotsThenAppends)
{
	std::vector<Probe*> probes;
	for (int i = 0; i < 7; ++i)
	{
		probes.push_back(add(std::to_string(i)));
	}
	// Slot 5 dies before slot 2, yet slot 2 is filled first: reuse goes by slot order, not by
	// order of death. No update pass runs in between, so the freed flag alone opens a slot.
	kill(probes[5]);
	kill(probes[2]);

	Probe* a = NewObject<Probe>();
	EXPECT_EQ(addObject(a), 2);
	EXPECT_EQ(a->id, 2);
	EXPECT_EQ(a->inits, 1);
	Probe* b = NewObject<Probe>();
	EXPECT_EQ(addObject(b), 5);
	EXPECT_EQ(b->id, 5);
	Probe* c = NewObject<Probe>();
	EXPECT_EQ(addObject(c), 7);
	// Seven probes plus one appended; the two that went into freed slots did not lengthen the
	// list.
	EXPECT_EQ(objectList.size(), 8u);
	EXPECT_EQ(objectList[2], a);
	EXPECT_EQ(objectList[5], b);

	clearObjects();
	Probe* first = NewObject<Probe>();
	EXPECT_EQ(addObject(first), 0);
	EXPECT_EQ(first->id, 0);
}

TEST_F(ObjectListTest, InitRunsInsideAddObjectBeforeTheCreatorSetsThePosition)
{
	class Where : public Object
	{
	public:
		// A start value that init cannot produce here, so (0, 0) below proves that init ran.
		Vec2 atInit{ -1, -1 };
		void init() override { atInit = pos; }
	};

	Where* object = NewObject<Where>();
	addObject(object);
	object->setPos(Vec2{ 40, 50 });
	EXPECT_EQ(object->atInit, Vec2(0, 0));
	EXPECT_EQ(object->pos, Vec2(40, 50));

	// Runs init again on an object already in the list, so an init must tolerate being called more
	// than once.
	initObjects();
	EXPECT_EQ(object->atInit, Vec2(40, 50));
}

TEST_F(ObjectListTest, UpdatePassReplacesDeadObjectsByPlaceholders)
{
	Probe* alive = add("alive");
	Probe* dead = add("dead");
	Probe* deadNamedNull = add("null");
	kill(dead, U"PBullet");
	kill(deadNamedNull, U"null");

	updateObjects();

	// A dead object with a name gives way to a nomeobj: named "null", inactive, freed, id 0.
	ASSERT_NE(objectList[1], dead);
	const Object* placeholder = objectList[1];
	EXPECT_NE(dynamic_cast<const nomeobj*>(placeholder), nullptr);
	EXPECT_EQ(placeholder->name, U"null");
	EXPECT_EQ(placeholder->tag, U"null");
	EXPECT_FALSE(placeholder->active);
	EXPECT_TRUE(placeholder->freed);
	// The placeholder sits in slot 1 but has id 0, so its id does not tell its slot.
	EXPECT_EQ(placeholder->id, 0);
	// The replaced object can still be read: the pass drops it from the list, but the arena keeps
	// it until FreeAll.
	EXPECT_EQ(dead->updates, 0);

	// One already named "null" keeps its slot, and is neither updated nor replaced.
	EXPECT_EQ(objectList[2], deadNamedNull);
	EXPECT_EQ(deadNamedNull->updates, 0);
	EXPECT_EQ(alive->updates, 1);

	// Both slots are free for the next objects, in slot order.
	Probe* next = NewObject<Probe>();
	EXPECT_EQ(addObject(next), 1);
	Probe* after = NewObject<Probe>();
	EXPECT_EQ(addObject(after), 2);
}

TEST_F(ObjectListTest, ObjectsAddedDuringThePassAtTheEndAreUpdatedInIt)
{
	class Spawner : public Object
	{
	public:
		Probe* child = nullptr;
		Probe* intoFreedSlot = nullptr;
		void update() override
		{
			// Spawns in the first update only; otherwise the second pass would add two more
			// probes.
			if (child == nullptr)
			{
				intoFreedSlot = NewObject<Probe>();
				intoFreedSlot->label = "low";
				addObject(intoFreedSlot);
				child = NewObject<Probe>();
				child->label = "end";
				addObject(child);
			}
		}
	};

	Probe* victim = add("victim");
	Spawner* spawner = NewObject<Spawner>();
	addObject(spawner);
	kill(victim, U"null");

	updateObjects();
	ASSERT_NE(spawner->child, nullptr);
	EXPECT_EQ(spawner->intoFreedSlot->id, 0);
	// The victim's slot 0 lies before the spawner's slot 1, so the pass has already gone by and
	// the new object waits for the next one. The child lands in slot 2, still ahead, which works
	// only if the pass notices the list growing.
	EXPECT_EQ(spawner->intoFreedSlot->updates, 0);
	EXPECT_EQ(spawner->child->updates, 1);

	updateObjects();
	EXPECT_EQ(spawner->intoFreedSlot->updates, 1);
	EXPECT_EQ(spawner->child->updates, 2);
}

TEST_F(ObjectListTest, DrawPassGoesLayerByLayerInListOrder)
{
	add("a", 2);
	add("b", 0);
	add("c", 10);
	Probe* above = add("above", 11);
	Probe* below = add("below", -1);
	add("d", 2);
	Probe* inactive = add("inactive", 0);
	inactive->active = false;

	updateObjects();
	// Drops the update events, so the comparison below sees draws alone.
	Probe::events.clear();
	drawObjects();

	// Layers 0 to 10 are drawn in rising order, and list order decides within a layer: b (0), then
	// a and d (both 2), then c (10). Layers -1 and 11 fall outside the range, so those probes are
	// updated but not drawn.
	EXPECT_EQ(Probe::events, (std::vector<std::string>{ "draw b", "draw a", "draw d", "draw c" }));
	EXPECT_EQ(above->updates, 1);
	EXPECT_EQ(above->draws, 0);
	EXPECT_EQ(below->updates, 1);
	EXPECT_EQ(below->draws, 0);
	EXPECT_EQ(inactive->updates, 0);
}

TEST_F(ObjectListTest, PropertyTablesKeepInsertionOrderAndExactKeys)
{
	Object* object = NewObject<Object>();

	EXPECT_EQ(object->getNum(U"hp"), 0.0);
	EXPECT_FALSE(object->getFlag(U"start"));
	// Reading a missing key gives 0 or false and must not add the key.
	EXPECT_TRUE(object->numKeys.empty());
	EXPECT_TRUE(object->flagKeys.empty());

	object->setNum(U"hp", 5);
	object->setNum(U"HP", 7);
	object->setNum(U"hp", -2);
	object->setFlag(U"start", true);
	object->setFlag(U"start", false);
	object->setFlag(U"seald", true);

	// Writing "hp" again changes its value in place: it stays first, with -2 in place of 5. "HP"
	// is a key of its own, because case counts.
	EXPECT_EQ(object->numKeys, (Array<String>{ U"hp", U"HP" }));
	EXPECT_EQ(object->numValues, (Array<double>{ -2, 7 }));
	EXPECT_EQ(object->getNum(U"hp"), -2.0);
	EXPECT_EQ(object->getNum(U"HP"), 7.0);
	EXPECT_EQ(object->getNum(U" hp"), 0.0);
	EXPECT_EQ(object->flagKeys, (Array<String>{ U"start", U"seald" }));
	// One byte per flag, in key order: start is 0, seald is 1. The length is given because the
	// literal begins with a zero byte, where a plain C string would end.
	EXPECT_EQ(object->flagValues, std::string("\0\1", 2));
}

TEST_F(ObjectListTest, GlobalTablesFollowTheSameRulesAndSurviveSceneChanges)
{
	EXPECT_EQ(getGlobalNum(U"score"), 0.0);
	EXPECT_TRUE(globalNumKeys.empty());

	setGlobalNum(U"score", 100);
	setGlobalNum(U"score", 300);
	setGlobalFlag(U"havejet", true);
	EXPECT_EQ(globalNumKeys, (Array<String>{ U"score" }));
	EXPECT_EQ(getGlobalNum(U"score"), 300.0);
	EXPECT_TRUE(getGlobalFlag(U"havejet"));
	EXPECT_FALSE(getGlobalFlag(U"havegun"));

	requestScene(U"Stage4");
	requestScene(U"Stage7");
	// A later request overwrites an earlier one; they do not queue.
	EXPECT_EQ(nextSceneName, U"Stage7");
	EXPECT_TRUE(sceneChangeRequested);
}

TEST_F(ObjectListTest, TheArenaFreesEveryObjectItOwns)
{
	std::vector<Counted*> objects;
	for (int i = 0; i < 10; ++i)
	{
		objects.push_back(NewObject<Counted>());
		addObject(objects.back());
	}
	for (Counted* object : objects)
	{
		kill(object);
	}
	updateObjects();
	EXPECT_EQ(Counted::alive, 10);
	// Ten objects and the ten placeholders that replaced them.
	EXPECT_EQ(ObjectArena::OwnedCount(), 20u);

	// The list goes first, because FreeAll destroys the objects and would leave its pointers
	// dangling.
	clearObjects();
	ObjectArena::FreeAll();
	EXPECT_EQ(Counted::alive, 0);
	EXPECT_EQ(ObjectArena::OwnedCount(), 0u);
}
