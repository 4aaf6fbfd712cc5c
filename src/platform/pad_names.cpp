// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

namespace rw {

// Gives a lower-case text name for each pad button index, so an entry's place in the list matters:
// putting one in the middle shifts every name after it. The bound is kPadButtons; one name too
// many does not compile, one too few leaves a null pointer.
const char* const kPadButtonNames[kPadButtons] = {"a",
                                                  "b",
                                                  "x",
                                                  "y",
                                                  "back",
                                                  "start",
                                                  "leftshoulder",
                                                  "rightshoulder",
                                                  "dpup",
                                                  "dpdown",
                                                  "dpleft",
                                                  "dpright",
                                                  "lefttrigger",
                                                  "righttrigger"};

}  // namespace rw
