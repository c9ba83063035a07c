// Preloaded into the game by scripts/window-allocations: counts the heap allocations of the presented
// frames LEAPWAY_FROM + 1 to LEAPWAY_TO (default 600 and 1200), prints them a frame and ends the process.
// Allocations on the game's thread (the one that presents) are told apart from those of other threads
// (SDL's own, such as its look for new sound devices), and those through C++'s operator new, which only
// the game's code and the C++ libraries it calls use, from those of C libraries (SDL, X11, fonts).
#define _GNU_SOURCE
#include <pthread.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <dlfcn.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);
extern void __libc_free(void*);

static pthread_t g_game;
static atomic_int g_known;  // the game's thread is known
static atomic_int g_counting;
static atomic_long g_onGame, g_newOnGame, g_elsewhere;
static long g_presents;

static void counted(int throughNew) {
  if (!atomic_load_explicit(&g_counting, memory_order_relaxed)) return;
  if (atomic_load_explicit(&g_known, memory_order_relaxed) && pthread_equal(pthread_self(), g_game)) {
    atomic_fetch_add_explicit(&g_onGame, 1, memory_order_relaxed);
    if (throughNew) atomic_fetch_add_explicit(&g_newOnGame, 1, memory_order_relaxed);
  } else {
    atomic_fetch_add_explicit(&g_elsewhere, 1, memory_order_relaxed);
  }
}

void* malloc(size_t n) {
  counted(0);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  counted(0);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  counted(0);
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  counted(0);
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  *out = memalign(alignment, n);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* p) { __libc_free(p); }

// operator new and new[], plain and aligned, and their nothrow forms.
static void* cppNew(size_t n) {
  counted(1);
  void* p = __libc_malloc(n ? n : 1);
  if (!p) abort();
  return p;
}
static void* cppNewAligned(size_t n, size_t alignment) {
  counted(1);
  void* p = __libc_memalign(alignment, n ? n : 1);
  if (!p) abort();
  return p;
}
void* _Znwm(size_t n) { return cppNew(n); }
void* _Znam(size_t n) { return cppNew(n); }
void* _ZnwmRKSt9nothrow_t(size_t n, const void* tag) { (void)tag; return cppNew(n); }
void* _ZnamRKSt9nothrow_t(size_t n, const void* tag) { (void)tag; return cppNew(n); }
void* _ZnwmSt11align_val_t(size_t n, size_t a) { return cppNewAligned(n, a); }
void* _ZnamSt11align_val_t(size_t n, size_t a) { return cppNewAligned(n, a); }

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!atomic_load(&g_known)) {
    g_game = pthread_self();
    atomic_store(&g_known, 1);
  }
  present(renderer);
  const char* fromText = getenv("LEAPWAY_FROM");
  const char* toText = getenv("LEAPWAY_TO");
  const long from = fromText ? atol(fromText) : 600, to = toText ? atol(toText) : 1200;
  ++g_presents;
  if (g_presents == from) atomic_store(&g_counting, 1);
  if (g_presents == to) {
    atomic_store(&g_counting, 0);
    const double frames = (double)(to - from);
    fprintf(stderr, "frames %ld to %ld: %.2f allocations a frame on the game's thread (%.2f through operator new), %.2f on other threads\n",
            from + 1, to, (double)g_onGame / frames, (double)g_newOnGame / frames, (double)g_elsewhere / frames);
    _exit(0);
  }
}
