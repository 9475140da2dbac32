// Audio decoding against FFmpeg's own tool: a long MP3, Ogg Vorbis and FLAC file (made here from a
// generated signal with sox and lame) decoded into a Wave by the engine on the headless option, and
// by `ffmpeg -threads 1 -i <file> -f f32le -ac 2 -y /dev/null`. Every run is a process of its own;
// for each file the table gives the medians of the runs: the engine's decode time without its
// start-up (wall and the process's CPU time over it), the ffmpeg tool's whole run (wall and CPU
// time), both peak resident sizes, the decoded wave's size and the engine's start-up peak (the same
// program decoding 0.1 s of the same format). Then the long Ogg Vorbis file once more, in this process:
// the engine's decoder (in parts, one per core up to four) against one ov_read pass into a Wave, and
// the parted decode with two, three and four parts, each with the checks that prove its boundaries.
// Last, an Ogg Vorbis file that lies about its length: 40 s of the same signal, and a copy whose
// last page states as many frames as the decoder takes for plausible (64 a byte), its checksum
// made right; each decoded by the engine as above. The lying file must cost at most 1.3 times the
// honest one's peak and decode to the frames of one ov_read pass over it.
//
// usage: bench_audio_decode [seconds] [runs]   (default 320 seconds of signal, 5 runs)
//        bench_audio_decode --lying-length [runs]   (only the file that lies about its length)
//        bench_audio_decode --decode <file>    (one decode, reported on standard output)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>
#include <Morvane.hpp>
#include "audio/codec/detail/OggVorbisParts.hpp"
#include "composition/detail/EngineMain.hpp"

namespace
{
	using Clock = std::chrono::steady_clock;

	std::string g_file;

	// Peak resident size of this process, MiB.
	double PeakMiB()
	{
		rusage usage{};
		::getrusage(RUSAGE_SELF, &usage);
		return (usage.ru_maxrss / 1024.0);
	}

	// CPU time of the whole process, every thread (a long stream decodes on several), ms.
	double ProcessCpuMs()
	{
		timespec now{};
		::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
		return (now.tv_sec * 1e3 + now.tv_nsec / 1e6);
	}

	void DecodeMain()
	{
		const auto began = Clock::now();
		const double cpuBegan = ProcessCpuMs();
		const qrv::Wave wave{ qrv::Unicode::FromUTF8(g_file) };
		const double cpu = (ProcessCpuMs() - cpuBegan);
		const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
		std::printf("decode %.1f ms cpu %.1f ms samples %zu rate %u peak %.1f MiB\n", ms, cpu, wave.size(), wave.sampleRate(), PeakMiB());
		std::fflush(stdout);
	}

	struct Run
	{
		bool ok = false;
		double wallMs = 0;
		double cpuMs = 0;
		double peakMiB = 0;
		std::string output;
	};

