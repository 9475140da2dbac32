// morvane-respack: packs folders of files into one resource archive that an executable embeds.
//
//   morvane-respack <archive> <source.cpp> <folder>[::<subfolder>]...
//
// <source.cpp> is the C++ file that places the archive into the executable (with .incbin, in the
// section "morvane_resources" that engine/base searches). It carries the archive's hash, so that a
// compiler cache, which cannot see into .incbin, still compiles it anew when the archive changes.
//
// Every regular file below each folder becomes one entry named by its path relative to that folder,
// '/'-separated, with ASCII letters in upper case ("Asset/Audio/main.mp3" -> "ASSET/AUDIO/MAIN.MP3").
// Files directly inside a folder, and files or folders whose name begins with '.', are skipped: a
// resource path always starts with a top-level folder, and dot files are repository clutter.
// "<folder>::<subfolder>" packs only the files below <folder>/<subfolder>, still named relative to
// <folder>: "resources::engine" packs resources/engine/... as "ENGINE/...", leaving resources/Asset out.
//
// Archive layout (little-endian, every part 16-byte aligned, read in place by engine/base):
//   header   : "MRVRES1\0", uint64 total size (a multiple of 16), uint32 entry count,
//              uint32 offset of the name block, uint64 reserved
//   entries  : count x {uint32 name offset (in the name block), uint32 name length,
//                       uint64 data offset (from the archive's start), uint64 size, uint64 reserved},
//              sorted by the bytes of their names
//   names    : the names, UTF-8, not terminated
//   data     : each file's bytes, starting on a 16-byte boundary
//
// Both files are written only when their bytes change, so an unchanged build relinks nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	constexpr char Magic[8] = { 'M', 'R', 'V', 'R', 'E', 'S', '1', '\0' };
	constexpr std::size_t HeaderSize = 32;
	constexpr std::size_t EntrySize = 32;

	struct InputFile
	{
		std::string name;
		fs::path source;
		std::uint64_t size = 0;
	};

	[[noreturn]] void Fail(const std::string& message)
	{
		std::fprintf(stderr, "morvane-respack: %s\n", message.c_str());
		std::exit(1);
	}

	std::string UpperAscii(std::string s)
	{
		for (char& c : s)
		{
			if (('a' <= c) && (c <= 'z'))
			{
				c = static_cast<char>(c - 'a' + 'A');
			}
		}
		return s;
	}

	bool IsHidden(const fs::path& relative)
	{
		for (const auto& part : relative)
		{
			const std::string s = part.string();
			if (!s.empty() && (s[0] == '.'))
			{
				return true;
			}
		}
		return false;
	}

	void CollectFolder(const std::string& argument, std::vector<InputFile>& files)
	{
		const std::size_t separator = argument.find("::");
		const fs::path root{ argument.substr(0, separator) };
		const fs::path start = (separator == std::string::npos) ? root : (root / argument.substr(separator + 2));
		std::error_code ec;
		if (!fs::is_directory(start, ec))
		{
			Fail("not a folder: " + start.string());
		}

		for (fs::recursive_directory_iterator it{ start, ec }, end; it != end; it.increment(ec))
		{
			if (ec)
			{
				Fail("cannot read " + start.string() + ": " + ec.message());
			}

			const fs::path relative = it->path().lexically_relative(root);
			if (IsHidden(relative))
			{
				if (it->is_directory(ec))
				{
					it.disable_recursion_pending();
				}
				continue;
			}

			if (!it->is_regular_file(ec))
			{
				continue;
			}

			const std::string name = relative.generic_string();
			if (name.find('/') == std::string::npos)
			{
				std::fprintf(stderr, "morvane-respack: warning: %s is not inside a folder and is not packed\n",
					it->path().c_str());
				continue;
			}

			const std::uintmax_t size = it->file_size(ec);
			if (ec)
			{
				Fail("cannot read the size of " + it->path().string() + ": " + ec.message());
			}
			files.push_back({ UpperAscii(name), it->path(), static_cast<std::uint64_t>(size) });
		}

		if (ec)
		{
			Fail("cannot read " + start.string() + ": " + ec.message());
		}
	}

	std::uint64_t Align16(std::uint64_t n)
	{
		return (n + 15) & ~std::uint64_t{ 15 };
	}

	template <class T>
	void Put(std::vector<char>& out, std::size_t at, T value)
	{
		for (std::size_t i = 0; i < sizeof(T); ++i)
		{
			out[at + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
		}
	}

	std::vector<char> BuildArchive(const std::vector<InputFile>& files)
	{
		const std::uint64_t namesOffset = HeaderSize + (EntrySize * files.size());
		std::uint64_t namesSize = 0;
		for (const auto& file : files)
		{
			namesSize += file.name.size();
		}

		std::uint64_t dataOffset = Align16(namesOffset + namesSize);
		std::vector<std::uint64_t> offsets;
		for (const auto& file : files)
		{
			offsets.push_back(dataOffset);
			dataOffset = Align16(dataOffset + file.size);
		}
		const std::uint64_t totalSize = dataOffset;
		if ((namesOffset + namesSize) > UINT32_MAX)
		{
			Fail("too many resource names");
		}

		std::vector<char> out(static_cast<std::size_t>(totalSize), '\0');
		std::memcpy(out.data(), Magic, sizeof(Magic));
		Put<std::uint64_t>(out, 8, totalSize);
		Put<std::uint32_t>(out, 16, static_cast<std::uint32_t>(files.size()));
		Put<std::uint32_t>(out, 20, static_cast<std::uint32_t>(namesOffset));

		std::uint64_t nameAt = 0;
		for (std::size_t i = 0; i < files.size(); ++i)
		{
			const InputFile& file = files[i];
			const std::size_t entry = HeaderSize + (EntrySize * i);
			Put<std::uint32_t>(out, entry + 0, static_cast<std::uint32_t>(nameAt));
			Put<std::uint32_t>(out, entry + 4, static_cast<std::uint32_t>(file.name.size()));
			Put<std::uint64_t>(out, entry + 8, offsets[i]);
			Put<std::uint64_t>(out, entry + 16, file.size);
			std::memcpy(out.data() + namesOffset + nameAt, file.name.data(), file.name.size());
			nameAt += file.name.size();

			std::ifstream in{ file.source, std::ios::binary };
			if (!in.read(out.data() + offsets[i], static_cast<std::streamsize>(file.size)))
			{
				Fail("cannot read " + file.source.string());
			}
		}
		return out;
	}

	std::uint64_t FNV1a64(const std::vector<char>& bytes)
	{
		std::uint64_t hash = 0xcbf29ce484222325ull;
		for (const char c : bytes)
		{
			hash = ((hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull);
		}
		return hash;
	}

	// A path inside an assembler string inside a C++ string literal: escaped for both.
	std::string EscapedTwice(const std::string& path)
	{
		std::string out;
		for (const char c : path)
		{
			if ((c == '\\') || (c == '"'))
			{
				out += "\\\\"; // the assembler's backslash, written as a C++ escape
				out += (c == '"') ? "\\\"" : "\\\\";
			}
			else
			{
				out += c;
			}
		}
		return out;
	}

	std::vector<char> BuildSource(const fs::path& archive, const std::vector<char>& bytes, std::size_t fileCount)
	{
		char stamp[96] = {};
		std::snprintf(stamp, sizeof(stamp), "%016llx, %llu bytes, %zu files", static_cast<unsigned long long>(FNV1a64(bytes)),
			static_cast<unsigned long long>(bytes.size()), fileCount);

		const std::string text = std::string{}
			+ "// Generated by morvane-respack: places one resource archive in the section that the engine\n"
			+ "// searches for archives.\n"
			+ "__asm__(\".pushsection morvane_resources,\\\"a\\\",@progbits\\n\"\n"
			+ "        \".balign 16\\n\"\n"
			+ "        \"# archive " + stamp + "\\n\"\n"
			+ "        \".incbin \\\"" + EscapedTwice(fs::absolute(archive).string()) + "\\\"\\n\"\n"
			+ "        \".popsection\\n\");\n";
		return std::vector<char>{ text.begin(), text.end() };
	}

	bool SameAsExisting(const fs::path& path, const std::vector<char>& bytes)
	{
		std::error_code ec;
		if (fs::file_size(path, ec) != bytes.size() || ec)
		{
			return false;
		}
		std::ifstream in{ path, std::ios::binary };
		const std::vector<char> existing{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		return existing == bytes;
	}

	void WriteIfChanged(const fs::path& path, const std::vector<char>& bytes)
	{
		if (SameAsExisting(path, bytes))
		{
			return;
		}

		std::error_code ec;
		if (path.has_parent_path())
		{
			fs::create_directories(path.parent_path(), ec);
		}

		// Written beside the target and renamed over it, so an interrupted build never leaves a
		// half-written archive that a later build would take as current.
		const fs::path temporary = path.string() + ".partial";
		{
			std::ofstream out{ temporary, std::ios::binary | std::ios::trunc };
			if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
			{
				Fail("cannot write " + temporary.string());
			}
		}
		fs::rename(temporary, path, ec);
		if (ec)
		{
			Fail("cannot write " + path.string() + ": " + ec.message());
		}
	}
}

int main(int argc, char** argv)
{
	if (argc < 3)
	{
		std::fputs("usage: morvane-respack <archive> <source.cpp> <folder>[::<subfolder>]...\n", stderr);
		return 2;
	}

	std::vector<InputFile> files;
	for (int i = 3; i < argc; ++i)
	{
		CollectFolder(argv[i], files);
	}

	// A top-level folder turns every path below "/<folder>/" into a resource path; one named like a
	// folder of the root file system would hide that folder's real files from the program.
	static constexpr const char* RootFolders[] = { "BIN", "BOOT", "DEV", "ETC", "HOME", "LIB", "LIB32", "LIB64", "MEDIA",
		"MNT", "OPT", "PROC", "ROOT", "RUN", "SBIN", "SRV", "SYS", "TMP", "USR", "VAR" };
	for (const InputFile& file : files)
	{
		const std::string top = file.name.substr(0, file.name.find('/'));
		if (std::find(std::begin(RootFolders), std::end(RootFolders), top) != std::end(RootFolders))
		{
			Fail("the top-level folder of " + file.source.string() + " has the name of a system folder (/" + top
				+ "); resource paths would hide it");
		}
	}

	std::sort(files.begin(), files.end(), [](const InputFile& a, const InputFile& b) { return a.name < b.name; });
	for (std::size_t i = 1; i < files.size(); ++i)
	{
		if (files[i - 1].name == files[i].name)
		{
			Fail("two files have the resource name " + files[i].name + ": " + files[i - 1].source.string()
				+ " and " + files[i].source.string());
		}
	}

	const fs::path archive{ argv[1] };
	const std::vector<char> bytes = BuildArchive(files);
	WriteIfChanged(archive, bytes);
	WriteIfChanged(fs::path{ argv[2] }, BuildSource(archive, bytes, files.size()));
	return 0;
}
