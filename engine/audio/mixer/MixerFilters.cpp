/*
 * Turns filter settings into per-voice processors that rewrite a block of samples in place. The
 * setParams calls store settings on the shared filter, and createInstance copies them into a new
 * instance, so a later setParams does not reach voices already running. The biquad and the echo
 * work one channel at a time with separate history for each, while the reverb takes the whole
 * block because it mixes left and right. All three blend their result with the input by parameter
 * 0, the wet amount.
 */
#include "audio/mixer/MixerFilters.hpp"
#include <algorithm>
#include <cmath>
#include <vector>

namespace qrv::mixer
{
	namespace
	{
		constexpr double Pi = 3.14159265358979323846;

		// ---- Biquad: the audio cookbook's resonant low- and high-pass ----

		class BiquadInstance final : public FilterInstance
		{
		public:
			explicit BiquadInstance(const BiquadResonantFilter& parent)
			{
				// Must come first, as it makes the m_params entries that the next lines fill;
				// parameter 0 keeps its wet default.
				initParams(4);
				m_params[BiquadResonantFilter::TYPE] = static_cast<float>(parent.mFilterType);
				m_params[BiquadResonantFilter::FREQUENCY] = parent.mFrequency;
				m_params[BiquadResonantFilter::RESONANCE] = parent.mResonance;
				// The values went straight into m_params, so the bits are set here to make the
				// first block compute its coefficients.
				markAllChanged();
			}

			void filterChannel(float* buffer, const uint32 samples, const float sampleRate, double, const uint32 channel,
				uint32) override
			{
				// Channel 0 has to be filtered first in a block: it refreshes the coefficients
				// that the other channel then shares.
				if (channel == 0)
				{
					updateCoefficients(sampleRate);
				}

				State& s = m_state[std::min<uint32>(channel, 1)];
				const float wet = m_params[0];

				for (uint32 i = 0; i < samples; ++i)
				{
					const float x = buffer[i];
					const float y = (m_b0 * x + m_b1 * s.x1 + m_b2 * s.x2 - m_a1 * s.y1 - m_a2 * s.y2);
					// The history keeps the unblended output y, so the wet amount never disturbs
					// the recursion. The older sample moves before the newer one overwrites it.
					s.x2 = s.x1;
					s.x1 = x;
					s.y2 = s.y1;
					s.y1 = y;
					buffer[i] = (x + (y - x) * wet);
				}
			}

		private:
			// The last two inputs and outputs of one channel, carried across blocks so that there
			// is no click at a block boundary.
			struct State
			{
				float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
			};

			State m_state[2];
			float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
			float m_rate = 0;

			void updateCoefficients(const float sampleRate)
			{
				// Bits 1 to 3 are type, frequency and resonance. Wet is bit 0 and is left out
				// because no coefficient depends on it.
				if ((not changed(0b1110)) && (m_rate == sampleRate))
				{
					return;
				}

				m_rate = sampleRate;
				clearChanged(0b1110u);
				// The upper limit stays just below half the sample rate (21609 Hz at 44100), where
				// sin(w) would reach zero and the filter would lose its damping. The floor on q
				// keeps the division for alpha finite.
				const double frequency = std::clamp<double>(m_params[BiquadResonantFilter::FREQUENCY], 10.0, sampleRate * 0.49);
				const double q = std::max<double>(0.1, m_params[BiquadResonantFilter::RESONANCE]);
				const double w = (2.0 * Pi * frequency / sampleRate);
				const double alpha = (std::sin(w) / (2.0 * q));
				const double c = std::cos(w);
				const double a0 = (1.0 + alpha);
				// The type is a float like every parameter, so 0.5 separates LOWPASS (0) from
				// HIGHPASS (1).
				const bool high = (m_params[BiquadResonantFilter::TYPE] >= 0.5f);
				const double b0 = high ? ((1.0 + c) / 2.0) : ((1.0 - c) / 2.0);
				const double b1 = high ? -(1.0 + c) : (1.0 - c);
				// Dividing by a0 lets the sample loop leave it out. With the frequency at a
				// quarter of the rate and resonance 2, alpha is 0.25 and a0 1.25; a low-pass then
				// gets b 0.4, 0.8, 0.4, a1 0 and a2 0.6, a gain of 1.6 / 1.6 = 1 for a constant
				// signal.
				m_b0 = static_cast<float>(b0 / a0);
				m_b1 = static_cast<float>(b1 / a0);
				m_b2 = static_cast<float>(b0 / a0);
				m_a1 = static_cast<float>(-2.0 * c / a0);
				m_a2 = static_cast<float>((1.0 - alpha) / a0);
			}
		};

