// Preloaded into the game by scripts/startup-time: at the first picture the game presents, prints the
// milliseconds since LEAPWAY_T0 (nanoseconds of the real-time clock, set just before the game was
// started) and ends the process.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

void SDL_RenderPresent(void* renderer) {
  void (*present)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  present(renderer);
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* t0 = getenv("LEAPWAY_T0");
  const double start = t0 ? strtod(t0, NULL) : 0;
  const double ns = (double)now.tv_sec * 1e9 + (double)now.tv_nsec;
  fprintf(stderr, "first frame presented after %.1f ms\n", (ns - start) / 1e6);
  _exit(0);
}
