// A windowed program that reports which of the libraries the engine opens at first use are loaded:
// once when Main() starts, then after each use that MORVANE_TEST_USES names (comma-separated, in
// order), with what that use gave ("check" asks whether each such library is whole in its file). Its files are in MORVANE_TEST_FOLDER. It reports on standard
// error in lines "note: <step>: new=<libraries> result=<text>".
#include <Morvane.hpp>
#include <link.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include "core/network/detail/IMorvaneNetwork.hpp"
#include "platform/delayload/DelayLoad.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	using qrv::test::Note;
	using qrv::test::Variable;

	// The file names' stems, as "lib<stem>.so".
	constexpr const char* Watched[] = { "avformat", "avcodec", "avutil", "swresample", "swscale", "espeak-ng",
		"fluidsynth", "rsvg-2", "cairo", "tiff", "gobject-2.0", "curl", "notify", "opencv_core", "opencv_imgproc", "angelscript",
		"turbojpeg", "webp", "gif", "opusfile", "tinyobjloader" };

	std::set<std::string> Loaded()
	{
		std::set<std::string> loaded;
		dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
			{
				const std::string path = (info->dlpi_name ? info->dlpi_name : "");
				const std::string file = path.substr(path.find_last_of('/') + 1);
				for (const char* stem : Watched)
				{
					if (file.starts_with("lib" + std::string{ stem } + ".so"))
					{
						static_cast<std::set<std::string>*>(data)->insert(stem);
					}
				}
				return 0;
			}, &loaded);
		return loaded;
	}

	std::string Hex(const Color& color)
	{
		char text[16];
		std::snprintf(text, sizeof(text), "%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
		return text;
	}

	std::string Describe(const Wave& wave)
	{
		float peak = 0.0f;
		for (size_t i = 0; i < wave.size(); ++i)
		{
			peak = std::max({ peak, std::abs(wave[i].left), std::abs(wave[i].right) });
		}
		std::ostringstream text;
		text << "rate=" << wave.sampleRate() << " samples=" << wave.size() << " peak=" << peak;
		return text.str();
	}

	std::string Use(const std::string& use, const std::string& folder)
	{
		if (use == "speech")
		{
			return (TextToSpeech::HasLanguage(LanguageCode::EnglishUS) ? "english" : "none");
		}
		if (use == "network")
		{
			MORVANE_ENGINE(Network)->init();
			return "initialized";
		}
		if ((use == "tiff") || (use == "svg"))
		{
			const Image image{ FilePath{ Unicode::Widen(folder + "/picture." + use) } };
			std::string text = std::to_string(image.width()) + "x" + std::to_string(image.height());
			for (int32 x = 0; x < image.width(); ++x)
			{
				text += " " + Hex(image(x, 0));
			}
			return text;
		}
		if (use == "image")
		{
			// A red pixel between two black ones, blurred over three pixels.
			Image image{ 3, 1, Color{ 0, 0, 0, 255 } };
			image(1, 0) = Color{ 255, 0, 0, 255 };
			const Image blurred = image.blurred(1);
			std::string text = std::to_string(blurred.width()) + "x" + std::to_string(blurred.height());
			for (int32 x = 0; x < blurred.width(); ++x)
			{
				text += " " + Hex(blurred(x, 0));
			}
			return text;
		}
		if (use == "script")
		{
			const Script script{ FilePath{ Unicode::Widen(folder + "/twice.as") } };
			return (script.compiled() ? "compiled" : "not compiled");
		}
		if (use == "soundfont")
		{
			return Describe(Wave{ GMInstrument::Piano1, 69, Duration{ 0.25 } });
		}
		if (use == "toast")
		{
			return (ToastNotification::IsAvailable() ? "available" : "unavailable");
		}
		if (use == "check")
		{
			// Every library the program opens at first use, checked as start-up checks FFmpeg's.
			const auto missing = platform::delayload::FindMissing("lib");
			return (missing ? (missing->library + " lacks " + missing->function) : "whole");
		}
		if (use == "mp3")
		{
			return Describe(Wave{ Unicode::Widen(Variable("MORVANE_TEST_MP3")) });
		}
		if (use == "video")
		{
			VideoReader reader;
			if (not reader.open(Unicode::Widen(folder + "/clip.avi")))
			{
				return "unopened";
			}
			reader.setCurrentFrameIndex(5);
			Image frame;
			if (not reader.readFrame(frame))
			{
				return "unread";
			}
			return "frames=" + std::to_string(reader.getFrameCount()) + " frame5=" + Hex(frame(0, 0));
		}
		return "unknown";
	}

	std::string Join(const std::set<std::string>& names)
	{
		std::string text;
		for (const auto& name : names)
		{
			text += (text.empty() ? "" : ",") + name;
		}
		return text;
	}
}

void Main()
{
	std::set<std::string> before = Loaded();
	Note("start: new=" + Join(before) + " result=");

	const std::string folder = Variable("MORVANE_TEST_FOLDER");
	std::istringstream uses{ Variable("MORVANE_TEST_USES") };
	for (std::string use; std::getline(uses, use, ',');)
	{
		const std::string result = Use(use, folder);
		std::set<std::string> added;
		for (const auto& name : Loaded())
		{
			if (not before.contains(name))
			{
				added.insert(name);
			}
		}
		before.insert(added.begin(), added.end());
		Note(use + ": new=" + Join(added) + " result=" + result);
	}
}