		// ---- Echo: one feedback delay line per channel ----

		class EchoInstance final : public FilterInstance
		{
		public:
			explicit EchoInstance(const EchoFilter& parent) : m_delay{ parent.mDelay }, m_decay{ parent.mDecay }
			{
				initParams(1);
			}

			void filterChannel(float* buffer, const uint32 samples, const float sampleRate, double, const uint32 channel,
				uint32) override
			{
				std::vector<float>& line = m_lines[std::min<uint32>(channel, 1)];
				// The delay in whole samples: 0.3 s at 44100 Hz gives 13230. At least one is kept,
				// since the ring index is taken modulo this length.
				const size_t length = std::max<size_t>(1, static_cast<size_t>(m_delay * sampleRate));

				// True on the first block and after a sample rate change; the line then restarts
				// silent, and its position must return to 0 to stay inside the new length.
				if (line.size() != length)
				{
					line.assign(length, 0.0f);
					m_positions[std::min<uint32>(channel, 1)] = 0;
				}

				size_t& p = m_positions[std::min<uint32>(channel, 1)];
				const float wet = m_params[0];

				for (uint32 i = 0; i < samples; ++i)
				{
					const float x = buffer[i];
					// The slot at p was written one full line length ago. As y is stored back,
					// echoes repeat: with decay 0.7 a click of 1.0 returns as 0.7, 0.49, 0.343.
					const float y = (x + line[p] * m_decay);
					line[p] = y;
					p = ((p + 1) % length);
					buffer[i] = (x + (y - x) * wet);
				}
			}

		private:
			float m_delay;
			float m_decay;
			std::vector<float> m_lines[2];
			size_t m_positions[2] = {};
		};

		// ---- Reverb: parallel damped combs into series all-passes, per channel ----

		class ReverbInstance final : public FilterInstance
		{
		public:
			explicit ReverbInstance(const FreeverbFilter& parent)
			{
				initParams(5);
				m_params[FreeverbFilter::FREEZE] = parent.mFreeze;
				m_params[FreeverbFilter::ROOMSIZE] = parent.mRoomSize;
				m_params[FreeverbFilter::DAMP] = parent.mDamp;
				m_params[FreeverbFilter::WIDTH] = parent.mWidth;
			}

			void filter(float* buffer, const uint32 samples, const uint32 bufferSize, const uint32 channels, const float sampleRate,
				double) override
			{
				// The right channel is read at buffer + bufferSize, so a mono block passes through
				// unchanged.
				if (channels < 2)
				{
					return;
				}

				// Must run before the loop: until the lines have a size, the reads and the modulo
				// below have nothing to work on.
				prepare(sampleRate);
				const bool frozen = (m_params[FreeverbFilter::FREEZE] >= 0.5f);
				// Freezing recirculates the combs without loss, damping or new input, so the tail
				// holds. Otherwise feedback runs from 0.7 to 0.98 and stays below 1, so the tail
				// dies away; room size 0.5 gives 0.84.
				const float feedback = frozen ? 1.0f : (0.7f + 0.28f * std::clamp(m_params[FreeverbFilter::ROOMSIZE], 0.0f, 1.0f));
				const float damp = frozen ? 0.0f : (0.4f * std::clamp(m_params[FreeverbFilter::DAMP], 0.0f, 1.0f));
				const float input = frozen ? 0.0f : 0.015f;
				const float width = std::clamp(m_params[FreeverbFilter::WIDTH], 0.0f, 1.0f);
				const float wet = m_params[0];
				float* left = buffer;
				float* right = buffer + bufferSize;

				for (uint32 i = 0; i < samples; ++i)
				{
					const float in = ((left[i] + right[i]) * input);
					float out[2] = {};

					for (int c = 0; c < 2; ++c)
					{
						for (Comb& comb : m_combs[c])
						{
							const float y = comb.line[comb.pos];
							// A one-pole low-pass inside the feedback loop: the higher damp is,
							// the faster the high frequencies fade from the tail.
							comb.store = (y * (1.0f - damp) + comb.store * damp);
							comb.line[comb.pos] = (in + comb.store * feedback);
							comb.pos = ((comb.pos + 1) % comb.line.size());
							out[c] += y;
						}

						// The all-passes run in series, each taking the previous one's output, and
						// smear the summed combs into a denser tail.
						for (AllPass& pass : m_passes[c])
						{
							const float b = pass.line[pass.pos];
							const float y = (b - out[c]);
							pass.line[pass.pos] = (out[c] + b * 0.5f);
							pass.pos = ((pass.pos + 1) % pass.line.size());
							out[c] = y;
						}
					}

					// Width shares the wet signal between the sides, and the two gains add up to
					// wet. Width 1 keeps each side to itself; width 0 gives half of both to each,
					// which makes the reverb mono.
					const float wet1 = (wet * (width / 2.0f + 0.5f));
					const float wet2 = (wet * ((1.0f - width) / 2.0f));
					const float dry = (1.0f - wet);
					const float l = left[i];
					const float r = right[i];
					left[i] = (out[0] * wet1 + out[1] * wet2 + l * dry);
					right[i] = (out[1] * wet1 + out[0] * wet2 + r * dry);
				}
			}

