// What every program of a sanitized build needs (MORVANE_SANITIZE links this file into each one).
//
// Oniguruma's library exports the POSIX names regcomp and regexec as well. In a normal build a
// library that calls them (Mesa matches the program's name against its configuration while it
// creates a GL context) gets both from Oniguruma. Under the sanitizers the interceptors get
// regcomp from the next library (Oniguruma) but regexec from the C library by its version, which
// then waits forever on a lock in Oniguruma's pattern. These definitions of the program's own (the
// interceptors are weak symbols) give every caller the C library's four functions, matched.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <dlfcn.h>
#include <regex.h>

namespace
{
	template <class Function>
	Function FromCLibrary(const char* name, const char* version)
	{
		return reinterpret_cast<Function>(::dlvsym(RTLD_NEXT, name, version));
	}
}

extern "C" int regcomp(regex_t* preg, const char* pattern, int cflags)
{
	static const auto real = FromCLibrary<int (*)(regex_t*, const char*, int)>("regcomp", "GLIBC_2.2.5");
	return real(preg, pattern, cflags);
}

extern "C" int regexec(const regex_t* preg, const char* string, size_t nmatch, regmatch_t pmatch[], int eflags)
{
	static const auto real = FromCLibrary<int (*)(const regex_t*, const char*, size_t, regmatch_t*, int)>("regexec", "GLIBC_2.3.4");
	return real(preg, string, nmatch, pmatch, eflags);
}

extern "C" size_t regerror(int errcode, const regex_t* preg, char* errbuf, size_t errbuf_size)
{
	static const auto real = FromCLibrary<size_t (*)(int, const regex_t*, char*, size_t)>("regerror", "GLIBC_2.2.5");
	return real(errcode, preg, errbuf, errbuf_size);
}

extern "C" void regfree(regex_t* preg)
{
	static const auto real = FromCLibrary<void (*)(regex_t*)>("regfree", "GLIBC_2.2.5");
	real(preg);
}

// LeakSanitizer reports at exit, after the GL dispatch library has unloaded Mesa's driver: a leak of
// the driver's then has no module to be suppressed by. Libraries stay loaded instead.
extern "C" int dlclose(void*)
{
	return 0;
}

// The symbol the sanitized build's link option names, so that the linker takes this file out of the
// engine's archive (nothing else refers to it).
extern "C" void morvane_sanitized_process()
{
}
#endif
#endif
