// A shared object's names read from its file, without loading it: what the dynamic loader itself
// finds by a plain name (compared with dlsym on real libraries), through either hash table; damaged
// files answer nothing rather than reading past their bytes. (That every library the program opens
// at first use is found whole this way is DelayLoadTest's.)
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <link.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/delayload/DynamicSymbols.hpp"
#include "platform/delayload/SharedObjectImage.hpp"

namespace qrv::test
{
	namespace
	{
		using platform::delayload::DynamicSymbols;

		[[nodiscard]] std::vector<std::uint8_t> FileBytes(const std::string& path)
		{
			std::ifstream file{ path, std::ios::binary };
			return{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		}

		// The file the loader took for a library this process has open.
		[[nodiscard]] std::string PathOf(void* handle)
		{
			link_map* map = nullptr;
			return ((::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0) && map) ? map->l_name : "";
		}

		const std::vector<ImageSymbol> Symbols = [] {
			std::vector<ImageSymbol> symbols{
				{ "alpha" },
				{ "beta", true, STB_WEAK, STT_OBJECT },
				{ "gamma", false },
				{ "delta", true, STB_LOCAL },
				{ "epsilon", true, STB_GLOBAL, STT_FUNC, true },
				{ "zeta", true, STB_GLOBAL, STT_SECTION },
				{ "eta", true, STB_GLOBAL, STT_GNU_IFUNC },
			};
			// Enough names that every bucket has a chain of several.
			for (int i = 0; i < 40; ++i)
			{
				symbols.push_back({ "function_" + std::to_string(i) });
			}
			return symbols;
		}();
	}

	TEST(DynamicSymbols, ANameIsFoundAsTheLoaderFindsItThroughEitherHashTable)
	{
		const struct
		{
			const char* name;
			bool found;
		} names[] = {
			{ "alpha", true },
			{ "beta", true },
			{ "eta", true },
			{ "function_0", true },
			{ "function_39", true },
			// Only asked for elsewhere, local, only an older version, or no kind a name is bound to.
			{ "gamma", false },
			{ "delta", false },
			{ "epsilon", false },
			{ "zeta", false },
			// Names that are not there, some sharing a stretch with one that is.
			{ "alph", false },
			{ "alphaa", false },
			{ "function_40", false },
			{ "", false },
		};

		for (const HashStyle style : { HashStyle::GNU, HashStyle::SysV, HashStyle::Both })
		{
			SCOPED_TRACE(static_cast<int>(style));
			const SharedObjectImage image = MakeSharedObject(Symbols, style);
			const auto symbols = DynamicSymbols::Read(image.bytes);
			ASSERT_TRUE(symbols);
			for (const auto& n : names)
			{
				EXPECT_EQ(symbols->defines(n.name), n.found) << n.name;
			}
		}
	}

	// The real C library and zlib: the answer is dlsym's, for functions, objects, thread-local
	// variables, names of several versions, and names kept only as older versions.
	TEST(DynamicSymbols, RealLibrariesAnswerAsDlsymDoes)
	{
		const struct
		{
			const char* soname;
			std::vector<std::string> names;
		} libraries[] = {
			{ "libc.so.6", { "memcpy", "printf", "gets", "environ", "errno", "pthread_cond_wait", "__libc_start_main", "sys_errlist",
				"sys_nerr", "_sys_errlist", "no_such_function_anywhere", "GLIBC_2.2.5" } },
			{ "libz.so.1", { "inflate", "deflateInit2_", "zlibVersion", "crc32", "avcodec_open2", "inflate_fast" } },
		};

		for (const auto& library : libraries)
		{
			SCOPED_TRACE(library.soname);
			void* handle = ::dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
			ASSERT_NE(handle, nullptr) << ::dlerror();
			const std::vector<std::uint8_t> bytes = FileBytes(PathOf(handle));
			const auto symbols = DynamicSymbols::Read(bytes);
			ASSERT_TRUE(symbols);
			for (const std::string& name : library.names)
			{
				EXPECT_EQ(symbols->defines(name), (::dlsym(handle, name.c_str()) != nullptr)) << name;
			}
			::dlclose(handle);
		}
	}

