// AssetHandle<T>: the base of every public handle to a component-owned object. It holds a shared
// AssetIDWrapper with the object's 64-bit id; copies share the id, and when the last copy goes while
// the engine object exists, the owning component releases the id (each handle type defines what its
// wrapper's destructor calls).
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv
{
	template <class AssetTag>
	class AssetIDWrapper
	{
	public:
		using IDType = uint64;

		static constexpr IDType NullID = 0;

		AssetIDWrapper() noexcept = default;

		explicit AssetIDWrapper(const IDType id) noexcept
			: m_id{ id } {}

		AssetIDWrapper(const AssetIDWrapper&) = delete;

		AssetIDWrapper& operator=(const AssetIDWrapper&) = delete;

		~AssetIDWrapper();

		[[nodiscard]] IDType id() const noexcept { return m_id; }

		[[nodiscard]] bool isNull() const noexcept { return (m_id == NullID); }

	private:
		IDType m_id = NullID;
	};

	template <class AssetType>
	class AssetHandle
	{
	public:
		using AssetTag = AssetHandle<AssetType>;

		using IDWrapperType = AssetIDWrapper<AssetTag>;

		using IDType = typename IDWrapperType::IDType;

		AssetHandle()
			: m_handle{ std::make_shared<IDWrapperType>() } {}

		explicit AssetHandle(std::shared_ptr<IDWrapperType>&& handle) noexcept
			: m_handle{ std::move(handle) } {}

		virtual ~AssetHandle() = default;

		[[nodiscard]] IDType id() const noexcept { return m_handle->id(); }

		[[nodiscard]] bool isEmpty() const noexcept { return m_handle->isNull(); }

		[[nodiscard]] explicit operator bool() const noexcept { return (not isEmpty()); }

		/// Makes this handle the null handle; the old id goes when its last handle goes.
		void release() { m_handle = std::make_shared<IDWrapperType>(); }

		void swap(AssetHandle& other) noexcept { m_handle.swap(other.m_handle); }

		[[nodiscard]] friend bool operator==(const AssetHandle& a, const AssetHandle& b) noexcept
		{
			return (a.id() == b.id());
		}

	protected:
		[[nodiscard]] static std::shared_ptr<IDWrapperType> MakeHandle(const IDType id)
		{
			return std::make_shared<IDWrapperType>(id);
		}

		std::shared_ptr<IDWrapperType> m_handle;
	};
}
