// The system calls of a test's child process (support/ChildProcess.hpp), loaded ahead of the C
// library with LD_PRELOAD. Asked by the test, it makes the calls through which the engine's writers
// and std::filesystem change files fail below a folder, as a full disk does (writes: ENOSPC; empty
// files and folders can still be made) or as a read-only file system does (EROFS); it refuses files
// without a name (O_TMPFILE), as a file system that makes none does (EOPNOTSUPP); makes a
// thread's allocations fail, as when memory runs out; each thread counts the mutex locks it takes;
// and fork() can be refused (EAGAIN, as at a process limit), while processes started with
// posix_spawn, which runs execve, still start: on request, or from the start in a process whose
// MORVANE_TEST_REFUSE_FORK is 1 (a program the test starts).
#undef _FORTIFY_SOURCE
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#define EXPORTED __attribute__((visibility("default")))

// The folders, without their trailing '/'; empty: no fault.
static char g_full[PATH_MAX];
static char g_readOnly[PATH_MAX];

static int g_noFilesWithoutNames;

static __thread long long t_mutexLocks;

static __thread int t_failAllocations;

#define REAL(name) static __typeof__(name)* real_##name; if (!real_##name) { real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name); }

static int g_refuseFork;

// Resolved when the library starts, so that a lock that dlsym itself takes finds it (a library
// started earlier may lock before that, and resolves it then).
static int (*real_pthread_mutex_lock)(pthread_mutex_t*);

__attribute__((constructor)) static void ResolveAtStart(void)
{
	real_pthread_mutex_lock = (int (*)(pthread_mutex_t*))dlsym(RTLD_NEXT, "pthread_mutex_lock");
	const char* refuse = getenv("MORVANE_TEST_REFUSE_FORK");
	g_refuseFork = ((refuse != NULL) && (strcmp(refuse, "1") == 0));
}

EXPORTED long long morvane_test_mutex_locks(void)
{
	return t_mutexLocks;
}

EXPORTED int pthread_mutex_lock(pthread_mutex_t* mutex)
{
	if (real_pthread_mutex_lock == NULL)
	{
		ResolveAtStart();
	}
	++t_mutexLocks;
	return real_pthread_mutex_lock(mutex);
}

EXPORTED void morvane_test_refuse_fork(const int refuse)
{
	g_refuseFork = refuse;
}

EXPORTED pid_t fork(void)
{
	if (g_refuseFork)
	{
		errno = EAGAIN;
		return -1;
	}
	REAL(fork);
	return real_fork();
}

// The C library's own allocator, which every allocation here goes to unless it is to fail.
extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);

// on: from now on every malloc, calloc and realloc of the calling thread fails with ENOMEM (and
// so does operator new); 0: they work again.
EXPORTED void morvane_test_fail_allocations(const int on)
{
	t_failAllocations = on;
}

EXPORTED void* malloc(const size_t size)
{
	if (t_failAllocations)
	{
		errno = ENOMEM;
		return NULL;
	}
	return __libc_malloc(size);
}

EXPORTED void* calloc(const size_t count, const size_t size)
{
	if (t_failAllocations)
	{
		errno = ENOMEM;
		return NULL;
	}
	return __libc_calloc(count, size);
}

EXPORTED void* realloc(void* const block, const size_t size)
{
	if (t_failAllocations)
	{
		errno = ENOMEM;
		return NULL;
	}
	return __libc_realloc(block, size);
}

static void Keep(char* out, const char* folder)
{
	out[0] = '\0';
	if ((folder == NULL) || (folder[0] == '\0') || (realpath(folder, out) == NULL))
	{
		out[0] = '\0';
	}
}

// fullFolder, readOnlyFolder: the folders whose files fail (NULL or "": none).
EXPORTED void morvane_test_fail_changes_below(const char* fullFolder, const char* readOnlyFolder)
{
	Keep(g_full, fullFolder);
	Keep(g_readOnly, readOnlyFolder);
}

EXPORTED void morvane_test_refuse_files_without_names(void)
{
	g_noFilesWithoutNames = 1;
}

// Whether path (relative to dirfd) lies below folder. Paths are taken as written; the tests give
// the engine paths without links or "..".
static int Below(const char* folder, const int dirfd, const char* path)
{
	if ((folder[0] == '\0') || (path == NULL))
	{
		return 0;
	}
	char full[2 * PATH_MAX + 2];
	if (path[0] == '/')
	{
		snprintf(full, sizeof full, "%s", path);
	}
	else
	{
		char base[PATH_MAX];
		if (dirfd == AT_FDCWD)
		{
			if (getcwd(base, sizeof base) == NULL)
			{
				return 0;
			}
		}
		else
		{
			char link[64];
			snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
			const ssize_t n = readlink(link, base, (sizeof base) - 1);
			if (n < 0)
			{
				return 0;
			}
			base[n] = '\0';
		}
		snprintf(full, sizeof full, "%s/%s", base, path);
	}
	const size_t n = strlen(folder);
	return ((strncmp(full, folder, n) == 0) && ((full[n] == '/') || (full[n] == '\0')));
}

