// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file and the media root.
#include "engine/log.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/shell.h"

namespace rw {

void GetCDROMPath(FrmMain& w) {
  std::string text = GetPrivateProfileString("Settings", "CDROMPath", "0", 128, kSettingsFile);
  w.MediaRootSetting = text;
  if (w.MediaRootSetting.empty()) return;
  w.MediaRoot = w.MediaRootSetting.substr(0, 1) + ":";
  // The drive letter of the media maps to a folder of this machine.
  const std::string folder =
      GetPrivateProfileString("Drives", w.MediaRootSetting.substr(0, 1), "", 4096, kSettingsFile);
  if (!folder.empty()) SetDrive(w.MediaRootSetting[0], folder);
}

}  // namespace rw
