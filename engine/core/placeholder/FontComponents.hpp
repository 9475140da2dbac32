// Interfaces of the engine/font components, reduced to what start-up and the frame call.
// engine/font replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The print overlay (slot 6).
	class IMorvanePrint : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvanePrint> Create();

		virtual ~IMorvanePrint() = default;

		virtual void init() = 0;

		virtual void draw() = 0;
	};

	/// The simple GUI (slot 7).
	class IMorvaneGUI : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneGUI> Create();

		virtual ~IMorvaneGUI() = default;

		virtual void init() = 0;
	};

	/// The font component (slot 8).
	class IMorvaneFont : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneFont> Create();

		virtual ~IMorvaneFont() = default;

		virtual void init() = 0;

		[[nodiscard]]
		virtual size_t getFontCount() const = 0;
	};
}
