// SPDX-License-Identifier: GPL-3.0-or-later
// Shared libraries the game opens when it first needs them rather than at
// start: the mixer and the PNG library bring some sixty libraries of their
// own, which would otherwise all load before the window opens.
#pragma once

#include <dlfcn.h>

#include <functional>
#include <string>

namespace rw {

// Opens soname and hands it to resolve, which looks up the functions the
// game uses. Null, with the reason on stderr (saying what the player goes
// without) and in the log, when it cannot be opened or lacks a function.
// An open library is kept for the life of the program.
void* OpenLateLibrary(const std::string& soname, const char* without,
                      const std::function<bool(void*)>& resolve);

// One function of an open library.
template <typename F>
bool ResolveFunction(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

}  // namespace rw
