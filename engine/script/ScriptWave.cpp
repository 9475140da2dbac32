// In-memory audio for scripts: the AudioFormat, GMInstrument and PianoKey enums, the stereo sample
// WaveSample (computed here in 32-bit floats) and Wave, the sample array with its rate, built in
// place in the script value. The container members behave as the standard vector does, with its
// messages: `at` past the end throws "invalid vector subscript", a count beyond max_size()
// "vector too long"; the unchecked element access (`[]`, front, back) checks as well, since a
// script cannot be trusted with the caller's obligation.
#include <angelscript.h>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include "audio/Wave.hpp"
#include "base/Duration.hpp"
#include "script/detail/ScriptArray.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The script's Arg::sampleRate_uint32: one uint32.
		struct SampleRate
		{
			// Natives take SampleRate by value in place of the script's argument struct, so the
			// two must keep the same size and layout.
			uint32 value;
		};

		// The position in the array is the enum value: WAVE is 1 and MIDI is 9. A name inserted in
		// the middle would shift the values after it.
		constexpr const char* AudioFormatNames[] = { "Unknown", "WAVE", "MP3", "AAC", "OggVorbis", "Opus", "WMA", "AIFF", "FLAC", "MIDI" };

		// The position is again the value, from Piano1 = 0 to Gunshot = 127. The fixed size makes
		// a surplus entry a compile error, but a removed one would leave a null pointer at the end
		// that is then registered as a name.
		constexpr const char* GMInstrumentNames[128] = {
			"Piano1", "Piano2", "Piano3", "Piano4", "ElectricPiano1", "ElectricPiano2", "Harpsichord", "Clavinet",
			"Celesta", "Glockenspiel", "MusicBox", "Vibraphone", "Marimba", "Xylophone", "TubularBells", "Dulcimer",
			"DrawbarOrgan", "PercussiveOrgan", "RockOrgan", "ChurchOrgan", "ReedOrgan", "Accordion", "Harmonica", "TangoAccordion",
			"NylonGuitar", "SteelGuitar", "JazzGuitar", "CleanGuitar", "PianMutedGuitaro1", "OverdrivenGuitar", "DistortionGuitar", "GuitarHarmonics",
			"AcousticBass", "FingeredBass", "PickedBass", "FretlessBass", "SlapBass1", "SlapBass2", "SynthBass1", "SynthBass2",
			"Violin", "Viola", "Cello", "Contrabass", "TremoloStrings", "PizzicatoStrings", "OrchestralHarp", "Timpani",
			"StringEnsemble1", "StringEnsemble2", "SynthStrings1", "SynthStrings2", "ChoirAahs", "VoiceOohs", "SynthChoir", "OrchestraHit",
			"Trumpet", "Trombone", "Tuba", "MutedTrumpet", "FrenchHorn", "BrassSection", "SynthBrass1", "SynthBrass2",
			"SopranoSax", "AltoSax", "TenorSax", "BaritoneSax", "Oboe", "EnglishHorn", "Bassoon", "Clarinet",
			"Piccolo", "Flute", "Recorder", "PanFlute", "Blownbottle", "Shakuhachi", "Whistle", "PiaOcarinano1",
			"SquareWave", "SawWave", "SynCalliope", "ChifferLead", "Charang", "SoloVox", "FifthSawWave", "BassAndLead",
			"Fantasia", "WarmPad", "Polysynth", "SpaceVoice", "BowedGlass", "MetalPad", "HaloPad", "SweepPad",
			"IceRain", "Soundtrack", "Crystal", "Atmosphere", "Brightness", "Goblin", "EchoDrops", "StarTheme",
			"Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
			"TinkleBell", "Agogo", "SteelDrums", "Woodblock", "TaikoDrum", "MelodicTom", "SynthDrum", "ReverseCymbal",
			"GuitarFretNoise", "BreathNoise", "Seashore", "BirdTweet", "TelephoneRing", "Helicopter", "Applause", "Gunshot",
		};

		// One spelling of a note within an octave. Two spellings may share a semitone, as CS and
		// DF both do with 1.
		struct NoteName
		{
			// Without the octave, which RegisterPianoKey appends.
			const char* name;

			// Steps above the C of the same octave, 0 to 11. NoteNames keeps these in ascending
			// order, and RegisterPianoKey relies on that.
			int32 semitone;
		};

		// B sharp and C flat have no names.
		constexpr NoteName NoteNames[] = {
			{ "C", 0 }, { "CS", 1 }, { "DF", 1 }, { "D", 2 }, { "DS", 3 }, { "EF", 3 }, { "E", 4 }, { "FF", 4 }, { "F", 5 }, { "ES", 5 },
			{ "FS", 6 }, { "GF", 6 }, { "G", 7 }, { "GS", 8 }, { "AF", 8 }, { "A", 9 }, { "AS", 10 }, { "BF", 10 }, { "B", 11 },
		};

		// ---- Wave's container rules ----------------------------------------------------------

		/// The largest count of 8-byte elements: 2^61 - 1.
		constexpr size_t MaxSamples = (static_cast<size_t>(-1) / sizeof(WaveSample));

		// Passes a count through unchanged, or throws if that many samples could not be counted in
		// bytes by a size_t. Used inside constructor arguments, it rejects a bad count before the
		// Wave is built. MaxSamples itself is accepted.
		[[nodiscard]]
		size_t CheckedCount(const size_t count)
		{
			if (MaxSamples < count)
			{
				throw std::length_error{ "vector too long" };
			}

			return count;
		}

		/// Samples in a duration at a rate: none for a length of zero or less (or not a number).
		[[nodiscard]]
		size_t CountOf(const Duration& length, const uint32 sampleRate)
		{
			const double seconds = length.count();

			// Written as a negated comparison so that NaN lands here as well: each comparison with
			// NaN is false, and a test for seconds <= 0.0 would let it through.
			if (not (0.0 < seconds))
			{
				return 0;
			}

			// Half a second at 44100 gives 22050. The fraction is dropped by the cast below, so a
			// length shorter than one sample period, such as 0.00001 seconds at 44100 (0.441),
			// gives no samples.
			const double count = (sampleRate * seconds);

			// The literal is 2 to the power of 64, and converting a double that large or larger to
			// uint64 is undefined, so the test has to precede the cast. Its negated form also
			// catches NaN, which an infinite length at a rate of 0 produces.
			if (not (count < 18446744073709551616.0))
			{
				throw std::length_error{ "vector too long" };
			}

			// The range test alone isn't enough: a count of 3e18 fits in 64 bits but exceeds
			// MaxSamples, about 2.3e18, and is rejected here.
			return CheckedCount(static_cast<size_t>(static_cast<uint64>(count)));
		}

		// Element access shared by at, opIndex, front and back. It returns a reference into the
		// wave's own storage, so the reference must not be used after an operation that
		// reallocates or frees that storage.
		[[nodiscard]]
		WaveSample& Checked(Wave& wave, const size_t index)
		{
			// An index equal to the size is already past the end, and in an empty wave every index
			// is.
			if (wave.size() <= index)
			{
				throw std::out_of_range{ "invalid vector subscript" };
			}

			return wave[index];
		}

		// Guards pop_front and pop_back, for which the standard containers require at least one
		// element. Throws the same error as a bad index.
		void RequireSamples(const Wave& wave)
		{
			if (wave.isEmpty())
			{
				throw std::out_of_range{ "invalid vector subscript" };
			}
		}

		/// reserve as the standard vector states it: exactly n, or nothing when n already fits.
		void Reserve(const size_t count, Wave& wave)
		{
			// A smaller count never shrinks the storage; that is the job of ShrinkToFit.
			if (count <= wave.capacity())
			{
				return;
			}

			wave.reserve(CheckedCount(count));
		}

		/// shrink_to_fit to exactly the count, the storage freed when there is no sample.
		void ShrinkToFit(Wave& wave)
		{
			// Already exact, which includes an empty wave without storage.
			if (wave.capacity() == wave.size())
			{
				return;
			}

			if (wave.isEmpty())
			{
				wave.release();
				return;
			}

			// The samples go into a second wave whose storage is reserved for exactly this count,
			// so push_back never has to grow it. Until the swap the original is untouched: if the
			// reservation throws, the script's wave keeps its samples.
			Wave exact;
			exact.reserve(wave.size());

			for (const WaveSample& sample : wave)
			{
				exact.push_back(sample);
			}

			// A fresh Wave starts with its own rate, so the old one has to be carried over before
			// the two are exchanged.
			exact.setSampleRate(wave.sampleRate());
			// The old storage now belongs to exact and is freed when the function returns.
			// References to samples taken earlier end with it.
			wave.swap(exact);
		}
	}

	// Needs the AudioFormat enum type registered beforehand; only its values are added here.
	void RegisterAudioFormat(asIScriptEngine* engine)
	{
		for (size_t i = 0; i < std::size(AudioFormatNames); ++i)
		{
			engine->RegisterEnumValue("AudioFormat", AudioFormatNames[i], static_cast<int>(i));
		}

		// This value is read from the native enum because it isn't given by a position in the list
		// of names.
		engine->RegisterEnumValue("AudioFormat", "Unspecified", static_cast<int>(AudioFormat::Unspecified));
	}

	// The values run from 0 to 127, so they survive the cut to 8 bits that the Wave constructors
	// make.
	void RegisterGMInstrument(asIScriptEngine* engine)
	{
		for (size_t i = 0; i < std::size(GMInstrumentNames); ++i)
		{
			engine->RegisterEnumValue("GMInstrument", GMInstrumentNames[i], static_cast<int>(i));
		}
	}

	// Registers the names of keys 0 to 127, from C_1 to G9. Keys with two spellings get two names
	// for one value, so CS4 and DF4 are both 61.
	void RegisterPianoKey(asIScriptEngine* engine)
	{
		for (int32 octave = -1; octave <= 9; ++octave)
		{
			// An identifier can't contain a minus sign, so octave -1 is written as _1.
			const std::string suffix = ((octave < 0) ? std::string{ "_1" } : std::to_string(octave));

			for (const NoteName& note : NoteNames)
			{
				// Octave -1 starts at 0, hence the + 1. A4 gives 12 * 5 + 9 = 69, and C4 gives 60.
				const int32 value = (12 * (octave + 1) + note.semitone);

				// Leaving the whole function is right only because the octaves and the semitones
				// both ascend, so everything after the first value over 127 is over it as well. In
				// octave 9, G is 120 + 7 = 127 and GS, at 128, ends the registration.
				if (127 < value)
				{
					return;
				}

				engine->RegisterEnumValue("PianoKey", (note.name + suffix).c_str(), value);
			}
		}
	}

	// The WaveSample type has to be registered already. Its two fields are exposed by offset, so
	// scripts read and write them without a call.
	void RegisterWaveSample(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "WaveSample";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectProperty(TypeName, "float left", asOFFSET(WaveSample, left));
		engine->RegisterObjectProperty(TypeName, "float right", asOFFSET(WaveSample, right));

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const WaveSample &in)", asFunctionPtr(+[](const WaveSample& other, WaveSample* self) noexcept { new (self) WaveSample{ other }; }), Construct);
		// Being explicit, this doesn't turn a number into a sample unasked; sample = 0.5f works
		// through the opAssign(float) below instead.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(float) explicit", asFunctionPtr(+[](const float mono, WaveSample* self) noexcept { new (self) WaveSample{ mono }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(float, float)", asFunctionPtr(+[](const float l, const float r, WaveSample* self) noexcept { new (self) WaveSample{ l, r }; }), Construct);

		method("WaveSample& opAssign(const WaveSample& in)", asFunctionPtr(+[](const WaveSample& other, WaveSample& s) noexcept -> WaveSample& { return (s = other); }));
		method("WaveSample& opAssign(float)", asFunctionPtr(+[](const float mono, WaveSample& s) noexcept -> WaveSample& { return s.set(mono); }));
		method("WaveSample opMul(float) const", asFunctionPtr(+[](const float k, const WaveSample& s) noexcept { return (s * k); }));
		// The number on the left, as in 0.5f * sample, gives the same product as on the right.
		method("WaveSample opMul_r(float) const", asFunctionPtr(+[](const float k, const WaveSample& s) noexcept { return (s * k); }));
		method("WaveSample& opMulAssign(float)", asFunctionPtr(+[](const float k, WaveSample& s) noexcept -> WaveSample& { return (s *= k); }));
		method("void clear()", asFunctionPtr(+[](WaveSample& s) noexcept { s.clear(); }));
		method("WaveSample& set(float)", asFunctionPtr(+[](const float mono, WaveSample& s) noexcept -> WaveSample& { return s.set(mono); }));
		method("WaveSample& set(float, float)", asFunctionPtr(+[](const float l, const float r, WaveSample& s) noexcept -> WaveSample& { return s.set(l, r); }));
		// Declared without a reference, so the native takes the sample by value too.
		method("WaveSample& set(WaveSample)", asFunctionPtr(+[](const WaveSample other, WaveSample& s) noexcept -> WaveSample& { return (s = other); }));
		method("void swapChannel()", asFunctionPtr(+[](WaveSample& s) noexcept { s.swapChannel(); }));
		method("WaveSample lerp(WaveSample, float) const", asFunctionPtr(+[](const WaveSample other, const float t, const WaveSample& s) noexcept { return s.lerp(other, t); }));

		// Puts the functions below under WaveSample::, until the namespace is reset at the end.
		engine->SetDefaultNamespace(TypeName);
		// The script hands an int16 over in a 32-bit slot without sign-extending it, which a clang-built
		// native taking int16 would trust: the natives take the slot and narrow it themselves.
		engine->RegisterGlobalFunction("WaveSample FromInt16(int16)", asFunctionPtr(+[](const int32 mono) noexcept { return WaveSample::FromInt16(static_cast<int16>(mono)); }), asCALL_CDECL);
		// For example, -1 may arrive as 65535 in its slot; the cast to int16 keeps the low 16 bits
		// and gives -1 again.
		engine->RegisterGlobalFunction("WaveSample FromInt16(int16, int16)", asFunctionPtr(+[](const int32 l, const int32 r) noexcept
			{
				return WaveSample::FromInt16(static_cast<int16>(l), static_cast<int16>(r));
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Zero()", asFunctionPtr(+[]() noexcept { return WaveSample::Zero(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Min()", asFunctionPtr(+[]() noexcept { return WaveSample::Min(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("WaveSample Max()", asFunctionPtr(+[]() noexcept { return WaveSample::Max(); }), asCALL_CDECL);
		// Without the reset, later registrations on this engine would end up inside WaveSample.
		engine->SetDefaultNamespace("");
	}

	// Array, Duration, String, the audio enums and the sampleRate argument type appear in the
	// declarations, so they must be registered before this call.
	void RegisterWave(asIScriptEngine* engine)
	{
		// The engine keeps the addresses of these three and reads them whenever a script uses the
		// property. They have to be static, as ordinary locals would be gone once this function
		// returns.
		static constexpr uint32 MinSampleRate = 4000;
		// Takes its value from the native class, so the script's constant and the native default
		// can't drift apart.
		static constexpr uint32 DefaultSampleRate = Wave::DefaultSampleRate;
		static constexpr uint32 MaxSampleRate = 192000;
		constexpr const char* TypeName = "Wave";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->SetDefaultNamespace(TypeName);
		// The engine's interface takes a non-const pointer, hence the cast. The const in the
		// declaration must stay, since it is what stops scripts from writing to a constant object.
		engine->RegisterGlobalProperty("const uint32 MinSampleRate", const_cast<uint32*>(&MinSampleRate));
		engine->RegisterGlobalProperty("const uint32 DefaultSampleRate", const_cast<uint32*>(&DefaultSampleRate));
		engine->RegisterGlobalProperty("const uint32 MaxSampleRate", const_cast<uint32*>(&MaxSampleRate));
		// Reset before the members are registered, so that type names in their declarations are
		// looked up from the global namespace.
		engine->SetDefaultNamespace("");

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Wave* self) noexcept { new (self) Wave{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Wave& in)", asFunctionPtr(+[](const Wave& other, Wave* self) { new (self) Wave{ other }; }), Construct);
		// The rate defaults through a script expression, so the native receives one even when the
		// script leaves it out.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(size_t, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate)) explicit", asFunctionPtr(+[](const size_t count, const SampleRate rate, Wave* self)
			{
				new (self) Wave{ CheckedCount(count), rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Duration& in, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate)) explicit", asFunctionPtr(+[](const Duration& length, const SampleRate rate, Wave* self)
			{
				// The same rate converts the length into a count and is stored in the wave, which
				// keeps the two consistent: 2 seconds at 44100 become 88200 samples.
				new (self) Wave{ CountOf(length, rate.value), rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(size_t, const WaveSample& in, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const size_t count, const WaveSample& sample, const SampleRate rate, Wave* self)
			{
				new (self) Wave{ CheckedCount(count), sample, rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Duration& in, const WaveSample& in, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const Duration& length, const WaveSample& sample, const SampleRate rate, Wave* self)
			{
				new (self) Wave{ CountOf(length, rate.value), sample, rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Array<WaveSample>& in, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate)) explicit", asFunctionPtr(+[](const CScriptArray& samples, const SampleRate rate, Wave* self)
			{
				new (self) Wave{ detail::FromScriptArray<WaveSample>(samples), rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, AudioFormat format = AudioFormat::Unspecified) explicit", asFunctionPtr(+[](const String& path, const int32 format, Wave* self)
			{
				// The format comes as a 32-bit script enum and is cut to 8 bits before the cast,
				// here and in save.
				new (self) Wave{ path, static_cast<AudioFormat>(static_cast<uint8>(format)) };
			}), Construct);
		// One note through the engine's General MIDI sound font; the instrument and the key go as their
		// low 8 bits.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(GMInstrument instrument, int32 key, const Duration& in, double velocity = 1.0, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const int32 instrument, const int32 key, const Duration& noteOn, const double velocity, const SampleRate rate, Wave* self)
			{
				// A key outside 0 to 255 wraps: 300 becomes 44. No range is enforced here.
				new (self) Wave{ static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn, velocity, rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(GMInstrument instrument, int32 key, const Duration& in, const Duration& in, double velocity = 1.0, Arg::sampleRate_uint32 = (Arg::sampleRate = Wave::DefaultSampleRate))", asFunctionPtr(+[](const int32 instrument, const int32 key, const Duration& noteOn, const Duration& noteOff, const double velocity, const SampleRate rate, Wave* self)
			{
				// noteOn and noteOff have the same type, so exchanging them by mistake would still
				// compile; keep the declaration's order.
				new (self) Wave{ static_cast<GMInstrument>(static_cast<uint8>(instrument)), static_cast<uint8>(key), noteOn, noteOff, velocity, rate.value };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Wave* self) noexcept { self->~Wave(); }), Construct);

		method("Wave& opAssign(const Wave& in)", asFunctionPtr(+[](const Wave& other, Wave& s) -> Wave& { return (s = other); }));
		// Replaces the samples but keeps the wave's rate, an array having none of its own.
		method("Wave& opAssign(const Array<WaveSample>& in)", asFunctionPtr(+[](const CScriptArray& samples, Wave& s) -> Wave&
			{
				// The replacement is built completely before the swap, so if the conversion
				// throws, the wave still holds its old samples. After the swap the old samples go
				// away with the local variable.
				Wave replaced{ detail::FromScriptArray<WaveSample>(samples), s.sampleRate() };
				s.swap(replaced);
				return s;
			}));
		method("uint32 sampleRate() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.sampleRate(); }));
		method("void setSampleRate(uint32)", asFunctionPtr(+[](const uint32 rate, Wave& s) noexcept { s.setSampleRate(rate); }));
		method("size_t samples() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.samples(); }));
		method("size_t lengthSample() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.lengthSample(); }));
		method("double lengthSec() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.lengthSec(); }));
		method("void fillZero()", asFunctionPtr(+[](Wave& s) noexcept { s.fillZero(); }));
		method("Wave& swapLR()", asFunctionPtr(+[](Wave& s) noexcept -> Wave& { return s.swapLR(); }));
		method("Wave& removeSilenceFromBeginning()", asFunctionPtr(+[](Wave& s) -> Wave& { return s.removeSilenceFromBeginning(); }));
		method("Wave& removeSilenceFromEnd()", asFunctionPtr(+[](Wave& s) -> Wave& { return s.removeSilenceFromEnd(); }));
		method("Wave& fadeIn(size_t)", asFunctionPtr(+[](const size_t n, Wave& s) noexcept -> Wave& { return s.fadeIn(n); }));
		method("Wave& fadeOut(size_t)", asFunctionPtr(+[](const size_t n, Wave& s) noexcept -> Wave& { return s.fadeOut(n); }));
		method("void deinterleave()", asFunctionPtr(+[](Wave& s) noexcept { s.deinterleave(); }));
		method("bool save(const String& in, AudioFormat format = AudioFormat::Unspecified)", asFunctionPtr(+[](const String& path, const int32 format, const Wave& s)
			{
				return s.save(path, static_cast<AudioFormat>(static_cast<uint8>(format)));
			}));
		method("bool saveWithDialog()", asFunctionPtr(+[](const Wave& s) { return s.saveWithDialog(); }));
		// assign keeps the wave's own sample rate.
		method("void assign(const Wave& in)", asFunctionPtr(+[](const Wave& other, Wave& s)
			{
				// Working on a finished copy also makes it harmless to assign a wave to itself.
				Wave replaced{ other.asArray(), s.sampleRate() };
				s.swap(replaced);
			}));
		method("void assign(const Array<WaveSample>& in)", asFunctionPtr(+[](const CScriptArray& samples, Wave& s)
			{
				Wave replaced{ detail::FromScriptArray<WaveSample>(samples), s.sampleRate() };
				s.swap(replaced);
			}));
		method("WaveSample& at(size_t index)", asFunctionPtr(+[](const size_t index, Wave& s) -> WaveSample& { return Checked(s, index); }));
		// Both overloads share one native behaviour. The C++ side returns a writable reference,
		// and the const in the declaration is what keeps scripts from changing the sample.
		method("const WaveSample& at(size_t index) const", asFunctionPtr(+[](const size_t index, Wave& s) -> WaveSample& { return Checked(s, index); }));
		method("WaveSample& opIndex(size_t index)", asFunctionPtr(+[](const size_t index, Wave& s) -> WaveSample& { return Checked(s, index); }));
		method("const WaveSample& opIndex(size_t index) const", asFunctionPtr(+[](const size_t index, Wave& s) -> WaveSample& { return Checked(s, index); }));
		method("void push_front(const WaveSample& in)", asFunctionPtr(+[](const WaveSample& sample, Wave& s) { s.push_front(sample); }));
		method("void push_back(const WaveSample& in)", asFunctionPtr(+[](const WaveSample& sample, Wave& s) { s.push_back(sample); }));
		method("void pop_front()", asFunctionPtr(+[](Wave& s)
			{
				// Has to come first, since popping from an empty container is undefined in the
				// standard vector.
				RequireSamples(s);
				s.pop_front();
			}));
		method("void pop_front_N(size_t)", asFunctionPtr(+[](const size_t n, Wave& s) { s.pop_front_N(n); }));
		method("void pop_back()", asFunctionPtr(+[](Wave& s)
			{
				RequireSamples(s);
				s.pop_back();
			}));
		method("void pop_back_N(size_t)", asFunctionPtr(+[](const size_t n, Wave& s) { s.pop_back_N(n); }));
		// Appends through the native operator and passes its reference on, so that several samples
		// can be chained in one expression.
		method("Wave& opShl(const WaveSample& in)", asFunctionPtr(+[](const WaveSample& sample, Wave& s) -> Wave& { return (s << sample); }));
		// In an empty wave index 0 already fails the check, so no separate test is needed.
		method("WaveSample& front()", asFunctionPtr(+[](Wave& s) -> WaveSample& { return Checked(s, 0); }));
		method("const WaveSample& front() const", asFunctionPtr(+[](Wave& s) -> WaveSample& { return Checked(s, 0); }));
		// In an empty wave size() - 1 wraps around to the largest size_t, which Checked rejects
		// like any other index past the end.
		method("WaveSample& back()", asFunctionPtr(+[](Wave& s) -> WaveSample& { return Checked(s, (s.size() - 1)); }));
		method("const WaveSample& back() const", asFunctionPtr(+[](Wave& s) -> WaveSample& { return Checked(s, (s.size() - 1)); }));
		method("bool empty() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.empty(); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.isEmpty(); }));
		// Lets a script write if (wave), which is true once there is at least one sample.
		method("bool opImplConv() const", asFunctionPtr(+[](const Wave& s) noexcept { return (not s.isEmpty()); }));
		method("size_t size_bytes() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.size_bytes(); }));
		method("size_t size() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.size(); }));
		// Reports the same limit that CheckedCount enforces: a count of max_size() passes that
		// check, and one more throws.
		method("size_t max_size() const", asFunctionPtr(+[](const Wave&) noexcept { return MaxSamples; }));
		// Reserve and ShrinkToFit already take the wave as their last parameter, so they are
		// registered directly, without a lambda.
		method("void reserve(size_t)", asFunctionPtr(&Reserve));
		method("size_t capacity() const", asFunctionPtr(+[](const Wave& s) noexcept { return s.capacity(); }));
		method("void shrink_to_fit()", asFunctionPtr(&ShrinkToFit));
		method("void clear()", asFunctionPtr(+[](Wave& s) noexcept { s.clear(); }));
		method("void release()", asFunctionPtr(+[](Wave& s) { s.release(); }));
	}
}
