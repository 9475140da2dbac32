// The mixer's filters: a resonant biquad (low- or high-pass), an echo and a Freeverb-style reverb.
#pragma once
#include "audio/mixer/MixerFilter.hpp"

namespace qrv::mixer
{
	class BiquadResonantFilter final : public Filter
	{
	public:
		// These values index the instance's m_params, and 1 to 3 are also its change bits;
		// renumbering them means adapting the biquad's mask.
		enum Attribute { WET = 0, TYPE = 1, FREQUENCY = 2, RESONANCE = 3 };

		enum Type { LOWPASS = 0, HIGHPASS = 1 };

		Result setParams(int type, float frequency, float resonance);

		// Must match the count the instance passes to initParams.
		int getParamCount() override { return 4; }

		FilterInstance* createInstance() override;

		int mFilterType = LOWPASS;

		float mFrequency = 1000.0f;

		float mResonance = 2.0f;
	};

	class EchoFilter final : public Filter
	{
	public:
		Result setParams(float delay, float decay = 0.7f, float filter = 0.0f);

		FilterInstance* createInstance() override;

		// Seconds, turned into samples at the rate the voice is filtered at.
		float mDelay = 0.3f;

		// Gain of each repeat relative to the one before.
		float mDecay = 0.7f;

		float mFilter = 0.0f;
	};

	class FreeverbFilter final : public Filter
	{
	public:
		enum Attribute { WET = 0, FREEZE = 1, ROOMSIZE = 2, DAMP = 3, WIDTH = 4 };

		Result setParams(float freeze, float roomSize, float damp, float width);

		int getParamCount() override { return 5; }

		FilterInstance* createInstance() override;

		// A switch held as a float: 0.5 and above freezes the tail.
		float mFreeze = 0.0f;

		float mRoomSize = 0.5f;

		float mDamp = 0.5f;

		float mWidth = 1.0f;
	};
}
