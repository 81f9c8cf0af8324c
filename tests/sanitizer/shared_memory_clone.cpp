// Built into the tests only under ThreadSanitizer.
//
// The sanitizer of GCC 12 takes every clone() for a fork and keeps its books
// for the child as if the child had memory of its own. QProcess starts its
// children with a clone that shares the parent's memory (vfork-like), so
// those books land in the parent: its thread stops being checked, and the
// next thread it starts ends it ("starting new threads after multi-threaded
// fork"). This clone() comes first: such a child, which only runs until it
// executes its program, is started by the C library directly; any other
// clone goes on to the sanitizer.
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    auto* const parentTid = va_arg(rest, pid_t*);
    void* const threadStorage = va_arg(rest, void*);
    auto* const childTid = va_arg(rest, pid_t*);
    va_end(rest);

    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto sanitizers = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    static const auto libraries = reinterpret_cast<Clone>(dlsym(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD), "clone"));
    const Clone next = (flags & CLONE_VM) != 0 ? libraries : sanitizers;
    return next(function, stack, flags, argument, parentTid, threadStorage, childTid);
}
