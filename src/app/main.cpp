#include <cstdio>

#include "platform/Version.h"

int main() {
  std::printf("Leapway %s\n", platform::kAppVersion);
  return 0;
}
