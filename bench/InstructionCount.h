#pragma once
// Marks the measured work for callgrind, whose instruction counts repeat on a loaded machine:
// under `valgrind --tool=callgrind --collect-atstart=no` only what runs inside Counted() is
// counted. Outside valgrind (or without its headers) it just calls f.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QM_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define QM_CALLGRIND_TOGGLE() ((void)0)
#endif

namespace bench {

template <class F>
void Counted(F&& f) {
    QM_CALLGRIND_TOGGLE();
    f();
    QM_CALLGRIND_TOGGLE();
}

}  // namespace bench
