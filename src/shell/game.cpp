// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game.h"

#include <filesystem>
#include <memory>

#include "comfort/comfort.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/safe_file.h"
#include "platform/stop_signal.h"
#include "shell/shell.h"
#include "state/frm_main.h"

namespace rw {

// Every control the pointer shows a hand over (and the check boxes), where
// a press on its centre reaches it.
std::vector<ClipRect> VisibleHotspots(const FrmMain& w) {
  std::vector<ClipRect> out;
  for (const Control* c : w.window.Controls()) {
    if (c->cursor != CursorShape::Hand && c->kind != ControlKind::CheckBox) continue;
    if (!Window::Shown(*c) || !c->enabled || c->width <= 0 || c->height <= 0) continue;
    int x = 0, y = 0;
    Window::AbsolutePos(*c, x, y);
    const int cx = x + c->width / 2, cy = y + c->height / 2;
    if (cx < 0 || cy < 0 || cx >= 640 || cy >= 480 || w.window.HitTest(cx, cy) != c) continue;
    out.push_back({x, y, x + c->width, y + c->height});
  }
  return out;
}

int RunGame(Backend& backend, const GameOptions& options) {
  SetBackend(&backend);
  // Absolute, since start-up makes the game folder the current directory.
  SetGameDir(std::filesystem::absolute(options.gameDir).lexically_normal().string());
  if (!options.configDir.empty()) SetConfigDir(options.configDir);
  if (options.seed) SetFixedSeed(*options.seed);

  auto w = std::make_unique<FrmMain>();
  // A save the disk refused is told to the player once, in a box.
  SetWriteFailureNotice([&main = *w](const std::string& text) {
    MsgBox(main, text, MsgButtons::Ok, MsgIcon::Exclamation);
  });
  // A stop signal closes the window as its close button does.
  static FrmMain* closing = nullptr;
  closing = w.get();
  SetStopHandler([](int signal) { UnloadAndEnd(*closing, StopSignalName(signal)); });
  // The gamepad's D-pad goes from hotspot to hotspot of the screen showing.
  if (auto* comfort = dynamic_cast<ComfortBackend*>(&backend))
    comfort->SetHotspots([&main = *w] { return VisibleHotspots(main); });
  Form_Load(*w);
  // From here the game is driven by events until the window closes.
  for (;;) {
    DoEvents(*w);
    backend.WaitEvent(w->window.NextDeadline(backend.Now()));
  }
}

}  // namespace rw
