// The window classes the factory chooses from: CWindow (a real window) and CWindow_Null (option 1,
// no window). Both are minimal until the window is built over SDL.
#pragma once
#include "core/window/IMorvaneWindow.hpp"

namespace qrv
{
	class CWindow final : public IMorvaneWindow
	{
	public:
		CWindow() = default;

		~CWindow() override = default;

		void init() override {}

		void update() override {}

		[[nodiscard]]
		void* getHandle() const override { return nullptr; }

		[[nodiscard]]
		const WindowState& getState() const override { return m_state; }

		void minimize() override {}

		void show() override {}

		/// Destroys the window; called by the UI loop when the engine thread asks for it.
		void destroy() {}

	private:
		WindowState m_state;
	};

	class CWindow_Null final : public IMorvaneWindow
	{
	public:
		CWindow_Null() = default;

		~CWindow_Null() override = default;

		void init() override {}

		void update() override {}

		[[nodiscard]]
		void* getHandle() const override { return nullptr; }

		[[nodiscard]]
		const WindowState& getState() const override { return m_state; }

		void minimize() override {}

		void show() override {}

	private:
		WindowState m_state;
	};
}