	// Runs the program with its standard output captured; the peak is the child's own.
	Run Spawn(const std::vector<std::string>& arguments)
	{
		int pipeFds[2];
		if (::pipe(pipeFds) != 0)
		{
			return{};
		}

		const auto began = Clock::now();
		const pid_t pid = ::fork();
		if (pid == 0)
		{
			::dup2(pipeFds[1], STDOUT_FILENO);
			::close(pipeFds[0]);
			::close(pipeFds[1]);
			const int devNull = ::open("/dev/null", O_WRONLY);
			::dup2(devNull, STDERR_FILENO);
			std::vector<char*> argv;
			for (const std::string& argument : arguments)
			{
				argv.push_back(const_cast<char*>(argument.c_str()));
			}
			argv.push_back(nullptr);
			::execvp(argv[0], argv.data());
			::_exit(127);
		}

		::close(pipeFds[1]);
		Run run;
		char buffer[4096];
		for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
		{
			run.output.append(buffer, static_cast<size_t>(got));
		}
		::close(pipeFds[0]);

		int status = 0;
		rusage usage{};
		::wait4(pid, &status, 0, &usage);
		run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
		run.peakMiB = (usage.ru_maxrss / 1024.0);
		run.cpuMs = ((usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
		run.ok = (WIFEXITED(status) && (WEXITSTATUS(status) == 0));
		return run;
	}

	bool Shell(const std::string& command)
	{
		return (std::system((command + " >/dev/null 2>&1").c_str()) == 0);
	}

	double Median(std::vector<double> values)
	{
		if (values.empty())
		{
			return 0;
		}
		std::sort(values.begin(), values.end());
		return values[values.size() / 2];
	}

	struct EngineDecode
	{
		double decodeMs = 0;
		double cpuMs = 0;
		double peakMiB = 0;
		size_t samples = 0;
	};

	// The engine's medians for one file; samples 0 when a run failed.
	EngineDecode DecodeWithEngine(const std::string& self, const std::string& file, const int runs)
	{
		std::vector<double> times, cpus, peaks;
		EngineDecode result;
		for (int i = 0; i < runs; ++i)
		{
			const Run run = Spawn({ self, "--decode", file });
			double ms = 0, cpu = 0, peak = 0;
			size_t samples = 0;
			unsigned rate = 0;
			if ((not run.ok) || (std::sscanf(run.output.c_str(), "decode %lf ms cpu %lf ms samples %zu rate %u peak %lf", &ms, &cpu, &samples, &rate, &peak) != 5))
			{
				return{};
			}
			times.push_back(ms);
			cpus.push_back(cpu);
			peaks.push_back(run.peakMiB);
			result.samples = samples;
		}
		result.decodeMs = Median(times);
		result.cpuMs = Median(cpus);
		result.peakMiB = Median(peaks);
		return result;
	}

	// One ov_read pass over the file into a Wave, as the decoder does when it decodes in one pass.
	qrv::Wave OnePass(const std::string& file)
	{
		OggVorbis_File vorbis;
		if (ov_fopen(file.c_str(), &vorbis) != 0)
		{
			return{};
		}
		const int channels = ov_info(&vorbis, -1)->channels;
		qrv::Wave wave(static_cast<size_t>(ov_pcm_total(&vorbis, -1)), static_cast<qrv::uint32>(ov_info(&vorbis, -1)->rate));
		size_t at = 0;
		char buffer[4096];
		int link = 0;
		for (long got; (got = ov_read(&vorbis, buffer, sizeof(buffer), 0, 2, 1, &link)) > 0;)
		{
			const auto* samples = reinterpret_cast<const qrv::int16*>(buffer);
			const size_t frames = std::min<size_t>(static_cast<size_t>(got) / (2 * channels), wave.size() - at);
			for (size_t i = 0; i < frames; ++i, ++at)
			{
				wave[at] = qrv::WaveSample{ samples[i * channels] / 32768.0f, samples[i * channels + channels - 1] / 32768.0f };
			}
		}
		ov_clear(&vorbis);
		wave.resize(at);
		return wave;
	}

	// The long Ogg Vorbis file decoded in this process: medians of the wall time and the process's CPU time.
	void CompareParts(const std::string& file, const int runs)
	{
		std::ifstream in{ file, std::ios::binary };
		const std::vector<char> bytes{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		const auto* data = reinterpret_cast<const qrv::uint8*>(bytes.data());
		const auto size = static_cast<qrv::int64>(bytes.size());

		struct Way
		{
			std::string name;
			std::function<qrv::Wave()> decode;
		};
		const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
		std::vector<Way> ways{
			{ "one ov_read pass", [&] { return OnePass(file); } },
			{ "OggVorbisDecoder (" + std::to_string(std::min(4u, cores)) + " parts)", [&] {
				qrv::MemoryViewReader reader{ data, size };
				return qrv::OggVorbisDecoder{}.decode(reader, U"");
			} },
		};
		for (const size_t parts : { 2, 3, 4 })
		{
			ways.push_back({ "in " + std::to_string(parts) + " parts", [=] { return qrv::codec::detail::DecodeOggVorbisInParts(data, size, parts).value_or(qrv::Wave{}); } });
		}

		std::printf("\nOgg Vorbis q3 in this process, medians of %d runs (%u cores)\n%-28s %10s %8s %8s %8s %10s\n", runs, cores, "decode", "wall ms", "speed-up", "cpu ms",
			"cpu/pass", "frames");
		const qrv::Wave reference = OnePass(file);
		double passMs = 0, passCpu = 0;
		for (const Way& way : ways)
		{
			std::vector<double> times, cpus;
			size_t frames = 0;
			bool same = true;
			for (int i = 0; i < runs; ++i)
			{
				const double cpuBegan = ProcessCpuMs();
				const auto began = Clock::now();
				const qrv::Wave wave = way.decode();
				times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
				cpus.push_back(ProcessCpuMs() - cpuBegan);
				frames = wave.size();
				same = same && (wave.size() == reference.size()) && std::equal(wave.begin(), wave.end(), reference.begin(),
					[](const qrv::WaveSample& a, const qrv::WaveSample& b) { return ((a.left == b.left) && (a.right == b.right)); });
			}
			const double ms = Median(times), cpu = Median(cpus);
			if (passMs == 0)
			{
				passMs = ms;
				passCpu = cpu;
			}
			std::printf("%-28s %10.0f %8.2f %8.0f %8.2f %10zu%s\n", way.name.c_str(), ms, passMs / ms, cpu, cpu / passCpu, frames,
				same ? "" : "  NOT THE FRAMES OF ONE PASS");
		}
	}

	// The file with its last page's granule position set to `granule` and that page's checksum
	// made right; empty when no page is found.
	std::string WithLastGranule(const std::string& bytes, const std::uint64_t granule)
	{
		size_t last = std::string::npos;
		for (size_t at = 0; (at + 27) <= bytes.size() && (bytes.compare(at, 4, "OggS") == 0);)
		{
			const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
			if ((at + 27 + segments) > bytes.size())
			{
				break;
			}
			size_t body = 0;
			for (size_t i = 0; i < segments; ++i)
			{
				body += static_cast<unsigned char>(bytes[at + 27 + i]);
			}
			if ((at + 27 + segments + body) > bytes.size())
			{
				break;
			}
			last = at;
			at += (27 + segments + body);
		}
		if (last == std::string::npos)
		{
			return{};
		}

		std::string lying = bytes;
		ogg_page page{};
		page.header = reinterpret_cast<unsigned char*>(lying.data() + last);
		page.header_len = 27 + static_cast<unsigned char>(lying[last + 26]);
		page.body = (page.header + page.header_len);
		page.body_len = static_cast<long>(lying.size() - last - page.header_len);
		for (int i = 0; i < 8; ++i)
		{
			page.header[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
		}
		ogg_page_checksum_set(&page);
		return lying;
	}

	std::uint64_t StatedFrames(const std::string& file)
	{
		OggVorbis_File vorbis;
		if (ov_fopen(file.c_str(), &vorbis) != 0)
		{
			return 0;
		}
		const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
		ov_clear(&vorbis);
		return static_cast<std::uint64_t>(std::max<ogg_int64_t>(total, 0));
	}

	// The honest file and the lying one, each decoded by the engine in a process of its own.
	int LyingLength(const std::string& self, const std::filesystem::path& folder, const int runs)
	{
		const std::string signal = (folder / "forty.wav").string();
		const std::string honest = (folder / "honest.ogg").string();
		const std::string lying = (folder / "lying.ogg").string();
		const std::string shortSignal = (folder / "lying-short.wav").string();
		const std::string shortFile = (folder / "lying-short.ogg").string();
		if ((not Shell("sox -n -r 44100 -c 2 -b 16 '" + signal + "' synth 40 sine 200-2000 sine 3000-300 pinknoise vol 0.3"))
			|| (not Shell("sox '" + signal + "' -C 3 '" + honest + "'"))
			|| (not Shell("sox -n -r 44100 -c 2 -b 16 '" + shortSignal + "' synth 0.1 sine 440"))
			|| (not Shell("sox '" + shortSignal + "' -C 3 '" + shortFile + "'")))
		{
			std::fprintf(stderr, "sox could not make the Ogg Vorbis files\n");
			return 1;
		}

		std::ifstream in{ honest, std::ios::binary };
		const std::string bytes{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		// The decoder's bound on a plausible length: 64 frames a byte.
		const std::string lie = WithLastGranule(bytes, static_cast<std::uint64_t>(bytes.size()) * 64);
		std::ofstream{ lying, std::ios::binary }.write(lie.data(), static_cast<std::streamsize>(lie.size()));
		if (lie.empty() || (not std::filesystem::exists(lying)))
		{
			std::fprintf(stderr, "the lying copy could not be made\n");
			return 1;
		}

		const EngineDecode startUp = DecodeWithEngine(self, shortFile, runs);
		const EngineDecode told = DecodeWithEngine(self, honest, runs);
		const EngineDecode lied = DecodeWithEngine(self, lying, runs);
		std::printf("\nOgg Vorbis that lies about its length: 40 s q3, medians of %d runs; start-up alone %.1f MiB\n"
			"%-8s %9s %13s %13s %10s %9s %9s %12s\n", runs, startUp.peakMiB, "file", "size KiB", "stated frames", "decoded", "decode ms",
			"cpu ms", "peak MiB", "above start");
		const auto row = [&](const char* name, const std::string& file, const EngineDecode& decoded)
			{
				std::printf("%-8s %9.0f %13llu %13zu %10.0f %9.0f %9.1f %12.1f\n", name, std::filesystem::file_size(file) / 1024.0,
					static_cast<unsigned long long>(StatedFrames(file)), decoded.samples, decoded.decodeMs, decoded.cpuMs,
					decoded.peakMiB, (decoded.peakMiB - startUp.peakMiB));
			};
		row("honest", honest, told);
		row("lying", lying, lied);

		const double ratio = ((told.peakMiB > 0) ? (lied.peakMiB / told.peakMiB) : 0.0);
		// Without the true last position, nothing trims the stream's end: one pass of the lying file
		// gives its last block whole.
		const size_t onePass = OnePass(lying).size();
		const bool same = ((lied.samples > 0) && (lied.samples == onePass));
		const bool within = ((ratio > 0) && (ratio <= 1.3));
		std::printf("lying peak / honest peak %.2f (at most 1.30): %s; the lying file's frames %s one pass's (%zu)\n", ratio,
			(within ? "within" : "OVER"), (same ? "are" : "ARE NOT"), onePass);
		return ((within && same) ? 0 : 1);
	}

	int Bench(const std::string& self, const int seconds, const int runs)
	{
		const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("morvane-audio-bench-" + std::to_string(::getpid()));
		std::filesystem::create_directories(folder);
		const std::string signal = (folder / "signal.wav").string();
		const std::string shortSignal = (folder / "short.wav").string();

		// Two sweeping tones over pink noise: enough detail that no encoder has an easy time.
		const std::string synth = " synth " + std::to_string(seconds) + " sine 200-2000 sine 3000-300 pinknoise vol 0.3";
		if ((not Shell("sox -n -r 44100 -c 2 -b 16 '" + signal + "'" + synth))
			|| (not Shell("sox -n -r 44100 -c 2 -b 16 '" + shortSignal + "' synth 0.1 sine 440")))
		{
			std::fprintf(stderr, "sox could not make the signal\n");
			return 1;
		}

		struct Format
		{
			const char* name;
			const char* extension;
			std::string (*encode)(const std::string& wav, const std::string& out);
		};
		const Format formats[] = {
			{ "MP3 128 kbit/s", "mp3", [](const std::string& wav, const std::string& out) { return "lame --quiet -b 128 '" + wav + "' '" + out + "'"; } },
			{ "Ogg Vorbis q3", "ogg", [](const std::string& wav, const std::string& out) { return "sox '" + wav + "' -C 3 '" + out + "'"; } },
			{ "FLAC", "flac", [](const std::string& wav, const std::string& out) { return "sox '" + wav + "' '" + out + "'"; } },
		};

		const bool haveFFmpeg = Shell("ffmpeg -version");
		std::printf("%d s of 44.1 kHz stereo, medians of %d runs%s\n\n", seconds, runs, haveFFmpeg ? "" : " (ffmpeg is not installed: its columns are empty)");
		std::printf("%-15s %8s %10s %10s %6s %8s %8s %6s %9s %10s %9s %10s %8s\n", "file", "size MiB", "decode ms", "ffmpeg ms", "ratio",
			"cpu ms", "ff cpu", "ratio", "peak MiB", "ffmpeg MiB", "wave MiB", "start MiB", "peak/bar");

		int status = 0;
		for (const Format& format : formats)
		{
			const std::string file = (folder / (std::string{ "long." } + format.extension)).string();
			const std::string shortFile = (folder / (std::string{ "short." } + format.extension)).string();
			if ((not Shell(format.encode(signal, file))) || (not Shell(format.encode(shortSignal, shortFile))))
			{
				std::printf("%-15s could not be encoded\n", format.name);
				status = 1;
				continue;
			}

			const EngineDecode decoded = DecodeWithEngine(self, file, runs);
			const EngineDecode startUp = DecodeWithEngine(self, shortFile, runs);
			if ((decoded.samples == 0) || (startUp.samples == 0))
			{
				std::printf("%-15s the engine did not decode it\n", format.name);
				status = 1;
				continue;
			}

			double ffmpegMs = 0, ffmpegCpu = 0, ffmpegPeak = 0;
			if (haveFFmpeg)
			{
				std::vector<double> times, cpus, peaks;
				for (int i = 0; i < runs; ++i)
				{
					const Run run = Spawn({ "ffmpeg", "-nostdin", "-v", "error", "-threads", "1", "-i", file, "-f", "f32le", "-ac", "2", "-y", "/dev/null" });
					times.push_back(run.wallMs);
					cpus.push_back(run.cpuMs);
					peaks.push_back(run.peakMiB);
				}
				ffmpegMs = Median(times);
				ffmpegCpu = Median(cpus);
				ffmpegPeak = Median(peaks);
			}

			const double waveMiB = (decoded.samples * 8.0 / (1024.0 * 1024.0));
			const double sizeMiB = (std::filesystem::file_size(file) / (1024.0 * 1024.0));
			// The peak against what it has to hold: the decoded wave on top of the start-up.
			const double peakRatio = (decoded.peakMiB / (waveMiB + startUp.peakMiB));
			std::printf("%-15s %8.1f %10.0f %10.0f %6.2f %8.0f %8.0f %6.2f %9.1f %10.1f %9.1f %10.1f %8.2f\n", format.name, sizeMiB,
				decoded.decodeMs, ffmpegMs, (ffmpegMs > 0) ? (decoded.decodeMs / ffmpegMs) : 0.0,
				decoded.cpuMs, ffmpegCpu, (ffmpegCpu > 0) ? (decoded.cpuMs / ffmpegCpu) : 0.0,
				decoded.peakMiB, ffmpegPeak, waveMiB, startUp.peakMiB, peakRatio);
			std::fflush(stdout);
		}

		std::printf("\nratio: the engine's decode (wall, then the process's CPU time over it) over the ffmpeg tool's whole run (wall,\n"
			"then its user and system time); on a busy machine the CPU times are the steadier. peak/bar: peak MiB / (wave MiB + start MiB)\n");
		if (std::filesystem::exists(folder / "long.ogg"))
		{
			CompareParts((folder / "long.ogg").string(), runs);
		}
		status = std::max(status, LyingLength(self, folder, runs));
		std::filesystem::remove_all(folder);
		return status;
	}
}

int main(int argc, char** argv)
{
	if ((argc == 3) && (std::string{ argv[1] } == "--decode"))
	{
		g_file = argv[2];
		qrv::detail::SetEngineOption(qrv::EngineOption::Renderer::Headless);
		char* engineArgv[] = { argv[0], nullptr };
		return qrv::detail::RunEngine(1, engineArgv, &DecodeMain);
	}

	if ((argc >= 2) && (std::string{ argv[1] } == "--lying-length"))
	{
		const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("morvane-audio-bench-" + std::to_string(::getpid()));
		std::filesystem::create_directories(folder);
		const int status = LyingLength(std::filesystem::read_symlink("/proc/self/exe").string(), folder, (argc > 2) ? std::max(1, std::atoi(argv[2])) : 5);
		std::filesystem::remove_all(folder);
		return status;
	}

	const int seconds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 320;
	const int runs = (argc > 2) ? std::max(1, std::atoi(argv[2])) : 5;
	return Bench(std::filesystem::read_symlink("/proc/self/exe").string(), seconds, runs);
}
