// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader and writer: any file text, then one key read
// and written. A write must change that key and nothing else the reader
// can see, and must read back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

std::string Trimmed(std::string s) {
  auto blank = [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1A;
  };
  size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::string Unquoted(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool SameName(const std::string& a, const std::string& b) {
  std::string x = Trimmed(a), y = Trimmed(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    auto lo = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lo(x[i]) != lo(y[i])) return false;
  }
  return true;
}

// The first value of each key of a section, as the reader sees it.
std::vector<std::pair<std::string, std::string>> FirstValues(const std::string& section,
                                                             const std::string& file) {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [k, v] : rw::GetPrivateProfileSection(section, file)) {
    bool seen = false;
    for (auto& [k2, v2] : out) seen = seen || SameName(k, k2);
    if (!seen) out.emplace_back(k, v);
  }
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    // The user's file only: no system or game-folder defaults under it.
    const std::string& scratch = rw::fuzz::ScratchDir();
    ::setenv("XDG_CONFIG_DIRS", (scratch + "/no-system-defaults").c_str(), 1);
    rw::SetGameDir(scratch + "/no-game-folder");
    rw::SetConfigDir(scratch);
    return scratch;
  }();
  const std::string file = "rwg.ini";
  const std::string path = dir + "/" + file;

  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(24);
  const std::string key = in.ConsumeRandomLengthString(24);
  const std::string value = in.ConsumeRandomLengthString(64);
  const int bufferSize = in.ConsumeIntegralInRange<int>(-1, 300);
  const std::string text = in.ConsumeRemainingBytesAsString();
  rw::fuzz::WriteFile(path, text);

  // The readers, on whatever the file holds.
  std::string got = rw::GetPrivateProfileString(section, key, " default ", bufferSize, file);
  RW_FUZZ_CHECK(bufferSize <= 0 ? got.empty() : got.size() < static_cast<size_t>(bufferSize));
  (void)rw::GetPrivateProfileInt(section, key, -7, file);
  const auto before = FirstValues(section, file);
  const auto settingsBefore = FirstValues("Settings", file);

  // The writer: the key reads back as written, its neighbours as they were.
  if (!rw::WritePrivateProfileString(section, key, value, file)) return 0;
  // Writing the same again changes no byte.
  const std::string once = ReadAll(path);
  RW_FUZZ_CHECK(rw::WritePrivateProfileString(section, key, value, file));
  RW_FUZZ_CHECK(ReadAll(path) == once);
  const std::string written = value.substr(0, value.find_first_of("\r\n"));
  const std::string expected = Unquoted(Trimmed(written));
  RW_FUZZ_CHECK(rw::GetPrivateProfileString(section, key, "", 1 << 20, file) == expected);
  for (auto& [k, v] : before) {
    if (SameName(k, key)) continue;
    RW_FUZZ_CHECK(rw::GetPrivateProfileString(section, k, "\x01", 1 << 20, file) == v);
  }
  if (!SameName(section, "Settings"))
    for (auto& [k, v] : settingsBefore)
      RW_FUZZ_CHECK(rw::GetPrivateProfileString("Settings", k, "\x01", 1 << 20, file) == v);
  return 0;
}
