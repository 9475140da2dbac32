// The clipboard component.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "core/window/Clipboard.hpp"

namespace qrv
{
	class IMorvaneClipboard : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneClipboard> Create();

		virtual ~IMorvaneClipboard() = default;

		/// Takes what the clipboard holds now as seen.
		virtual void init() = 0;

		[[nodiscard]] virtual bool hasChanged() = 0;

		virtual bool getText(String& text) = 0;

		virtual bool getImage(Image& image) = 0;

		virtual bool getFilePaths(Array<FilePath>& paths) = 0;

		/// The component's own writes do not count as changes.
		virtual void setText(const String& text) = 0;

		virtual void setImage(const Image& image) = 0;

		virtual void clear() = 0;
	};
}
