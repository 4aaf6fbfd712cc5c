#include "shell/game.h"

#include <filesystem>
#include <memory>

#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/safe_file.h"
#include "platform/stop_signal.h"
#include "shell/frm_main.h"
#include "shell/shell.h"

namespace rw {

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
  Form_Load(*w);
  // From here the game is driven by events until the window closes.
  for (;;) {
    DoEvents(*w);
    backend.WaitEvent(w->window.NextDeadline(backend.Now()));
  }
}

}  // namespace rw
