/*
 * Implements keyed properties, the object list and the memory behind it. An object is created into
 * the arena, then addObject gives it a slot; once it marks itself freed, updateObjects swaps in a
 * placeholder and addObject may reuse the slot. The list only points at objects: clearObjects
 * drops the pointers, and FreeAll, which must come after it, destroys the objects.
 */
#include "core/Object.hpp"
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/Globals.hpp"
#include "core/Sprite.hpp"

using namespace qrv;

// ---- Properties -------------------------------------------------------------------------------

namespace PropertyTable
{
	namespace
	{
		// The first equal key in insertion order, or keys.size().
		size_t Find(const Array<String>& keys, const StringView key)
		{
			for (size_t i = 0; i < keys.size(); ++i)
			{
				if (keys[i] == key)
				{
					return i;
				}
			}
			return keys.size();
		}
	}

	double GetNum(const Array<String>& keys, const Array<double>& values, const StringView key)
	{
		const size_t i = Find(keys, key);
		// Find returns keys.size() for a missing key, which is out of range here because both
		// arrays grow together, so the result is 0.0.
		return (i < values.size()) ? values[i] : 0.0;
	}

	void SetNum(Array<String>& keys, Array<double>& values, const StringView key, const double value)
	{
		const size_t i = Find(keys, key);
		if (i < keys.size())
		{
			values[i] = value;
			return;
		}
		keys.push_back(String{ key });
		values.push_back(value);
	}

	bool GetFlag(const Array<String>& keys, const std::string& values, const StringView key)
	{
		const size_t i = Find(keys, key);
		return (i < values.size()) && (values[i] != 0);
	}

	void SetFlag(Array<String>& keys, std::string& values, const StringView key, const bool value)
	{
		const size_t i = Find(keys, key);
		if (i < keys.size())
		{
			values[i] = static_cast<char>(value);
			return;
		}
		keys.push_back(String{ key });
		values.push_back(static_cast<char>(value));
	}
}

double Object::getNum(const StringView key) const
{
	return PropertyTable::GetNum(numKeys, numValues, key);
}

void Object::setNum(const StringView key, const double value)
{
	PropertyTable::SetNum(numKeys, numValues, key, value);
}

bool Object::getFlag(const StringView key) const
{
	return PropertyTable::GetFlag(flagKeys, flagValues, key);
}

void Object::setFlag(const StringView key, const bool value)
{
	PropertyTable::SetFlag(flagKeys, flagValues, key, value);
}

void nomeobj::init()
{
	name = U"null";
	tag = U"null";
	// Inactive keeps the placeholder out of the update and draw passes, freed offers its slot to
	// addObject, and the name "null" stops updateObjects from replacing it again.
	active = false;
	freed = true;
	body.release();
}

// ---- The list ---------------------------------------------------------------------------------

int32 addObject(Object* object)
{
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		if (objectList[i]->freed)
		{
			objectList[i] = object;
			// The slot and id are set before init runs, so init can use its id, and an init that
			// adds further objects is not handed this slot.
			object->id = static_cast<int32>(i);
			object->init();
			return static_cast<int32>(i);
		}
	}
	objectList.push_back(object);
	// Taken before init, which may append more objects and change the size.
	const int32 index = static_cast<int32>(objectList.size() - 1);
	object->id = index;
	object->init();
	return index;
}

void updateObjects()
{
	// The size is read again at every step: objects added during the pass are updated in it.
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		// Without the name test each free slot would allocate a new placeholder every frame, all
		// kept until the scene's arena is freed.
		if (objectList[i]->freed && (objectList[i]->name != U"null"))
		{
			Object* placeholder = NewObject<nomeobj>();
			objectList[i] = placeholder;
			placeholder->init();
		}
		// An object added during the pass into a slot already behind i gets its first update in
		// the next pass.
		if (objectList[i]->active)
		{
			objectList[i]->update();
		}
	}
}

void drawObjects()
{
	// Lives for all layers, so sprites share the sheet texture fetched by the first one instead of
	// each looking it up.
	const SpriteDrawPass pass;
	for (int32 layer = 0; layer <= 10; ++layer)
	{
		for (size_t i = 0; i < objectList.size(); ++i)
		{
			Object* object = objectList[i];
			if ((object->layer == layer) && object->active)
			{
				object->draw();
			}
		}
	}
}

void clearObjects()
{
	objectList.clear();
	objectList.shrink_to_fit();
}

void initObjects()
{
	for (size_t i = 0; i < objectList.size(); ++i)
	{
		objectList[i]->init();
	}
}

// ---- Ownership --------------------------------------------------------------------------------

namespace ObjectArena
{
	namespace
	{
		// The storage address is kept separately because free needs exactly what aligned_alloc
		// returned, and a base class pointer need not equal it.
		struct Owned
		{
			Object* object;
			void* storage;
		};

		std::vector<Owned>& Objects()
		{
			static std::vector<Owned> objects;
			return objects;
		}
	}

	void* Allocate(const std::size_t size, const std::size_t alignment)
	{
		// Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
		// alignment 16 become 112.
		const std::size_t rounded = ((size + alignment - 1) / alignment) * alignment;
		void* storage = std::aligned_alloc(alignment, rounded);
		if (storage == nullptr)
		{
			throw std::bad_alloc{};
		}
		std::memset(storage, 0, rounded);
		return storage;
	}

	void Own(Object* object, void* storage)
	{
		Objects().push_back(Owned{ object, storage });
	}

	void Discard(void* storage) noexcept
	{
		std::free(storage);
	}

	void FreeAll()
	{
		// Taken out first: a destructor that releases a body must not see a half-emptied arena.
		std::vector<Owned> objects = std::move(Objects());
		// A moved-from vector has unspecified contents, so it is emptied explicitly.
		Objects().clear();
		for (const Owned& owned : objects)
		{
			// Objects were built by placement new, so the virtual destructor is called directly
			// and the storage freed afterwards; delete would not match.
			owned.object->~Object();
			std::free(owned.storage);
		}
	}

	std::size_t OwnedCount()
	{
		return Objects().size();
	}
}
