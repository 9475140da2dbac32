/*
 * Turns the raw state records of joystick devices into per-slot button, axis and hat states that a
 * program can query. Discovery and polling fill m_pending under m_mutex; update() copies it to
 * m_pads, derives m_states from the copy without the mutex, then rebuilds m_views. The queries
 * read those three without locking, so they belong on the thread that runs update(). They go
 * through ensureInitialized() first, which runs one update() itself, so pads already plugged in
 * show up in the first answer.
 */
#include "core/input/detail/CGamepad.hpp"
#include <algorithm>
#include <cstring>
#include <utility>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		// Offsets into the extended joystick state.
		constexpr int32 AxesOffset = 0;
		constexpr int32 SlidersOffset = 24;
		constexpr int32 PovsOffset = 32;
		constexpr int32 ButtonsOffset = 48;

		// Codes 128 to 131: the first hat switch's up, right, down, left.
		constexpr uint32 FirstHatCode = 128;

		// Expands 0 to 15 into sixteen constructor calls, so that each view is built with its own
		// slot number.
		template <size_t... Index>
		[[nodiscard]]
		std::array<Gamepad_impl, CGamepad::SlotCount> MakeViews(std::index_sequence<Index...>)
		{
			return { Gamepad_impl{ static_cast<uint32>(Index) }... };
		}

		// Copies the bytes out with memcpy, because casting the record's address to another type
		// would break the aliasing rules. The caller must keep offset plus the size of Value
		// inside the record.
		template <class Value>
		[[nodiscard]]
		Value ReadField(const platform::input::JoystickState& state, const int32 offset) noexcept
		{
			Value value;
			std::memcpy(&value, (reinterpret_cast<const uint8*>(&state) + offset), sizeof(Value));
			return value;
		}
	}

	std::unique_ptr<IMorvaneGamepad> IMorvaneGamepad::Create()
	{
		return std::make_unique<CGamepad>();
	}

	CGamepad::CGamepad()
		: CGamepad{ [] { return platform::input::OpenJoystickBackend(); } } {}

	CGamepad::CGamepad(BackendLoader load)
		: m_load{ std::move(load) }
		, m_views{ MakeViews(std::make_index_sequence<SlotCount>{}) } {}

	CGamepad::~CGamepad()
	{
		// The devices close before the back end goes.
		for (PendingPad& pad : m_pending)
		{
			pad.device.reset();
		}
	}

	bool CGamepad::ensureInitialized()
	{
		if (m_initialized.load(std::memory_order_acquire))
		{
			return true;
		}

		// Made without the mutex: the back end may need the UI thread, which takes the mutex when
		// a device arrives.
		m_backend = (m_load ? m_load() : nullptr);

		if (not m_backend)
		{
			return false;
		}

		{
			std::lock_guard lock{ m_mutex };
			enumerateDevices();
		}

		// Set only after the back end and the first pads are in place: the UI thread's handlers
		// test this flag before they touch m_backend. It must also precede update(), which returns
		// at once while it is false, and the lock above must have ended, since update() takes the
		// same mutex.
		m_initialized.store(true, std::memory_order_release);
		update();
		return true;
	}

	void CGamepad::enumerateDevices()
	{
		for (const platform::input::JoystickDeviceInfo& device : m_backend->enumerate())
		{
			// The used test matters because a free slot holds the default ID 0, which could
			// otherwise match a real device.
			const bool known = std::any_of(m_pending.begin(), m_pending.end(),
				[&](const PendingPad& pad) { return (pad.values.used && (pad.instanceID == device.instanceID)); });

			if (known)
			{
				continue;
			}

			std::unique_ptr<platform::input::IJoystickDevice> opened = m_backend->open(device.instanceID);

			if (not opened)
			{
				// Nothing is recorded for a device that fails to open, so the next arrival tries
				// it again.
				continue;
			}

			// The lowest free slot is taken, so a new pad can get the number of one that left.
			// With no slot free, the device just opened closes again as its pointer goes out of
			// scope.
			const auto free = std::find_if(m_pending.begin(), m_pending.end(), [](const PendingPad& pad) { return (not pad.values.used); });

			if (free == m_pending.end())
			{
				// More than 16: the rest are not taken.
				return;
			}

			// Already in the order of kind, then offset.
			const platform::input::JoystickObjectCounts counts = opened->objectCounts();
			// The order of this list fixes the numbering: poll() walks it with running counters
			// for axes, buttons and hats. The caps keep each kind inside its part of the record:
			// axes at 0 to 20, sliders at 24 and 28, hats at 32 to 44, buttons from 48 to 175.
			Array<PadObject> objects;

			for (uint32 i = 0; i < std::min(counts.axes, 6u); ++i)
			{
				objects.push_back(PadObject{ static_cast<int32>(AxesOffset + 4 * i), ObjectKind::Axis });
			}

			for (uint32 i = 0; i < std::min(counts.sliders, 2u); ++i)
			{
				objects.push_back(PadObject{ static_cast<int32>(SlidersOffset + 4 * i), ObjectKind::Slider });
			}

			for (uint32 i = 0; i < std::min(counts.buttons, 128u); ++i)
			{
				objects.push_back(PadObject{ static_cast<int32>(ButtonsOffset + i), ObjectKind::Button });
			}

			for (uint32 i = 0; i < std::min(counts.hats, 4u); ++i)
			{
				objects.push_back(PadObject{ static_cast<int32>(PovsOffset + 4 * i), ObjectKind::Hat });
			}

			// Sliders share the axis array and follow the axes: with 6 axes and 1 slider, the
			// slider is axes[6].
			const size_t axes = (std::min(counts.axes, 6u) + std::min(counts.sliders, 2u));
			const size_t buttons = std::min(counts.buttons, 128u);
			const size_t hats = std::min(counts.hats, 4u);

			PendingPad& pad = *free;
			pad.values.used = true;
			pad.values.name = Unicode::FromUTF8(device.name);
			// These sizes must match the object list, because poll() writes by index without a
			// bounds check. A pad with 10 buttons and 1 hat gets 14 button entries, 10 to 13 being
			// the hat's directions.
			pad.values.axes.assign(axes, 0.0f);
			pad.values.buttons.assign((buttons + 4 * hats), 0);
			pad.values.hats.assign(hats, 0);
			pad.values.vendorID = device.vendorID;
			pad.values.productID = device.productID;
			pad.objects = std::move(objects);
			pad.device = std::move(opened);
			pad.instanceID = device.instanceID;
		}
	}

	bool CGamepad::poll(const uint32 slot, const bool read)
	{
		PendingPad& pad = m_pending[slot];
		platform::input::JoystickState state{};

		if (not pad.device->poll(state))
		{
			// Resetting the slot closes the device and frees the number. The engine side learns of
			// it in the next update(), which copies the unused slot and then drops the connected
			// state.
			pad = PendingPad{};
			LogToEngine(LogLevel::Info, Fmt(U"🎮 Gamepad({}) disconnected", slot));
			return false;
		}

		if (not read)
		{
			return true;
		}

		size_t axis = 0, button = 0, hat = 0;
		// Hat directions are stored behind the real buttons, so their number is needed before the
		// walk. With 10 buttons, down on the second hat lands at 10 + 4 * 1 + 2 = 16.
		const size_t buttonCount = static_cast<size_t>(std::count_if(pad.objects.begin(), pad.objects.end(),
			[](const PadObject& object) { return (object.kind == ObjectKind::Button); }));

		for (const PadObject& object : pad.objects)
		{
			switch (object.kind)
			{
			case ObjectKind::Axis:
			case ObjectKind::Slider:
				{
					const int32 value = ReadField<int32>(state, object.offset);
					// The two divisors make both ends exact: -32768 gives -1.0 and 32767 gives
					// 1.0.
					pad.values.axes[axis++] = ((value < 0) ? (value / 32768.0f) : (value / 32767.0f));
				}
				break;
			case ObjectKind::Button:
				// Only the top bit counts as pressed: 0x80 becomes 1, 0x7F becomes 0.
				pad.values.buttons[button++] = static_cast<uint8>(ReadField<uint8>(state, object.offset) >> 7);
				break;
			case ObjectKind::Hat:
				{
					const uint8 bits = detail::HatDirectionBits(ReadField<uint32>(state, object.offset));

					for (size_t direction = 0; direction < 4; ++direction)
					{
						pad.values.buttons[buttonCount + 4 * hat + direction] = static_cast<uint8>(bits & (1u << direction));
					}

					pad.values.hats[hat++] = bits;
				}
				break;
			}
		}

		return true;
	}

	void CGamepad::update()
	{
		if (not m_initialized.load(std::memory_order_acquire))
		{
			return;
		}

		{
			std::lock_guard lock{ m_mutex };

			for (uint32 slot = 0; slot < SlotCount; ++slot)
			{
				if (m_pending[slot].values.used)
				{
					(void)poll(slot, true);
				}

				// Copied even when the slot is unused or was just lost, since a cleared copy is
				// what tells the code below that the pad has gone.
				m_pads[slot] = m_pending[slot].values;
			}
		}

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			const PadValues& pad = m_pads[slot];
			GamepadState& state = m_states[slot];

			if (pad.used)
			{
				if (not state.connected)
				{
					state.info = GamepadInfo{ slot, pad.vendorID, pad.productID, pad.name };
					state.connected = true;
					LogToEngine(LogLevel::Info, Fmt(U"🎮 Gamepad({}) `{}` connected", slot, pad.name));
				}

				state.axes.assign(pad.axes.begin(), pad.axes.end());
				// Resized, not reassigned: each InputState carries its history from frame to
				// frame, and fresh ones would lose the presses in progress.
				state.buttons.resize(pad.buttons.size());

				for (size_t i = 0; i < pad.buttons.size(); ++i)
				{
					state.buttons[i].update(pad.buttons[i] != 0);
				}

				if (pad.hats.empty())
				{
					state.hatAngle = none;
				}
				else
				{
					const uint8 bits = pad.hats.front();

					for (size_t direction = 0; direction < 4; ++direction)
					{
						state.hat[direction].update((bits & (1u << direction)) != 0);
					}

					state.hatAngle = detail::HatAngle(bits);
				}
			}
			else if (state.connected)
			{
				// Held buttons are forgotten, never released: no up() for a vanished pad.
				LogToEngine(LogLevel::Info, Fmt(U"🎮 Gamepad({}) `{}` disconnected", slot, state.info.name));
				state = GamepadState{};
			}
		}

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			Gamepad_impl& view = m_views[slot];
			const GamepadState& state = m_states[slot];
			view.axes = state.axes;
			view.buttons.clear();

			for (size_t code = 0; code < state.buttons.size(); ++code)
			{
				// The casts lose nothing: 128 buttons and 4 hats make 144 entries, so the highest
				// code is 143.
				view.buttons.push_back(Input{ InputDeviceType::Gamepad, static_cast<uint8>(code), static_cast<uint8>(slot) });
			}
		}
	}

	void CGamepad::onDeviceArrival()
	{
		// Arrivals before the first question are ignored, as the enumeration in
		// ensureInitialized() finds those devices anyway.
		if (m_initialized.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_mutex };
			enumerateDevices();
		}
	}

	void CGamepad::onDeviceRemoval()
	{
		if (m_initialized.load(std::memory_order_acquire))
		{
			std::lock_guard lock{ m_mutex };

			// The event does not say which device went, so each used slot is polled. Passing false
			// checks presence only and leaves the values for the engine thread's own poll.
			for (uint32 slot = 0; slot < SlotCount; ++slot)
			{
				if (m_pending[slot].values.used)
				{
					(void)poll(slot, false);
				}
			}
		}
	}

	Array<GamepadInfo> CGamepad::enumerate()
	{
		Array<GamepadInfo> pads;

		if (ensureInitialized())
		{
			for (uint32 slot = 0; slot < SlotCount; ++slot)
			{
				if (m_pads[slot].used)
				{
					pads.push_back(GamepadInfo{ slot, m_pads[slot].vendorID, m_pads[slot].productID, m_pads[slot].name });
				}
			}
		}

		return pads;
	}

	bool CGamepad::isConnected(const uint32 index)
	{
		return (ensureInitialized() && (index < SlotCount) && m_states[index].connected);
	}

	const GamepadInfo& CGamepad::getInfo(const uint32 index)
	{
		return ((ensureInitialized() && (index < SlotCount)) ? m_states[index].info : m_noInfo);
	}

	// Shared lookup behind the button queries; null means an index out of range, no back end or an
	// unknown code. The pad's own button list comes first, and codes 128 to 131 reach the separate
	// hat states only when that list is too short to hold them. Don't keep the pointer past
	// update(), which may resize the list or reset the slot.
	InputState* CGamepad::state(const uint32 index, const uint32 code)
	{
		if ((not ensureInitialized()) || (SlotCount <= index))
		{
			return nullptr;
		}

		GamepadState& pad = m_states[index];

		if (code < pad.buttons.size())
		{
			return &pad.buttons[code];
		}

		if ((FirstHatCode <= code) && (code < FirstHatCode + 4))
		{
			return &pad.hat[code - FirstHatCode];
		}

		return nullptr;
	}

	bool CGamepad::down(const uint32 index, const uint32 code)
	{
		const InputState* s = state(index, code);
		return (s && s->down());
	}

	bool CGamepad::pressed(const uint32 index, const uint32 code)
	{
		const InputState* s = state(index, code);
		return (s && s->pressed());
	}

	bool CGamepad::up(const uint32 index, const uint32 code)
	{
		const InputState* s = state(index, code);
		return (s && s->up());
	}

	void CGamepad::clearInput(const uint32 index, const uint32 code)
	{
		if (InputState* s = state(index, code))
		{
			s->clearInput();
		}
	}

	bool CGamepad::cleared(const uint32 index, const uint32 code)
	{
		const InputState* s = state(index, code);
		return (s && s->cleared());
	}

	Duration CGamepad::pressedDuration(const uint32 index, const uint32 code)
	{
		const InputState* s = state(index, code);
		return (s ? s->pressedDuration() : Duration{ 0.0 });
	}

	Optional<int32> CGamepad::getPOVAngle(const uint32 index)
	{
		return ((ensureInitialized() && (index < SlotCount)) ? m_states[index].hatAngle : none);
	}

	const Gamepad_impl& CGamepad::getPad(const uint32 index)
	{
		// The result can be ignored: the views exist from construction, so without a back end the
		// caller gets an empty one.
		ensureInitialized();
		return ((index < SlotCount) ? m_views[index] : m_absentView);
	}
}
