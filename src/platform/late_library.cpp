// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/late_library.h"

#include <cstdio>

#include "engine/log.h"

namespace rw {

// Binds all the library's symbols at load, lets resolve vet the handle, and returns it only if
// both succeed; either failure becomes null plus one shared report.
void* OpenLateLibrary(const std::string& soname, const char* without,
                      const std::function<bool(void*)>& resolve) {
  std::string error;
  void* lib = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib && !resolve(lib)) {
    error = "a function is missing";
    dlclose(lib);
    lib = nullptr;
  } else if (!lib) {
    // dlerror may return null, from which no std::string may be built.
    const char* why = dlerror();
    error = why ? why : "not found";
  }
  if (!lib) {
    std::fprintf(stderr, "reedwing: cannot load %s (%s); %s\n", soname.c_str(), error.c_str(),
                 without);
    LogLine("library").Str("op", "missing").Str("name", soname).Str("error", error);
  }
  return lib;
}

}  // namespace rw
