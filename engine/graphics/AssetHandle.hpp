// AssetHandle<T>: the base of every public handle to a component-owned object. It holds a shared
// AssetIDWrapper with the object's 64-bit id; copies share the id, and when the last copy goes while
// the engine object exists, the owning component releases the id (each handle type defines what its
// wrapper's destructor calls).
//
// The handles of device objects (textures, shaders, meshes) may be made, used and dropped on any
// thread. On the Direct3D 11 option a creation answers at once on any thread; otherwise (OpenGL 4
// creations, and on both options the immediate context's work: fills, clears, read-backs) a call
// made on another thread is run by the engine thread and answers once it has (within a frame: the
// engine thread runs such calls as it draws each frame, and while it waits for an asset's loading
// task). A handle dropped there is released at once, its object destroyed by the engine thread
// without its thread waiting. Once System::Update has said false no frame will run them: such a
// call is refused at once (the empty handle, 0, false), so that a task the program waits for at
// its end finishes. From the start of the engine's teardown every call of another thread is
// refused and a drop there does nothing; after it, a call is the "not started" report. An engine
// thread that waits for such a call in any other way, without running frames (a future's get),
// waits for good.
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv
{
	/// Holds one object's id for all the handles that share it; the owning component releases the id when it goes.
	template <class AssetTag>
	class AssetIDWrapper
	{
	public:
		/// The id type.
		using IDType = uint64;

		/// The id of no object.
		static constexpr IDType NullID = 0;

		/// Holds the null id.
		AssetIDWrapper() noexcept = default;

		/// Holds the given id.
		explicit AssetIDWrapper(const IDType id) noexcept
			: m_id{ id } {}

		/// Not copyable: handles share the wrapper instead.
		///@{
		AssetIDWrapper(const AssetIDWrapper&) = delete;

		AssetIDWrapper& operator=(const AssetIDWrapper&) = delete;
		///@}

		/// Releases the id with its component, if the engine still exists.
		~AssetIDWrapper();

		/// The id held.
		[[nodiscard]] IDType id() const noexcept { return m_id; }

		/// True if the null id is held.
		[[nodiscard]] bool isNull() const noexcept { return (m_id == NullID); }

	private:
		IDType m_id = NullID;
	};

	/// The base of every handle to an object a component owns; copies share one id.
	template <class AssetType>
	class AssetHandle
	{
	public:
		/// The tag that picks the wrapper's release.
		using AssetTag = AssetHandle<AssetType>;

		/// The shared wrapper's type.
		using IDWrapperType = AssetIDWrapper<AssetTag>;

		/// The id type.
		using IDType = typename IDWrapperType::IDType;

		/// The null handle.
		AssetHandle()
			: m_handle{ std::make_shared<IDWrapperType>() } {}

		/// A handle sharing the given wrapper.
		explicit AssetHandle(std::shared_ptr<IDWrapperType>&& handle) noexcept
			: m_handle{ std::move(handle) } {}

		/// Drops this handle's share of the id.
		virtual ~AssetHandle() = default;

		/// The object's id (0 for the null handle).
		[[nodiscard]] IDType id() const noexcept { return m_handle->id(); }

		/// True if this is the null handle.
		[[nodiscard]] bool isEmpty() const noexcept { return m_handle->isNull(); }

		/// True unless this is the null handle.
		[[nodiscard]] explicit operator bool() const noexcept { return (not isEmpty()); }

		/// Makes this handle the null handle; the old id goes when its last handle goes.
		void release() { m_handle = std::make_shared<IDWrapperType>(); }

		/// Swaps the ids of two handles.
		void swap(AssetHandle& other) noexcept { m_handle.swap(other.m_handle); }

		/// True if both handles have the same id.
		[[nodiscard]] friend bool operator==(const AssetHandle& a, const AssetHandle& b) noexcept
		{
			return (a.id() == b.id());
		}

	protected:
		/// A new wrapper of the given id.
		[[nodiscard]] static std::shared_ptr<IDWrapperType> MakeHandle(const IDType id)
		{
			return std::make_shared<IDWrapperType>(id);
		}

		std::shared_ptr<IDWrapperType> m_handle; ///< The wrapper shared by this handle's copies.
	};
}
