// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>

#include "comfort/comfort.h"
#include "platform/profile.h"

namespace rw {

// Turns the key names of the "Keys" section into key codes and codes back into names.
// LoadKeyBindings walks this table, resolves each default through ComfortKeyCode and lets a
// recognised setting replace it. Row i serves the ComfortAction of value i, so the two lists must
// keep the same order.
const std::array<ComfortKey, kComfortActions> kComfortKeys = {{
    {"Pause", "F9"},
    {"FullScreen", "F11"},
    {"Screenshot", "F12"},
    {"EffectsDown", "F5"},
    {"EffectsUp", "F6"},
    {"MusicDown", "F7"},
    {"MusicUp", "F8"},
    {"Mute", "F4"},
    {"Captions", "F3"},
    {"Controls", "F1"},
}};

namespace {

// Dropping spaces as well as case lets "Page Up", as ComfortKeyName spells it, match "pageup" in
// the table.
std::string Folded(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

int ComfortKeyCode(const std::string& name) {
  // Only keys that neither the game's screens nor the name box read.
  static const struct {
    const char* name;
    int code;
  } kNamed[] = {{"pause", kKeyPause}, {"insert", kKeyInsert}, {"home", kKeyHome},
                {"end", kKeyEnd},     {"pageup", kKeyPageUp}, {"pagedown", kKeyPageDown}};
  const std::string n = Folded(name);
  for (const auto& k : kNamed)
    if (n == k.name) return k.code;
  // At most two digits follow the f, so number cannot overflow. "F11" gives 11 and so kKeyF1 + 10;
  // "f05" and "f13" fall through to 0.
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
      number = number * 10 + (n[i] - '0');
    }
    if (n[1] != '0' && number >= 1 && number <= 12) return kKeyF1 + number - 1;
  }
  return 0;
}

std::string ComfortKeyName(int code) {
  // Counts on the twelve function keys having consecutive codes, as ComfortKeyCode does.
  if (code >= kKeyF1 && code < kKeyF1 + 12) return "F" + std::to_string(code - kKeyF1 + 1);
  switch (code) {
    case kKeyPause:
      return "Pause";
    case kKeyInsert:
      return "Insert";
    case kKeyHome:
      return "Home";
    case kKeyEnd:
      return "End";
    case kKeyPageUp:
      return "Page Up";
    case kKeyPageDown:
      return "Page Down";
    default:
      return "?";
  }
}

std::array<int, kComfortActions> LoadKeyBindings(const std::string& fileName,
                                                 std::vector<std::string>& errors) {
  std::array<int, kComfortActions> keys{};
  for (int i = 0; i < kComfortActions; ++i) {
    const ComfortKey& k = kComfortKeys[i];
    // The default goes in first, so an empty or unknown name leaves it standing; only the unknown
    // one adds an error.
    keys[i] = ComfortKeyCode(k.defaultKey);
    const std::string name = GetPrivateProfileString("Keys", k.setting, "", 64, fileName);
    if (name.empty()) continue;
    if (int code = ComfortKeyCode(name)) {
      keys[i] = code;
    } else {
      errors.push_back(std::string("rwg.ini: [Keys] ") + k.setting + "=" + name +
                       " is not a key of ours; " + k.defaultKey + " is used");
    }
  }
  return keys;
}

}  // namespace rw
