// The text of script values of any registered type, chosen by the value's script type id: what the
// "<<" chains of Print, Say and TextWriter and the variable-argument calls of Font append.
#pragma once
#include "base/String.hpp"

namespace qrv
{
	/// The texts of the n values (values[i] of type id typeIds[i]) one after another, numbers with
	/// 5 decimal places. A type without a text form of its own gives "[Name value (Format not
	/// implemented)]", an enumeration value "Name::Value"; both need an active script context for
	/// the name and leave it empty without one.
	[[nodiscard]]
	String FormatScriptValues(const void* const* values, const int* typeIds, size_t n);

	/// One value.
	[[nodiscard]]
	String FormatScriptValue(const void* value, int typeId);
}
