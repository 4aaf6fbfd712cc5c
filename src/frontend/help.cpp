// SPDX-License-Identifier: GPL-3.0-or-later
// The help book of the laptop: ten pages, each a picture and a text file.
#include <string>

#include "engine/log.h"
#include "frontend/frontend.h"
#include "frontend/screens.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

namespace rw {
namespace {

constexpr int kLastPage = 9;
// More than any help page needs; a bigger file is shown only this far.
constexpr size_t kMaxHelpBytes = 256 * 1024;

// The page's bytes as the text box shows them: a binary file's NULs and
// other control codes would only garble the box, so they go.
std::string CleanText(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes)
    if (c >= 0x20 || c == '\n' || c == '\r' || c == '\t') out += static_cast<char>(c);
  return out;
}

}  // namespace

void SetupHelpText(FrmMain& w) {
  w.txtStats.text = "Sample Help Text";
}

void LoadHelpPage(FrmMain& w) {
  std::string page = std::to_string(w.HelpPage);
  std::string host = ResolvePath("\\h" + page + ".txt");
  std::string bytes;
  // A FIFO, device or folder of that name (logged as refused) is as missing.
  const ReadOutcome r = ReadFileBounded(host, kMaxHelpBytes, bytes);
  if (r.status != ReadStatus::Ok) {
    LogLine("file").Str("op", "missing").Str("path", host);
    MsgBox(w, "Helpfile: " + GameDir() + "/h" + page + ".txt is missing...", MsgButtons::Ok,
           MsgIcon::None);
    return;
  }
  if (r.truncated)
    LogLine("file").Str("op", "truncated").Str("path", host).Int("shown", bytes.size());
  LogLine("file").Str("op", "read").Str("path", host);
  w.txtStats.text = CleanText(bytes);
  w.txtStats.scrollLine = 0;
  w.txtStats.caret = 0;
}

void OpenHelp(FrmMain& w) {
  w.HelpPage = 0;
  w.ScreenState = kScreenHelp;
  SetupScreenLabels(w);
  LoadHelpPage(w);
}

void HelpPageDown(FrmMain& w) {
  if (w.HelpPage > 0) {
    w.HelpPage = static_cast<Integer>(w.HelpPage - 1);
    SetupScreenLabels(w);
    LoadHelpPage(w);
  }
  ShowHotspots(w, true);
}

void HelpPageUp(FrmMain& w) {
  if (w.HelpPage < kLastPage) {
    w.HelpPage = static_cast<Integer>(w.HelpPage + 1);
    SetupScreenLabels(w);
    LoadHelpPage(w);
  }
  ShowHotspots(w, true);
}

}  // namespace rw