static int FileBelow(const char* folder, const int fd)
{
	if (folder[0] == '\0')
	{
		return 0;
	}
	char link[64], path[PATH_MAX];
	snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
	const ssize_t n = readlink(link, path, (sizeof path) - 1);
	if (n < 0)
	{
		return 0;
	}
	path[n] = '\0';
	return Below(folder, AT_FDCWD, path);
}

static int Refused(const int error)
{
	errno = error;
	return -1;
}

// O_TMPFILE holds O_DIRECTORY: a folder opened for reading is no temporary file.
static int MakesATemporaryFile(const int flags)
{
	return ((flags & __O_TMPFILE) == __O_TMPFILE);
}

// An open that would change the file system below the read-only folder.
static int OpenChanges(const int dirfd, const char* path, const int flags)
{
	if (!Below(g_readOnly, dirfd, path))
	{
		return 0;
	}
	if (((flags & O_ACCMODE) != O_RDONLY) || ((flags & O_TRUNC) != 0) || MakesATemporaryFile(flags))
	{
		return 1;
	}
	struct stat st;
	return (((flags & O_CREAT) != 0) && (fstatat(dirfd, path, &st, 0) != 0));
}

// The mode argument of an open, there only with O_CREAT or O_TMPFILE.
#define MODE_ARGUMENT(flags, mode) \
	mode_t mode = 0; \
	if (((flags & O_CREAT) != 0) || MakesATemporaryFile(flags)) \
	{ \
		va_list arguments; \
		va_start(arguments, flags); \
		mode = (mode_t)va_arg(arguments, int); \
		va_end(arguments); \
	}

// Every open goes to the C library as openat (which is openat64 on a 64-bit system).
static int OpenChecked(const int dirfd, const char* path, const int flags, const mode_t mode)
{
	REAL(openat);
	if (g_noFilesWithoutNames && MakesATemporaryFile(flags))
	{
		return Refused(EOPNOTSUPP);
	}
	return (OpenChanges(dirfd, path, flags) ? Refused(EROFS) : real_openat(dirfd, path, flags, mode));
}

EXPORTED int open(const char* path, const int flags, ...)
{
	MODE_ARGUMENT(flags, mode);
	return OpenChecked(AT_FDCWD, path, flags, mode);
}

EXPORTED int open64(const char* path, const int flags, ...)
{
	MODE_ARGUMENT(flags, mode);
	return OpenChecked(AT_FDCWD, path, flags, mode);
}

EXPORTED int openat(const int dirfd, const char* path, const int flags, ...)
{
	MODE_ARGUMENT(flags, mode);
	return OpenChecked(dirfd, path, flags, mode);
}

EXPORTED int openat64(const int dirfd, const char* path, const int flags, ...)
{
	MODE_ARGUMENT(flags, mode);
	return OpenChecked(dirfd, path, flags, mode);
}

EXPORTED ssize_t write(const int fd, const void* data, const size_t size)
{
	REAL(write);
	return (((size > 0) && FileBelow(g_full, fd)) ? Refused(ENOSPC) : real_write(fd, data, size));
}

EXPORTED int ftruncate(const int fd, const off_t length)
{
	REAL(ftruncate);
	return (FileBelow(g_readOnly, fd) ? Refused(EROFS) : real_ftruncate(fd, length));
}

EXPORTED int fchmod(const int fd, const mode_t mode)
{
	REAL(fchmod);
	return (FileBelow(g_readOnly, fd) ? Refused(EROFS) : real_fchmod(fd, mode));
}

EXPORTED int rename(const char* from, const char* to)
{
	REAL(rename);
	return ((Below(g_readOnly, AT_FDCWD, from) || Below(g_readOnly, AT_FDCWD, to)) ? Refused(EROFS) : real_rename(from, to));
}

EXPORTED int unlink(const char* path)
{
	REAL(unlink);
	return (Below(g_readOnly, AT_FDCWD, path) ? Refused(EROFS) : real_unlink(path));
}

EXPORTED int mkdir(const char* path, const mode_t mode)
{
	REAL(mkdir);
	return (Below(g_readOnly, AT_FDCWD, path) ? Refused(EROFS) : real_mkdir(path, mode));
}