		private:
			struct Comb
			{
				std::vector<float> line;
				size_t pos = 0;
				float store = 0.0f;
			};

			struct AllPass
			{
				std::vector<float> line;
				size_t pos = 0;
			};

			Comb m_combs[2][4];
			AllPass m_passes[2][2];
			float m_rate = 0.0f;

			// Rebuilds every delay line when the sample rate changes, which also drops the current
			// tail.
			void prepare(const float sampleRate)
			{
				if (m_rate == sampleRate)
				{
					return;
				}

				m_rate = sampleRate;
				static constexpr int combLengths[4] = { 1116, 1188, 1277, 1356 };
				static constexpr int passLengths[2] = { 556, 441 };
				// The lengths are meant for 44100 Hz and scale with the rate, keeping the delay
				// times: 1116 becomes 1214 + 1 at 48000 Hz. The added sample also keeps a line
				// from being empty.
				const float scale = (sampleRate / 44100.0f);

				for (int c = 0; c < 2; ++c)
				{
					// The right channel's lines are longer, so the two sides ring differently and
					// the tail sounds wide.
					const int spread = (c * 23);

					for (int k = 0; k < 4; ++k)
					{
						m_combs[c][k] = Comb{ std::vector<float>(static_cast<size_t>((combLengths[k] + spread) * scale) + 1, 0.0f) };
					}

					for (int k = 0; k < 2; ++k)
					{
						m_passes[c][k] = AllPass{ std::vector<float>(static_cast<size_t>((passLengths[k] + spread) * scale) + 1, 0.0f) };
					}
				}
			}
		};
	}

	Result BiquadResonantFilter::setParams(const int type, const float frequency, const float resonance)
	{
		// An unknown type is refused before anything is stored, so the earlier settings survive.
		if ((type != LOWPASS) && (type != HIGHPASS))
		{
			return Result::InvalidParameter;
		}

		mFilterType = type;
		mFrequency = frequency;
		mResonance = resonance;
		return Result::OK;
	}

	FilterInstance* BiquadResonantFilter::createInstance()
	{
		return new BiquadInstance(*this);
	}

	Result EchoFilter::setParams(const float delay, const float decay, const float filter)
	{
		// Written as a negated comparison so that NaN is refused along with zero and negative
		// delays.
		if (not (delay > 0.0f))
		{
			return Result::InvalidParameter;
		}

		mDelay = delay;
		mDecay = decay;
		mFilter = filter;
		return Result::OK;
	}

	FilterInstance* EchoFilter::createInstance()
	{
		return new EchoInstance(*this);
	}

	Result FreeverbFilter::setParams(const float freeze, const float roomSize, const float damp, const float width)
	{
		mFreeze = freeze;
		mRoomSize = roomSize;
		mDamp = damp;
		mWidth = width;
		return Result::OK;
	}

	FilterInstance* FreeverbFilter::createInstance()
	{
		return new ReverbInstance(*this);
	}
}
