// The script's Optional<T>: nothing or one value of any script type, over the script engine's type
// information as the host's array is. Bindings that return an engine optional construct one in
// place in their return slot; scripts see "Optional: Bad Optional access" when they read an empty
// one.
#pragma once
#include "base/Common.hpp"

namespace AngelScript
{
	class asITypeInfo;
}

namespace qrv
{
	class CScriptOptional
	{
	public:
		/// An empty optional of the template instance `type` (Optional<int32>, Optional<String>, ...).
		explicit CScriptOptional(AngelScript::asITypeInfo* type);

		/// One holding a copy of the value at `value`, which has the instance's subtype.
		CScriptOptional(const void* value, AngelScript::asITypeInfo* type);

		CScriptOptional(const CScriptOptional&) = delete;

		~CScriptOptional();

		/// The other's state; from itself nothing happens.
		CScriptOptional& operator=(const CScriptOptional& other);

		/// Holds a copy of the value. The value may be the one this optional holds.
		CScriptOptional& assign(const void* value);

		void reset();

		void reset(const void* value);

		[[nodiscard]]
		bool has_value() const noexcept;

		/// The address of the held value (of the held object for an object subtype); null and a
		/// script exception when empty.
		[[nodiscard]]
		void* value();

		[[nodiscard]]
		const void* value_or(const void* fallback) const noexcept;

		[[nodiscard]]
		AngelScript::asITypeInfo* typeInfo() const noexcept { return m_objType; }

	private:
		struct Buffer;

		AngelScript::asITypeInfo* m_objType = nullptr;

		Buffer* m_buffer = nullptr;

		int32 m_elementSize = 0;

		int32 m_subTypeId = 0;

		[[nodiscard]]
		Buffer* createBuffer(uint32 count) const;

		void freeBuffer(Buffer* buffer) const noexcept;

		void store(Buffer* buffer, const void* value) const;

		[[nodiscard]]
		void* elementAddress() const noexcept;
	};
}
