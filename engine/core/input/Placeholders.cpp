// Stand-ins that do nothing, until these components are built.
#include "core/input/IMorvaneKeyboard.hpp"
#include "core/input/IMorvaneMouse.hpp"
#include "core/input/IMorvaneXInput.hpp"
#include "core/input/IMorvaneGamepad.hpp"
#include "core/input/IMorvanePentablet.hpp"
#include "core/input/IMorvaneTextInput.hpp"
#include "core/input/IMorvaneDragDrop.hpp"

namespace qrv
{
	namespace
	{
		class CKeyboardPlaceholder final : public IMorvaneKeyboard
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CMousePlaceholder final : public IMorvaneMouse
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CXInputPlaceholder final : public IMorvaneXInput
		{
		public:
			void init() override {}
			void update(bool) override {}
		};

		class CGamepadPlaceholder final : public IMorvaneGamepad
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CPentabletPlaceholder final : public IMorvanePentablet
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CTextInputPlaceholder final : public IMorvaneTextInput
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CDragDropPlaceholder final : public IMorvaneDragDrop
		{
		public:
			void init() override {}
			void update() override {}
		};
	}

	std::unique_ptr<IMorvaneKeyboard> IMorvaneKeyboard::Create()
	{
		return std::make_unique<CKeyboardPlaceholder>();
	}

	std::unique_ptr<IMorvaneMouse> IMorvaneMouse::Create()
	{
		return std::make_unique<CMousePlaceholder>();
	}

	std::unique_ptr<IMorvaneXInput> IMorvaneXInput::Create()
	{
		return std::make_unique<CXInputPlaceholder>();
	}

	std::unique_ptr<IMorvaneGamepad> IMorvaneGamepad::Create()
	{
		return std::make_unique<CGamepadPlaceholder>();
	}

	std::unique_ptr<IMorvanePentablet> IMorvanePentablet::Create()
	{
		return std::make_unique<CPentabletPlaceholder>();
	}

	std::unique_ptr<IMorvaneTextInput> IMorvaneTextInput::Create()
	{
		return std::make_unique<CTextInputPlaceholder>();
	}

	std::unique_ptr<IMorvaneDragDrop> IMorvaneDragDrop::Create()
	{
		return std::make_unique<CDragDropPlaceholder>();
	}
}
