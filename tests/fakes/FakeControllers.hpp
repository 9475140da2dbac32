// Controllers for the XInput and gamepad components' tests: back ends whose raw states the test
// sets directly, shared with the test through a pointer that stays valid while the component
// lives (the component owns the back end).
#pragma once
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include "base/Time.hpp"
#include "platform/input/JoystickBackend.hpp"
#include "platform/input/XInputBackend.hpp"

namespace qrv::fakes
{
	class FakeXInputBackend final : public platform::input::IXInputBackend
	{
	public:
		struct MotorCall
		{
			uint32 index;
			uint16 left;
			uint16 right;

			friend bool operator==(const MotorCall&, const MotorCall&) = default;
		};

		/// Per user index: the state it reads, or none for no controller there.
		std::array<std::optional<platform::input::XInputGamepad>, 4> controllers;

		/// Every getState, by index.
		std::array<int, 4> reads{};

		std::vector<MotorCall> motorCalls;

		/// What each index's motors do now: the last speeds sent to a controller there, for
		/// MotorHoldMilliseconds of the process clock after they were sent, as SDL's rumble does.
		[[nodiscard]] std::pair<uint16, uint16> motors(const uint32 index) const
		{
			const Motors& m = m_motors.at(index);
			if ((not m.sent) || (platform::input::MotorHoldMilliseconds <= (Time::GetMillisec() - m.sentAt)))
			{
				return { 0, 0 };
			}
			return { m.left, m.right };
		}

		bool getState(const uint32 index, platform::input::XInputGamepad& state) override
		{
			++reads.at(index);

			if (not controllers.at(index))
			{
				return false;
			}

			state = *controllers[index];
			return true;
		}

		bool setState(const uint32 index, const uint16 left, const uint16 right) override
		{
			motorCalls.push_back(MotorCall{ index, left, right });
			if (not controllers.at(index))
			{
				return false;
			}
			m_motors[index] = Motors{ left, right, Time::GetMillisec(), true };
			return true;
		}

	private:
		struct Motors
		{
			uint16 left = 0;
			uint16 right = 0;
			uint64 sentAt = 0;
			bool sent = false;
		};

		std::array<Motors, 4> m_motors{};
	};

	class FakeJoystickBackend final : public platform::input::IJoystickBackend
	{
	public:
		struct Pad
		{
			platform::input::JoystickDeviceInfo info;

			platform::input::JoystickObjectCounts counts;

			platform::input::JoystickState state{};

			bool attached = true;
		};

		/// The attached pads by instance id; a pad whose `attached` is false polls as gone.
		std::map<int64, Pad> pads;

		/// How many devices are open now.
		int openDevices = 0;

		/// Adds an attached pad with no buttons pressed and every hat centred.
		Pad& attach(const int64 id, const std::string& name, const platform::input::JoystickObjectCounts counts)
		{
			Pad& pad = pads[id];
			pad.info = platform::input::JoystickDeviceInfo{ id, name, 0x045E, 0x028E };
			pad.counts = counts;
			pad.state = platform::input::JoystickState{};

			for (uint32& pov : pad.state.povs)
			{
				pov = 0xFFFF'FFFF;
			}

			return pad;
		}

		Array<platform::input::JoystickDeviceInfo> enumerate() override
		{
			Array<platform::input::JoystickDeviceInfo> devices;

			for (const auto& [id, pad] : pads)
			{
				if (pad.attached)
				{
					devices.push_back(pad.info);
				}
			}

			return devices;
		}

		std::unique_ptr<platform::input::IJoystickDevice> open(const int64 id) override
		{
			if (not pads.contains(id))
			{
				return nullptr;
			}

			return std::make_unique<Device>(*this, id);
		}

	private:
		class Device final : public platform::input::IJoystickDevice
		{
		public:
			Device(FakeJoystickBackend& backend, const int64 id)
				: m_backend{ backend }, m_id{ id }
			{
				++m_backend.openDevices;
			}

			~Device() override
			{
				--m_backend.openDevices;
			}

			platform::input::JoystickObjectCounts objectCounts() const override
			{
				return m_backend.pads.at(m_id).counts;
			}

			bool poll(platform::input::JoystickState& state) override
			{
				const auto found = m_backend.pads.find(m_id);

				if ((found == m_backend.pads.end()) || (not found->second.attached))
				{
					return false;
				}

				state = found->second.state;
				return true;
			}

		private:
			FakeJoystickBackend& m_backend;

			int64 m_id;
		};
	};
}
