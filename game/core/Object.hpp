// Game objects and the object list.
//
// Every entity of the game is an Object in the one global list `objectList` (Globals.hpp), found by
// tag or name and talking to the others through string-keyed properties. A dead object only marks
// itself (inactive and freed) and leaves its slot to be refilled by a `nomeobj` placeholder and
// later reused. Objects are created with NewObject (zero-filled storage, as every creator expects)
// and owned by the current scene's arena, which the frame loop frees after it empties the list.
#pragma once
#include <new>
#include <string>
#include <utility>
#include <Morvane.hpp>

class Object
{
public:

	Object() = default;

	// Virtual so that the scene arena can destroy what it owns; nothing else destroys objects.
	virtual ~Object() = default;

	qrv::int32 id = 0;

	qrv::String name = U"null";

	qrv::String tag = U"null";

	qrv::Vec2 pos{ 0, 0 };

	qrv::Array<qrv::String> numKeys;

	qrv::Array<double> numValues;

	qrv::Array<qrv::String> flagKeys;

	// One byte (0 or 1) per flag key.
	std::string flagValues;

	bool active = true;

	bool freed = false;

	qrv::P2Body body;

	// 0 to 10; lower layers are drawn first, others never.
	qrv::int32 layer = 0;

	virtual void init() {}

	virtual void update() {}

	virtual void draw() {}

	virtual void setPos(qrv::Vec2 p) { pos = p; }

	virtual qrv::P2Body getBody() { return body; }

	virtual bool intersects(qrv::Rect) { return false; }

	// A missing key reads 0.0 (false) and is not added; a write overwrites the first equal key or
	// appends. Keys are views, so that the literals the actors pass build no string per call.
	[[nodiscard]] double getNum(qrv::StringView key) const;

	void setNum(qrv::StringView key, double value);

	[[nodiscard]] bool getFlag(qrv::StringView key) const;

	void setFlag(qrv::StringView key, bool value);
};

// The placeholder of a freed slot.
class nomeobj : public Object
{
public:

	void init() override;
};

// The property-table rules shared by the objects' and the global tables.
namespace PropertyTable
{
	[[nodiscard]] double GetNum(const qrv::Array<qrv::String>& keys, const qrv::Array<double>& values, qrv::StringView key);

	void SetNum(qrv::Array<qrv::String>& keys, qrv::Array<double>& values, qrv::StringView key, double value);

	[[nodiscard]] bool GetFlag(const qrv::Array<qrv::String>& keys, const std::string& values, qrv::StringView key);

	void SetFlag(qrv::Array<qrv::String>& keys, std::string& values, qrv::StringView key, bool value);
}

// Puts the object into the first freed slot (else at the end), sets its id, calls its init and
// returns the slot index.
qrv::int32 addObject(Object* object);

// The per-frame update pass: replaces dead objects by placeholders, updates the active ones.
void updateObjects();

// The per-frame draw pass, layer 0 to 10, list order within a layer.
void drawObjects();

// Empties the list (the objects stay allocated until the scene arena is freed).
void clearObjects();

// Calls init on every object of the list again.
void initObjects();

// ---- Ownership --------------------------------------------------------------------------------

namespace ObjectArena
{
	// Zero-filled storage owned by the current scene's arena.
	[[nodiscard]] void* Allocate(std::size_t size, std::size_t alignment);

	// Registers an object constructed in `storage` (from Allocate), so that FreeAll destroys it.
	void Own(Object* object, void* storage);

	// Returns storage whose object was never constructed.
	void Discard(void* storage) noexcept;

	// Destroys every object the arena owns and returns their storage. Called by the frame loop
	// right after it empties the list at a scene change; nothing may point at them afterwards.
	void FreeAll();

	// How many objects the arena owns (for tests).
	[[nodiscard]] std::size_t OwnedCount();
}

// Creates an object the way every creator does: zero-filled storage, then the constructor.
template <class T, class... Args>
[[nodiscard]] T* NewObject(Args&&... args)
{
	void* storage = ObjectArena::Allocate(sizeof(T), alignof(T));
	T* object = nullptr;
	try
	{
		object = ::new (storage) T(std::forward<Args>(args)...);
	}
	catch (...)
	{
		ObjectArena::Discard(storage);
		throw;
	}
	ObjectArena::Own(object, storage);
	return object;
}
