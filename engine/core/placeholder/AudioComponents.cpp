// Stand-ins that do nothing, until engine/audio builds these components.
#include "core/placeholder/AudioComponents.hpp"

namespace qrv
{
	namespace
	{
		// The empty init lets start-up call the component like a real one without changing any
		// state; the two classes below work the same way.
		class CTextToSpeechPlaceholder final : public IMorvaneTextToSpeech
		{
		public:
			void init() override {}
		};

		class CFFTPlaceholder final : public IMorvaneFFT
		{
		public:
			void init() override {}
		};

		class CSoundFontPlaceholder final : public IMorvaneSoundFont
		{
		public:
			void init() override {}
		};
	}

	// The class is local to this source file, so callers get it only through this factory and own
	// the result.
	std::unique_ptr<IMorvaneTextToSpeech> IMorvaneTextToSpeech::Create()
	{
		return std::make_unique<CTextToSpeechPlaceholder>();
	}

	std::unique_ptr<IMorvaneFFT> IMorvaneFFT::Create()
	{
		return std::make_unique<CFFTPlaceholder>();
	}

	std::unique_ptr<IMorvaneSoundFont> IMorvaneSoundFont::Create()
	{
		return std::make_unique<CSoundFontPlaceholder>();
	}
}
