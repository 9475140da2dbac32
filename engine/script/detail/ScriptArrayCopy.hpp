// Engine arrays to and from script arrays, for the families whose members take or give point lists
// (Polygon, LineString, Spline2D, Shape2D). A script array handed out is new and holds copies; one
// read in is copied element by element through its own access.
#pragma once
#include "base/Array.hpp"
#include "script/detail/ScriptArray.hpp"

namespace qrv::detail
{
	/// A new script array of the instance type `declaration` ("Array<Vec2>") holding a copy of
	/// `count` plain elements of `elementSize` bytes; null when its list cannot be allocated.
	[[nodiscard]]
	AngelScript::CScriptArray* NewScriptArray(const char* declaration, const void* elements, size_t count, size_t elementSize);

	template <class Element>
	[[nodiscard]]
	AngelScript::CScriptArray* ToScriptArray(const char* declaration, const Array<Element>& elements)
	{
		return NewScriptArray(declaration, elements.data(), elements.size(), sizeof(Element));
	}

	/// The elements of a script array of plain values: as many zero elements as it holds, then each
	/// copied in from the front.
	template <class Element>
	[[nodiscard]]
	Array<Element> FromScriptArray(const AngelScript::CScriptArray& array)
	{
		const uint32 size = array.size();
		Array<Element> result(size, Element{});

		for (uint32 i = 0; i < size; ++i)
		{
			result[i] = *static_cast<const Element*>(array[i]);
		}

		return result;
	}
}
