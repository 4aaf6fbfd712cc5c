// SPDX-License-Identifier: GPL-3.0-or-later
// A help page ("h<n>.txt"): any bytes, through the real page loader of one
// window made for the whole run. The text box gets printable text and line
// breaks only, never more than a page may hold.
#include <filesystem>

#include "frontend/frontend.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "state/frm_main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rw::FrmMain* w = [] {
    std::string dir = rw::fuzz::ScratchDir() + "/game";
    std::filesystem::create_directories(dir);
    rw::SetGameDir(dir);
    return new rw::FrmMain();
  }();
  static const std::string path = rw::GameDir() + "/h3.txt";
  rw::fuzz::WriteFile(path, data, size);

  w->HelpPage = 3;
  w->txtStats.text = "placeholder";
  w->txtStats.scrollLine = 7;
  rw::LoadHelpPage(*w);
  const std::string& shown = w->txtStats.text;
  RW_FUZZ_CHECK(shown.size() <= size);
  for (unsigned char c : shown) RW_FUZZ_CHECK(c >= 0x20 || c == '\n' || c == '\r' || c == '\t');
  RW_FUZZ_CHECK(w->txtStats.scrollLine == 0);
  return 0;
}
