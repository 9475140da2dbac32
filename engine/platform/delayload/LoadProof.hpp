// Whether this program's dlopen of a library (RTLD_NOW | RTLD_LOCAL) would load it, told from the
// files alone, without loading anything: the start-up check of a library the program opens at its
// first use, at the cost of reading the dynamic tables of the library and all it needs instead of
// mapping, relocating and keeping them (tens of milliseconds and MiB for FFmpeg).
//
// The proof does what the loader does, on the files: every object needed is found as the loader
// finds it (an object of that name the process has loaded already; else the run paths of the
// objects that need it, with $ORIGIN, LD_LIBRARY_PATH as the program started with it, the loader's
// cache and its system folders, skipping files of another kind, weighing each file's header as the
// loader does), recursively; each new object is laid out as the loader maps it (its segments within
// the file, page-aligned, in order; its RELRO and TLS regions within them; every relocation writing
// into its writable memory) and asks nothing the proof does not model; no object needs an x86 ISA
// level this processor lacks; every version an object needs is defined by the object that provides
// it; every name its relocations make the loader look up is defined, in the version asked, by an
// object in its search list; and what the new objects need of the threads' static TLS block fits
// what the loader keeps for libraries opened later. Whatever it does not model (capability
// subfolders, $LIB and $PLATFORM, an auditing library, a relocation type it does not know, a cache
// entry for a processor level, a property note beyond the ISA level, damaged tables) leaves it
// unproven: the caller then asks a real loader where a crash costs nothing (DelayLoad.cpp). What it
// cannot see (a constructor that fails, memory running out, another thread loading a different file
// of the same name meanwhile) is the loader's own doing at any later load as well.
#pragma once
#include <memory>
#include <string>
#include "platform/delayload/DynamicSymbols.hpp"

namespace qrv::platform::delayload
{
	class LoadProof
	{
	public:
		/// Reads what the search needs once: the objects the process has loaded, LD_LIBRARY_PATH, the
		/// program's own run paths and the loader's cache and system folders. In a program with
		/// rights of its own (setgid, file capabilities) the search is the loader's there: no
		/// LD_LIBRARY_PATH, and a run path with a token is not proven.
		LoadProof();

		~LoadProof();

		LoadProof(const LoadProof&) = delete;

		LoadProof& operator=(const LoadProof&) = delete;

		struct Result
		{
			/// Every part of loading it is proven to succeed.
			bool proven = false;

			/// The file the loader takes for the name; empty when the search could not tell it.
			std::string path;

			/// What was not proven (the part that would fail, or that the proof does not model).
			std::string reason;

			/// The tables of the file, when proven; they live as long as the proof.
			const DynamicSymbols* symbols = nullptr;
		};

		/// Whether the program's own dlopen of the name would load it. The objects read stay read
		/// for later proofs of this one, which share what they need.
		[[nodiscard]] Result prove(const std::string& soname);

		/// Only the file the loader takes for the name (as `prove` finds it), nothing proven.
		[[nodiscard]] Result find(const std::string& soname);

	private:
		struct Detail;

		std::unique_ptr<Detail> m_detail;
	};
}
