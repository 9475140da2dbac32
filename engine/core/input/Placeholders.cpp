// Stand-ins that do nothing, until these components are built.
#include "core/input/IMorvaneXInput.hpp"
#include "core/input/IMorvaneGamepad.hpp"
#include "core/input/IMorvanePentablet.hpp"

namespace qrv
{
	namespace
	{
		// Empty overrides let the engine initialise and update this component like a real one,
		// with no device read.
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

	}

	// The anonymous namespace hides the placeholder from other files, so callers know just the
	// interface and another implementation can be returned here without changing them. The caller
	// owns the result.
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

}
