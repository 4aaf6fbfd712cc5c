// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the menu surface: placing and picking up decoys, and the
// pointer that the decoy in hand follows.
#include "decoys/decoys.h"
#include "platform/runtime.h"

namespace rw {

void picMain_MouseMove(FrmMain& w, int Button, int Shift, float X, float Y) {
  w.ViewX = X;
  w.ViewY = Y;
}

void picMain_MouseDown(FrmMain& w, int Button, int Shift, float X, float Y) {
  if (w.ScreenState == kScreenDecoys) {
    if (Button == kButtonLeft) {
      if (X > 16 && Y > 16 && w.DecoyCount <= 47) {
        // The placement map below the sheet is white where a decoy may float.
        if (GetPixel(w.picSpritesMain.pic, CInt(X), CInt(Y + 392)) == kWhite) {
          DecoyRecord& d = w.Decoys[w.DecoyCount];
          d.X = CInt(X - 16);
          d.Y = CInt(Y - 16);
          d.Kind = w.SelectedDecoyKind;
          ++w.DecoyCount;
        }
      }
    } else if (Button == kButtonRight) {
      for (int i = 0; i < w.DecoyCount; ++i) {
        const DecoyRecord& d = w.Decoys[i];
        if (d.X < X && X < d.X + 32 && d.Y < Y && Y < d.Y + 32) {
          w.SelectedDecoyKind = d.Kind;
          for (int j = i; j + 1 < w.DecoyCount; ++j) w.Decoys[j] = w.Decoys[j + 1];
          --w.DecoyCount;
          // The slot that fell out of the spread lies off screen.
          w.Decoys[w.DecoyCount] = DecoyRecord{-32, -32, 0};
          break;
        }
      }
    }
  }
  w.lblDecoys.caption = std::to_string(48 - w.DecoyCount);
}

}  // namespace rw
