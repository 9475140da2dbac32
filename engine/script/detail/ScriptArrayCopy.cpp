/*
 * Packs plain elements behind a uint32 count, the list form CScriptArray::createFromList reads,
 * and frees that list once the array is built from it.
 */
#include "script/detail/ScriptArrayCopy.hpp"
#include <angelscript.h>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace AngelScript;

namespace qrv::detail
{
	CScriptArray* NewScriptArray(const char* declaration, const void* elements, const size_t count, const size_t elementSize)
	{
		if (std::numeric_limits<uint32>::max() < count)
		{
			return nullptr;
		}

		asITypeInfo* type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl(declaration);
		// Three elements of 16 bytes give 48 here, so the list takes 4 + 48 = 52 bytes.
		const size_t bytes = (count * elementSize);
		void* list = std::malloc(sizeof(uint32) + bytes);

		if (list == nullptr)
		{
			return nullptr;
		}

		const uint32 length = static_cast<uint32>(count);
		std::memcpy(list, &length, sizeof(length));

		if (bytes != 0)
		{
			std::memcpy((static_cast<char*>(list) + sizeof(uint32)), elements, bytes);
		}

		CScriptArray* array = CScriptArray::createFromList(type, list);
		std::free(list);
		return array;
	}
}
