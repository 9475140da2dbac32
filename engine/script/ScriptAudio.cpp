// Sound playback for scripts: the four mixing buses, the Audio handle built in place in the script
// value (copies share one sound; the last one releases it) with the streaming tag Audio::Stream, and
// the mixer's functions of namespace GlobalAudio, the latest output samples handed out as new
// script arrays.
//
// Script enums are 32-bit values. A bus outside 0 to 3 names no bus: the GlobalAudio functions
// ignore it (a query answers 0 or an empty array) rather than let the mixer wrap it onto another
// bus; an Audio method given one plays on bus 0.
#include <angelscript.h>
#include <new>
#include "audio/Audio.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "script/detail/ScriptArray.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Tests the raw 32-bit number before it is cast to MixBus, so a negative or too large
		// value is caught while it can still be told apart: -1 fails the first comparison and 4
		// fails the second.
		[[nodiscard]]
		bool IsBus(const int32 bus) noexcept
		{
			return ((0 <= bus) && (bus <= 3));
		}

		// Has an answer for any number: ToBus(2) gives bus 2, ToBus(7) gives bus 0. The Audio
		// methods rely on that fallback, while the GlobalAudio functions ask IsBus first, so there
		// the cast branch is the one taken.
		[[nodiscard]]
		MixBus ToBus(const int32 bus) noexcept
		{
			return (IsBus(bus) ? static_cast<MixBus>(bus) : MixBus::MixBus0);
		}

		// Copies the samples into a script array that the calling script takes over through the
		// returned handle. The type name passed here must agree with the Array<float>@ in the
		// declarations of GetSamples and BusGetSamples.
		[[nodiscard]]
		CScriptArray* ToFloatArray(const Array<float>& samples)
		{
			return detail::ToScriptArray("Array<float>", samples);
		}

		/// What the native side of an AudioFileStreaming argument is: the tag's one byte, passed in a
		/// register as a script value of that size is (an empty class would take none).
		struct StreamTag
		{
			uint8 value;
		};

		/// The script's Arg::sampleRate_uint32: one uint32.
		struct SampleRate
		{
			// Read as rate.value by the two GMInstrument constructors. The argument arrives as a
			// struct because the script declares it as an object type, not as a plain number.
			uint32 value;
		};

		/// Runs `construct` once the engine is known to exist (error 200 naming Audio otherwise).
		template <class Construct>
		void ConstructAudio(Audio* self, Construct&& construct)
		{
			// Has to come before construct() is called, because that call is what makes the Audio.
			// Every script constructor except the copy goes through here.
			detail::RequireEngine(U"Audio");
			// Placement new, since the script engine owns the memory of the value and hands it
			// over without an object in it. The destructor behaviour registered in RegisterAudio
			// ends the object again without freeing that memory.
			new (self) Audio{ construct() };
		}
	}

	// Fills the enum MixBus and adds a global constant for each bus, so a script can write
	// MixBus::Index2 or MixBus2. The enum type itself must already be registered, and it must be
	// known before RegisterAudio and RegisterGlobalAudio, whose declarations name it.
	void RegisterMixBus(asIScriptEngine* engine)
	{
		// Static because the script engine keeps the address of a global property, not its value;
		// a local array would be gone when a script reads it. The elements are int32 to match the
		// width of a script enum.
		static constexpr int32 Buses[4] = { 0, 1, 2, 3 };
		engine->RegisterEnumValue("MixBus", "Index0", 0);
		engine->RegisterEnumValue("MixBus", "Index1", 1);
		engine->RegisterEnumValue("MixBus", "Index2", 2);
		engine->RegisterEnumValue("MixBus", "Index3", 3);
		// The registration call takes a pointer to non-const memory, hence the cast. The const in
		// the declaration is what keeps scripts from writing to this constant, so it must stay.
		engine->RegisterGlobalProperty("const MixBus MixBus0", const_cast<int32*>(&Buses[0]));
		engine->RegisterGlobalProperty("const MixBus MixBus1", const_cast<int32*>(&Buses[1]));
		engine->RegisterGlobalProperty("const MixBus MixBus2", const_cast<int32*>(&Buses[2]));
		engine->RegisterGlobalProperty("const MixBus MixBus3", const_cast<int32*>(&Buses[3]));
	}

	// Adds the behaviours first, then the methods, to the already registered type Audio. With
	// asCALL_CDECL_OBJLAST the object comes after the script arguments, so each function here
	// takes its arguments in the declared order and the object last. The engine can't compare a
	// declaration string with the native signature: whoever changes one must change the other,
	// including the width of each argument.
	void RegisterAudio(asIScriptEngine* engine)
	{
		// The constant's storage: the script engine copies a value in whole 4-byte words.
		struct alignas(4) StreamStorage
		{
			AudioFileStreaming value;

			// Fills the rest of the word after the one-byte tag (1 + 3 = 4), so copying a whole
			// word from Stream reads only bytes that belong to it.
			uint8 padding[3];
		};

		// Static for the same reason as the bus constants: the engine holds on to its address. The
		// braces also set the padding to zero, so the copied word has a defined value.
		static constexpr StreamStorage Stream{};
		constexpr const char* TypeName = "Audio";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Fixes the type and the calling convention for the methods below, so each entry is just a
		// declaration and a function. The unary plus in front of each lambda turns it into the
		// plain function pointer that asFunctionPtr needs.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Writes the tag's one byte, so a tag that a script makes itself has a defined value when
		// it is copied into a constructor argument.
		engine->RegisterObjectBehaviour("AudioFileStreaming", asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](AudioFileStreaming* self) noexcept
			{
				*reinterpret_cast<uint8*>(self) = 0;
			}), Construct);
		// The default namespace is a setting of the whole engine and stays in force for later
		// registrations. It is switched only for this one constant, which makes it Audio::Stream,
		// and then set back to the global namespace.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalProperty("const AudioFileStreaming Stream", const_cast<StreamStorage*>(&Stream));
		engine->SetDefaultNamespace("");

		// Even the empty handle goes through ConstructAudio, so declaring an Audio variable in a
		// script already needs a running engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Audio* self) { ConstructAudio(self, [] { return Audio{}; }); }), Construct);
		// Builds from a handle that exists, so it makes no new sound and skips ConstructAudio with
		// its engine check. It gives the script a further copy sharing the same sound.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Audio& in)", asFunctionPtr(+[](const Audio& other, Audio* self) noexcept { new (self) Audio{ other }; }), Construct);
		// The word explicit keeps a script from turning a Wave into an Audio unasked, for example
		// when passing it to a function that takes an Audio. The same holds for the path
		// constructors with a single argument.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Wave& in) explicit", asFunctionPtr(+[](const Wave& wave, Audio* self)
			{
				// Capturing by reference is enough, as ConstructAudio calls the lambda before it
				// returns and does not keep it.
				ConstructAudio(self, [&] { return Audio{ wave }; });
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Wave& in, bool loop)", asFunctionPtr(+[](const Wave& wave, const bool loop, Audio* self)
			{
				ConstructAudio(self, [&] { return Audio{ wave, loop }; });
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in) explicit", asFunctionPtr(+[](const String& path, Audio* self)
			{
				// The script passes a String; wrapping it in a FilePathView selects the
				// constructor that takes a path.
				ConstructAudio(self, [&] { return Audio{ FilePathView{ path } }; });
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, bool loop)", asFunctionPtr(+[](const String& path, const bool loop, Audio* self)
			{
				ConstructAudio(self, [&] { return Audio{ FilePathView{ path }, loop }; });
			}), Construct);
		// The tag's value is never read: its type alone selects streaming.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(AudioFileStreaming, const String& in) explicit", asFunctionPtr(+[](const StreamTag, const String& path, Audio* self)
			{
				// Makes a fresh native tag instead of passing on the script's one. The overload is
				// thus chosen by type twice: by the script compiler from AudioFileStreaming, then
				// by the C++ compiler from this argument.
				ConstructAudio(self, [&] { return Audio{ AudioFileStreaming{}, FilePathView{ path } }; });
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(AudioFileStreaming, const String& in, bool loop)", asFunctionPtr(+[](const StreamTag, const String& path, const bool loop, Audio* self)
			{
				ConstructAudio(self, [&] { return Audio{ AudioFileStreaming{}, FilePathView{ path }, loop }; });
			}), Construct);
		// The default for the sample rate is a script expression, compiled where a script leaves
		// the argument out. Arg::sampleRate and Wave::DefaultSampleRate must therefore be
		// registered before such a script is built.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(GMInstrument instrument, int32 key, const Duration& in, double velocity = 1.0, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const int32 instrument, const int32 key, const Duration& noteOn, const double velocity, const SampleRate rate, Audio* self)
			{
				// The script enum and the key arrive as 32-bit numbers and are narrowed to uint8.
				// Values from 0 to 255 pass unchanged; beyond that only the low eight bits remain,
				// so a key of 316 arrives as 60.
				ConstructAudio(self, [&] { return Audio{ static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn, velocity, rate.value }; });
			}), Construct);
		// A second Duration tells this overload from the one above: the first is passed on as
		// noteOn, the second as noteOff, and velocity and sample rate follow with the same
		// defaults.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(GMInstrument instrument, int32 key, const Duration& in, const Duration& in, double velocity = 1.0, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const int32 instrument, const int32 key, const Duration& noteOn, const Duration& noteOff, const double velocity, const SampleRate rate, Audio* self)
			{
				ConstructAudio(self, [&] { return Audio{ static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn, noteOff, velocity, rate.value }; });
			}), Construct);
		// Ends this copy only and gives up its share of the sound. The memory stays with the
		// script engine, so nothing is deleted here.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Audio* self) noexcept { self->~Audio(); }), Construct);

		// For a = b in a script, other is b and s is a. Returning s lets assignments be chained.
		method("Audio& opAssign(const Audio& in)", asFunctionPtr(+[](const Audio& other, Audio& s) noexcept -> Audio& { return (s = other); }));
		// A fresh null handle in place of this one: other copies keep the sound.
		method("void release()", asFunctionPtr(+[](Audio& s)
			{
				// Needed here as in ConstructAudio, because the next line constructs a new Audio.
				detail::RequireEngine(U"Audio");
				s = Audio{};
			}));
		// Lets a script test a handle directly, as in if (audio): the result is true exactly when
		// isEmpty() is false.
		method("bool opImplConv() const", asFunctionPtr(+[](const Audio& s) noexcept { return (not s.isEmpty()); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Audio& s) noexcept { return s.isEmpty(); }));
		// Compares ids, not sample data, so a handle equals its copies. The script compiler also
		// uses opEquals for the != operator and negates the result.
		method("bool opEquals(const Audio& in)", asFunctionPtr(+[](const Audio& other, const Audio& s) noexcept { return (s.id() == other.id()); }));
		method("bool isStreaming() const", asFunctionPtr(+[](const Audio& s) { return s.isStreaming(); }));
		method("uint32 sampleRate() const", asFunctionPtr(+[](const Audio& s) { return s.sampleRate(); }));
		// The name size_t is no built-in script type, so it must be registered beforehand and be
		// as wide as the native size_t returned here.
		method("size_t samples() const", asFunctionPtr(+[](const Audio& s) { return s.samples(); }));
		method("double lengthSec() const", asFunctionPtr(+[](const Audio& s) { return s.lengthSec(); }));
		method("int64 samplesPlayed() const", asFunctionPtr(+[](const Audio& s) { return s.samplesPlayed(); }));
		method("bool isActive() const", asFunctionPtr(+[](const Audio& s) { return s.isActive(); }));
		method("bool isPlaying() const", asFunctionPtr(+[](const Audio& s) { return s.isPlaying(); }));
		method("bool isPaused() const", asFunctionPtr(+[](const Audio& s) { return s.isPaused(); }));
		method("bool isLoop() const", asFunctionPtr(+[](const Audio& s) { return s.isLoop(); }));
		// Const in the script although it changes playback: it is the shared sound that changes,
		// not the handle. It can therefore be called on a const Audio, and the other copies of the
		// handle are affected too. The same goes for play, seek, volume and the other const
		// methods below.
		method("void setLoop(bool) const", asFunctionPtr(+[](const bool loop, const Audio& s) { s.setLoop(loop); }));
		// A plain number is a position in samples, a Duration is a time. The argument type alone
		// decides which of the two overloads a script reaches.
		method("void setLoopPoint(uint64) const", asFunctionPtr(+[](const uint64 sample, const Audio& s) { s.setLoopPoint(sample); }));
		method("void setLoopPoint(const Duration& in) const", asFunctionPtr(+[](const Duration& time, const Audio& s) { s.setLoopPoint(time); }));
		// The bus arrives as a raw int32 and must go through ToBus, which plays an unknown bus
		// such as 9 on bus 0. All the overloads of play and playOneShot do this.
		method("void play(MixBus busIndex = MixBus0) const", asFunctionPtr(+[](const int32 bus, const Audio& s) { s.play(ToBus(bus)); }));
		method("void play(const Duration& in, MixBus busIndex = MixBus0) const", asFunctionPtr(+[](const Duration& fade, const int32 bus, const Audio& s) { s.play(fade, ToBus(bus)); }));
		method("void play(MixBus busIndex, const Duration& in) const", asFunctionPtr(+[](const int32 bus, const Duration& fade, const Audio& s) { s.play(ToBus(bus), fade); }));
		method("void pause() const", asFunctionPtr(+[](const Audio& s) { s.pause(); }));
		method("void pause(const Duration& in) const", asFunctionPtr(+[](const Duration& fade, const Audio& s) { s.pause(fade); }));
		method("void stop() const", asFunctionPtr(+[](const Audio& s) { s.stop(); }));
		method("void stop(const Duration& in) const", asFunctionPtr(+[](const Duration& fade, const Audio& s) { s.stop(fade); }));
		method("void playOneShot(double volume = 1.0, double pan = 0.0, double speed = 1.0, MixBus busIndex = MixBus0) const", asFunctionPtr(+[](const double volume, const double pan, const double speed, const int32 bus, const Audio& s)
			{
				s.playOneShot(volume, pan, speed, ToBus(bus));
			}));
		// Puts the bus first so that a script can choose it without spelling out volume, pan and
		// speed. In the overload above, the bus can be given only after those three.
		method("void playOneShot(MixBus busIndex, double volume = 1.0, double pan = 0.0, double speed = 1.0) const", asFunctionPtr(+[](const int32 bus, const double volume, const double pan, const double speed, const Audio& s)
			{
				s.playOneShot(ToBus(bus), volume, pan, speed);
			}));
		method("void pauseAllShots() const", asFunctionPtr(+[](const Audio& s) { s.pauseAllShots(); }));
		method("void pauseAllShots(const Duration& in) const", asFunctionPtr(+[](const Duration& fade, const Audio& s) { s.pauseAllShots(fade); }));
		method("void resumeAllShots() const", asFunctionPtr(+[](const Audio& s) { s.resumeAllShots(); }));
		method("void resumeAllShots(const Duration& in) const", asFunctionPtr(+[](const Duration& fade, const Audio& s) { s.resumeAllShots(fade); }));
		method("void stopAllShots() const", asFunctionPtr(+[](const Audio& s) { s.stopAllShots(); }));
		method("void stopAllShots(const Duration& in) const", asFunctionPtr(+[](const Duration& fade, const Audio& s) { s.stopAllShots(fade); }));
		method("int64 posSample() const", asFunctionPtr(+[](const Audio& s) { return s.posSample(); }));
		method("double posSec() const", asFunctionPtr(+[](const Audio& s) { return s.posSec(); }));
		method("void seekSamples(size_t) const", asFunctionPtr(+[](const size_t sample, const Audio& s) { s.seekSamples(sample); }));
		method("void seekTime(double) const", asFunctionPtr(+[](const double seconds, const Audio& s) { s.seekTime(seconds); }));
		method("void seekTime(const Duration& in) const", asFunctionPtr(+[](const Duration& time, const Audio& s) { s.seekTime(time); }));
		// The cast gives the native function the return type size_t that the declaration promises,
		// whatever integer type loopCount() has.
		method("size_t loopCount() const", asFunctionPtr(+[](const Audio& s) { return static_cast<size_t>(s.loopCount()); }));
		method("double getVolume() const", asFunctionPtr(+[](const Audio& s) { return s.getVolume(); }));
		// Returns an Audio reference, as the other set and fade functions for volume, pan and
		// speed do, so that a script can chain them: audio.setVolume(0.5).setPan(-0.2).
		method("const Audio& setVolume(double) const", asFunctionPtr(+[](const double volume, const Audio& s) -> const Audio& { return s.setVolume(volume); }));
		method("const Audio& fadeVolume(double, const Duration& in) const", asFunctionPtr(+[](const double volume, const Duration& fade, const Audio& s) -> const Audio& { return s.fadeVolume(volume, fade); }));
		method("double getPan() const", asFunctionPtr(+[](const Audio& s) { return s.getPan(); }));
		method("const Audio& setPan(double) const", asFunctionPtr(+[](const double pan, const Audio& s) -> const Audio& { return s.setPan(pan); }));
		method("const Audio& fadePan(double, const Duration& in) const", asFunctionPtr(+[](const double pan, const Duration& fade, const Audio& s) -> const Audio& { return s.fadePan(pan, fade); }));
		method("double getSpeed() const", asFunctionPtr(+[](const Audio& s) { return s.getSpeed(); }));
		method("const Audio& setSpeed(double) const", asFunctionPtr(+[](const double speed, const Audio& s) -> const Audio& { return s.setSpeed(speed); }));
		method("const Audio& fadeSpeed(double, const Duration& in) const", asFunctionPtr(+[](const double speed, const Duration& fade, const Audio& s) -> const Audio& { return s.fadeSpeed(speed, fade); }));
		method("const Audio& setSpeedBySemitone(int32) const", asFunctionPtr(+[](const int32 n, const Audio& s) -> const Audio& { return s.setSpeedBySemitone(n); }));
		method("const Audio& fadeSpeedBySemitone(int32, const Duration& in) const", asFunctionPtr(+[](const int32 n, const Duration& fade, const Audio& s) -> const Audio& { return s.fadeSpeedBySemitone(n, fade); }));
		// The parameter is inout and the method is not const because both handles are rewritten.
		method("void swap(Audio& inout)", asFunctionPtr(+[](Audio& other, Audio& s) noexcept { s.swap(other); }));
	}

	// Registers free functions, so the convention is plain asCALL_CDECL and the native parameters
	// match the declaration one to one, with no object at the end. Functions with a bus test it
	// with IsBus before they convert it.
	void RegisterGlobalAudio(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& native)
			{
				engine->RegisterGlobalFunction(declaration, native, asCALL_CDECL);
			};

		// Stays in force for all registrations down to the reset at the end of this function,
		// which puts each of them under GlobalAudio::.
		engine->SetDefaultNamespace("GlobalAudio");
		function("size_t GetActiveVoiceCount()", asFunctionPtr(+[] { return GlobalAudio::GetActiveVoiceCount(); }));
		function("void PauseAll()", asFunctionPtr(+[] { GlobalAudio::PauseAll(); }));
		function("void ResumeAll()", asFunctionPtr(+[] { GlobalAudio::ResumeAll(); }));
		function("double GetVolume()", asFunctionPtr(+[] { return GlobalAudio::GetVolume(); }));
		function("void SetVolume(double)", asFunctionPtr(+[](const double volume) { GlobalAudio::SetVolume(volume); }));
		function("void FadeVolume(double, const Duration& in)", asFunctionPtr(+[](const double volume, const Duration& fade) { GlobalAudio::FadeVolume(volume, fade); }));
		function("Array<float>@ GetSamples()", asFunctionPtr(+[] { return ToFloatArray(GlobalAudio::GetSamples()); }));
		// An unknown bus gives an empty array and not a null handle, so a script can ask for its
		// size without a null test first.
		function("Array<float>@ BusGetSamples(MixBus busIndex)", asFunctionPtr(+[](const int32 bus)
			{
				return ToFloatArray(IsBus(bus) ? GlobalAudio::BusGetSamples(ToBus(bus)) : Array<float>{});
			}));
		// The answer 0.0 has two meanings: the bus is silent, or the number names no bus.
		function("double BusGetVolume(MixBus)", asFunctionPtr(+[](const int32 bus) { return (IsBus(bus) ? GlobalAudio::BusGetVolume(ToBus(bus)) : 0.0); }));
		function("void BusSetVolume(MixBus, double)", asFunctionPtr(+[](const int32 bus, const double volume)
			{
				// Without this test ToBus would turn bus 5 into bus 0, and the call would change
				// the volume of a bus the script never named. The fade and filter functions below
				// have the same test for the same reason.
				if (IsBus(bus))
				{
					GlobalAudio::BusSetVolume(ToBus(bus), volume);
				}
			}));
		function("void BusFadeVolume(MixBus, double, const Duration& in)", asFunctionPtr(+[](const int32 bus, const double volume, const Duration& fade)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusFadeVolume(ToBus(bus), volume, fade);
				}
			}));
		function("void BusClearFilter(MixBus, size_t)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex)
			{
				// Only the bus is checked here; filterIndex goes to the mixer as the script gave
				// it.
				if (IsBus(bus))
				{
					GlobalAudio::BusClearFilter(ToBus(bus), filterIndex);
				}
			}));
		function("void BusSetLowPassFilter(MixBus busIndex, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex, const double cutoff, const double resonance, const double wet)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusSetLowPassFilter(ToBus(bus), filterIndex, cutoff, resonance, wet);
				}
			}));
		function("void BusSetHighPassFilter(MixBus busIndex, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex, const double cutoff, const double resonance, const double wet)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusSetHighPassFilter(ToBus(bus), filterIndex, cutoff, resonance, wet);
				}
			}));
		function("void BusSetEchoFilter(MixBus busIndex, size_t filterIndex, double delay, double decay, double wet = 1.0)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex, const double delay, const double decay, const double wet)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusSetEchoFilter(ToBus(bus), filterIndex, delay, decay, wet);
				}
			}));
		// The bool comes before the four numbers, and the native parameters must keep that order.
		// Among the doubles a swap would still compile and would only be heard.
		function("void BusSetReverbFilter(MixBus busIndex, size_t filterIndex, bool freeze, double roomSize, double damp, double width, double wet = 1.0)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex, const bool freeze, const double roomSize, const double damp, const double width, const double wet)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusSetReverbFilter(ToBus(bus), filterIndex, freeze, roomSize, damp, width, wet);
				}
			}));
		function("void BusSetPitchShiftFilter(MixBus busIndex, size_t filterIndex, double pitchShift)", asFunctionPtr(+[](const int32 bus, const size_t filterIndex, const double pitchShift)
			{
				if (IsBus(bus))
				{
					GlobalAudio::BusSetPitchShiftFilter(ToBus(bus), filterIndex, pitchShift);
				}
			}));
		// Lets a script ask whether pitch shifting is available before it sets up the filter
		// registered just above.
		function("bool SupportsPitchShift()", asFunctionPtr(+[] { return GlobalAudio::SupportsPitchShift(); }));
		// Without this reset, whatever is registered next would land in GlobalAudio as well.
		engine->SetDefaultNamespace("");
	}
}
