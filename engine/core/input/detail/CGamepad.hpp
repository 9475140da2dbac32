// The gamepad component over the platform's joystick back end. The back end is created on the
// first question a program asks; pads are added when they arrive and dropped when a poll finds
// them gone (UI thread and engine thread, under one mutex), and the engine thread takes a copy of
// every slot once a frame.
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include "core/input/detail/IMorvaneGamepad.hpp"
#include "core/input/InputState.hpp"
#include "platform/input/JoystickBackend.hpp"

namespace qrv
{
	class CGamepad final : public IMorvaneGamepad
	{
	public:
		using BackendLoader = std::function<std::unique_ptr<platform::input::IJoystickBackend>()>;

		static constexpr uint32 SlotCount = 16;

		/// With the platform's joysticks.
		CGamepad();

		/// With the back end `load` gives on the first question (null: tried again next time).
		explicit CGamepad(BackendLoader load);

		~CGamepad() override;

		void init() override {}

		void update() override;

		[[nodiscard]] Array<GamepadInfo> enumerate() override;

		[[nodiscard]] bool isConnected(uint32 index) override;

		[[nodiscard]] const GamepadInfo& getInfo(uint32 index) override;

		[[nodiscard]] bool down(uint32 index, uint32 code) override;

		[[nodiscard]] bool pressed(uint32 index, uint32 code) override;

		[[nodiscard]] bool up(uint32 index, uint32 code) override;

		void clearInput(uint32 index, uint32 code) override;

		[[nodiscard]] bool cleared(uint32 index, uint32 code) override;

		[[nodiscard]] Duration pressedDuration(uint32 index, uint32 code) override;

		[[nodiscard]] Optional<int32> getPOVAngle(uint32 index) override;

		[[nodiscard]] const Gamepad_impl& getPad(uint32 index) override;

		/// UI thread: a device came; looks for the ones not known yet.
		void onDeviceArrival();

		/// UI thread: a device went; polls the known ones, which drops the lost ones.
		void onDeviceRemoval();

	private:
		enum class ObjectKind : uint8
		{
			Axis,
			Slider,
			Button,
			Hat,
		};

		struct PadObject
		{
			/// Into the device's state record.
			int32 offset = 0;

			ObjectKind kind = ObjectKind::Axis;
		};

		// What a poll reads; the engine thread takes a copy each frame.
		struct PadValues
		{
			bool used = false;

			Array<float> axes;

			/// Buttons (1 pressed), then four per hat switch (non-zero while held).
			Array<uint8> buttons;

			/// Per hat switch: 1 up, 2 right, 4 down, 8 left.
			Array<uint8> hats;

			String name;

			uint32 vendorID = 0;

			uint32 productID = 0;
		};

		struct PendingPad
		{
			PadValues values;

			Array<PadObject> objects;

			std::unique_ptr<platform::input::IJoystickDevice> device;

			int64 instanceID = 0;
		};

		struct GamepadState
		{
			Array<InputState> buttons;

			/// Up, right, down, left of the first hat switch.
			std::array<InputState, 4> hat;

			Optional<int32> hatAngle;

			Array<double> axes;

			GamepadInfo info;

			bool connected = false;
		};

		BackendLoader m_load;

		// Declared before the pads, so their devices close before it goes.
		std::unique_ptr<platform::input::IJoystickBackend> m_backend;

		std::atomic<bool> m_initialized{ false };

		std::mutex m_mutex;

		std::array<PendingPad, SlotCount> m_pending;

		std::array<PadValues, SlotCount> m_pads;

		std::array<GamepadState, SlotCount> m_states;

		std::array<Gamepad_impl, SlotCount> m_views;

		Gamepad_impl m_absentView{ 0xFF };

		GamepadInfo m_noInfo;

		// Creates the back end when it does not exist yet; true once it does.
		bool ensureInitialized();

		// Under the mutex.
		void enumerateDevices();

		// Under the mutex. False (and the slot cleared) when the device is gone.
		bool poll(uint32 slot, bool read);

		[[nodiscard]] InputState* state(uint32 index, uint32 code);
	};
}
