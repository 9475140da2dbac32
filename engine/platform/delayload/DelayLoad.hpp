// The one way the engine reaches an optional library: by a table of the functions it calls,
// opened at the first call (the stubs tools/delayload writes for the libraries the build names) or
// when a component asks for it (SoundTouch). A table is whole or it is not available: a library
// that cannot be opened, or lacks one of the functions, leaves every function of its table
// returning zero, which each feature's first call (an allocation, an initialisation) reads as
// "not available".
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qrv::platform::delayload
{
	/// One library's table, laid out so the generated stubs can hold one in their data.
	struct DelayLibrary
	{
		/// The SONAME the library is opened by.
		const char* soname;

		/// The functions' names, one after another, each ending in a NUL.
		const char* names;

		/// One slot per function: the stub's entry (or null) until opened, then the function.
		void** slots;

		/// The library once opened; written under the loader's lock, read without it.
		void* handle;

		std::uint32_t count;

		/// 0 not tried yet, 1 opened whole, 2 not available.
		std::uint32_t state;
	};

	enum class Report
	{
		/// A line on standard error and in the log names what is missing.
		Loudly,

		/// Nothing is said: the caller reports the feature itself.
		Quietly,
	};

	/// Opens the table's library (once) and fills every slot; false when it is not available, its
	/// slots then point at a function that returns zero.
	bool Open(DelayLibrary& library, Report report = Report::Loudly) noexcept;

	/// Whether the libraries whose SONAME begins so ("libespeak-ng.so") can be used, opening them
	/// if need be. A library the program links normally (not opened at first use) is available.
	[[nodiscard]] bool IsAvailable(std::string_view soname) noexcept;

	/// Whether the file the dynamic loader takes for this SONAME (LoadProof's search: LD_LIBRARY_PATH,
	/// the run paths, its cache, its system folders) is a shared object of this program's kind whose
	/// dynamic tables lie whole in it (DynamicSymbols), read without opening the library. False also
	/// when the search finds no file, or cannot tell which.
	[[nodiscard]] bool FirstCandidateLooksWhole(const char* soname);

	/// What keeps a library's table from being whole.
	struct Unavailable
	{
		/// The library's SONAME.
		std::string library;

		/// The first function of the table the library lacks; empty when the library itself
		/// cannot be opened.
		std::string function;

		/// Why, in the dynamic loader's own words where one was asked (the file, the missing
		/// dependency or version, the damage), else in the words of the check.
		std::string reason;
	};

	/// The first library whose SONAME begins with one of `sonames` (in that order) that cannot be
	/// loaded or lacks a function the program calls; nothing when each is whole. Cheap where it can
	/// be: a library that LoadProof proves from the files would load, and whose file defines every
	/// function of its table, counts as there without being opened (it still opens at its first
	/// use). Any other is loaded for real where a crash costs nothing, in the program's helper
	/// process, which says whether it loads and has every function; the program never opens it
	/// for this. Where no helper can load it (a program that runs with rights of its own, has a
	/// main() of its own, or whose helper does not start), a library that is not proven cannot be
	/// checked without risking the program, and counts as not available, `reason` saying so.
	/// What is missing is said as `report` says.
	[[nodiscard]] std::optional<Unavailable> FindMissing(std::span<const std::string_view> sonames, Report report = Report::Quietly);

	[[nodiscard]] std::optional<Unavailable> FindMissing(std::string_view soname, Report report = Report::Quietly);

	/// The same for one table, as Open() takes one.
	[[nodiscard]] std::optional<Unavailable> FindMissing(DelayLibrary& library, Report report = Report::Quietly);

	/// The SONAME of what FindMissing() finds; empty when each library is whole.
	[[nodiscard]] std::string FindUnavailable(std::string_view soname, Report report = Report::Quietly);
}