	// Any cut of the file, and tables that point past it, answer nothing or find nothing, and none
	// loops. That none reads outside the bytes, AddressSanitizer says (scripts/run-sanitized --all,
	// and the harness fuzz_DynamicSymbols in CI's sanitizer stage).
	TEST(DynamicSymbols, DamagedFilesAnswerNothingAndReadNothingOutsideTheirBytes)
	{
		for (const HashStyle style : { HashStyle::GNU, HashStyle::SysV })
		{
			SCOPED_TRACE(static_cast<int>(style));
			const SharedObjectImage image = MakeSharedObject(Symbols, style);

			// The dynamic section is last: every cut loses it.
			for (size_t keep = 0; keep < image.bytes.size(); ++keep)
			{
				const std::vector<std::uint8_t> cut(image.bytes.begin(), image.bytes.begin() + static_cast<std::ptrdiff_t>(keep));
				EXPECT_FALSE(DynamicSymbols::Read(cut)) << keep;
			}

			const auto poke32 = [](std::vector<std::uint8_t> bytes, const size_t at, const std::uint32_t value)
				{
					std::memcpy(bytes.data() + at, &value, 4);
					return bytes;
				};
			const size_t hash = ((style == HashStyle::GNU) ? image.gnuHash : image.sysvHash);
			const struct
			{
				const char* name;
				std::vector<std::uint8_t> bytes;
				bool reads;
			} cases[] = {
				{ "no buckets", poke32(image.bytes, hash, 0), false },
				{ "more buckets than the file holds", poke32(image.bytes, hash, 0x40000000), false },
				{ "a string table longer than the file", poke32(image.bytes, image.dynamic + 2 * sizeof(Elf64_Dyn) + 8, 0x7FFFFFFF), false },
				{ "a symbol table at an address no segment holds", poke32(image.bytes, image.dynamic + 8, 0x7000), false },
				{ "a 32-bit file", [&] { auto b = image.bytes; b[EI_CLASS] = ELFCLASS32; return b; }(), false },
				{ "a program, not a shared object", [&] { auto b = image.bytes; b[16] = ET_EXEC; return b; }(), false },
				// Read whole, but its chains run on past their ends or round in a loop.
				{ "chains whose buckets point past every symbol", (style == HashStyle::GNU)
					? poke32(poke32(poke32(image.bytes, hash + 24, 0xFFFFFFF0), hash + 28, 0xFFFFFFF0), hash + 32, 0xFFFFFFF0)
					: poke32(poke32(poke32(image.bytes, hash + 8, 0xFFFFFFF0), hash + 12, 0xFFFFFFF0), hash + 16, 0xFFFFFFF0), true },
				// GNU's chains without the bit that ends one run on to the file's end; the older
				// table's buckets all lead to the undefined first symbol, whose chain leads to itself.
				{ "chains that never end or loop", [&] {
					auto b = image.bytes;
					const size_t buckets = ((style == HashStyle::GNU) ? (hash + 16 + 8) : (hash + 8));
					for (size_t at = ((style == HashStyle::GNU) ? (buckets + 3 * 4) : buckets); (at + 4) <= image.dynamic; at += 4)
					{
						const std::uint32_t value = ((style == HashStyle::GNU) ? 0xAAAAAAAAu : 1u);
						std::memcpy(b.data() + at, &value, 4);
					}
					return b; }(), true },
			};

			for (const auto& c : cases)
			{
				SCOPED_TRACE(c.name);
				const auto symbols = DynamicSymbols::Read(c.bytes);
				ASSERT_EQ(symbols.has_value(), c.reads);
				if (symbols)
				{
					for (const char* name : { "alpha", "function_7", "absent" })
					{
						EXPECT_FALSE(symbols->defines(name)) << name;
					}
				}
			}
		}
	}
}
