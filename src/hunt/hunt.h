// The hunt engine: the day loop of an outing, location and flock set-up,
// and the frame loop of field, pothole and big-water hunting.
#pragma once

#include "shell/frm_main.h"

namespace rw {

void GoHunting(FrmMain& w);
void InitLocation(FrmMain& w);
void InitDucks(FrmMain& w);
void ScaleDuckArt(FrmMain& w, Integer DuckScaleFactor);
void DrawDucksOther(FrmMain& w);

}  // namespace rw
