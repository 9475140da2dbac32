// The table from a 64-bit id to an owned record that every handle-owning component keeps, one per
// kind of object. Id 0 holds the component's null record; ids are issued from 1 upward and never
// reused while the 64-bit range lasts. Callable from any thread.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include "base/Common.hpp"
#include "base/Format.hpp"
#include "base/HashMap.hpp"
#include "base/String.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace detail
	{
		/// Counts one released asset for the asset monitor (nothing while no engine exists).
		void ReportAssetReleased() noexcept;
	}

	template <class Data>
	class AssetHandleTable
	{
	public:
		using IDType = uint64;

		static constexpr IDType NullID = 0;

		explicit AssetHandleTable(const StringView typeName)
			: m_typeName{ typeName } {}

		AssetHandleTable(const AssetHandleTable&) = delete;

		AssetHandleTable& operator=(const AssetHandleTable&) = delete;

		/// Stores the null record under id 0, unless one is there already (the given one is then
		/// destroyed). Called from the owner's single-threaded initialisation.
		void setNullData(std::unique_ptr<Data>&& data)
		{
			if (m_records.contains(NullID))
			{
				data.reset();
				return;
			}

			m_records.emplace(NullID, std::move(data));
			m_count.store(m_records.size(), std::memory_order_relaxed);
		}

		/// Takes the record and returns its new id; on 0 (no id left) the record stays with the caller.
		[[nodiscard]]
		IDType add(std::unique_ptr<Data>&& data)
		{
			std::lock_guard lock{ m_mutex };

			if (++m_idCount == MaxID)
			{
				m_idWrapped = true;
				m_idCount = 0;
			}

			if (not m_idWrapped)
			{
				m_records.emplace(m_idCount, std::move(data));
				m_count.store(m_records.size(), std::memory_order_relaxed);
				return m_idCount;
			}

			if (m_records.size() >= (MaxID - 1))
			{
				LogToEngine(LogLevel::Fail, Fmt(U"❌ No more {0}s can be created", m_typeName));
				return NullID;
			}

			if (++m_idCount >= MaxID)
			{
				return NullID;
			}

			// After the wrap, look for a free id; the candidates advance by two.
			for (;;)
			{
				const IDType candidate = (m_idCount + 1);
				m_idCount = candidate;

				if (not m_records.contains(candidate))
				{
					m_records.emplace(candidate, std::move(data));
					m_count.store(m_records.size(), std::memory_order_relaxed);
					return candidate;
				}

				m_idCount = (candidate + 1);

				if (m_idCount >= MaxID)
				{
					return NullID;
				}
			}
		}

		/// The record of an id, or null when the table does not hold it (the table is unchanged).
		[[nodiscard]]
		Data* operator[](const IDType id)
		{
			std::lock_guard lock{ m_mutex };

			const auto it = m_records.find(id);
			return (it == m_records.end()) ? nullptr : it->second.get();
		}

		/// f(record of the id, or null) while the table is locked, so that no other thread erases the
		/// record meanwhile; what f returns.
		template <class Fty>
		decltype(auto) visit(const IDType id, Fty&& f)
		{
			std::lock_guard lock{ m_mutex };

			const auto it = m_records.find(id);
			return f((it == m_records.end()) ? nullptr : it->second.get());
		}

		/// Destroys the record of an id and reports one released asset. Id 0 and ids not held do nothing.
		void erase(const IDType id)
		{
			if (id == NullID)
			{
				return;
			}

			std::lock_guard lock{ m_mutex };

			const auto it = m_records.find(id);

			if (it == m_records.end())
			{
				return;
			}

			m_records.erase(it);
			m_count.store(m_records.size(), std::memory_order_relaxed);
			detail::ReportAssetReleased();
		}

		/// Takes the record of an id out of the table and reports one released asset: the id is gone
		/// at once, while the record goes wherever its caller destroys it (a record another thread
		/// may still be using goes on the thread that uses it). Id 0 and ids not held give null.
		[[nodiscard]]
		std::unique_ptr<Data> take(const IDType id)
		{
			if (id == NullID)
			{
				return nullptr;
			}

			std::lock_guard lock{ m_mutex };

			const auto it = m_records.find(id);

			if (it == m_records.end())
			{
				return nullptr;
			}

			std::unique_ptr<Data> data = std::move(it->second);
			m_records.erase(it);
			m_count.store(m_records.size(), std::memory_order_relaxed);
			detail::ReportAssetReleased();
			return data;
		}

		/// Destroys every record, the null record included.
		void destroy()
		{
			std::lock_guard lock{ m_mutex };
			m_records.clear();
			m_count.store(0, std::memory_order_relaxed);
		}

		/// Calls f(id, record) for every record, the null record included, without taking the mutex:
		/// for the owner's own thread while no other thread adds or erases.
		template <class Fty>
		void forEachUnlocked(Fty&& f)
		{
			for (auto& [id, data] : m_records)
			{
				f(id, *data);
			}
		}

		/// The number of records, the null record included: read without the lock, from any thread
		/// (the profiler counts while other threads create), so only a count kept beside the records.
		[[nodiscard]]
		size_t size() const noexcept
		{
			return m_count.load(std::memory_order_relaxed);
		}

		[[nodiscard]]
		const String& typeName() const noexcept
		{
			return m_typeName;
		}

		/// Puts the id counter where a test needs it, for the end of the id range.
		void setIDCountForTesting(const IDType idCount, const bool wrapped)
		{
			std::lock_guard lock{ m_mutex };
			m_idCount = idCount;
			m_idWrapped = wrapped;
		}

	private:
		static constexpr IDType MaxID = ~IDType{ 0 };

		HashMap<IDType, std::unique_ptr<Data>> m_records;

		// The records' number, written under the lock with every change of m_records.
		std::atomic<size_t> m_count{ 0 };

		String m_typeName;

		IDType m_idCount = 0;

		bool m_idWrapped = false;

		mutable std::mutex m_mutex;
	};
}
