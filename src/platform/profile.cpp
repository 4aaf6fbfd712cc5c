// SPDX-License-Identifier: GPL-3.0-or-later
// Profile files, implemented here rather than with an INI library: the game
// relies on the exact rules of the old profile calls (names without regard
// to case, blanks and quotes around values dropped, non-numbers read as 0,
// the default only for a missing key, the first of two equal sections
// winning), and a player's hand-edited settings file must come back from a
// write with every comment, blank line and unknown key where it was.
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/ascii.h"
#include "engine/log.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

namespace rw {
namespace {

bool IsBlank(unsigned char c) {
  // 0x1A is the end-of-file mark old editors leave behind.
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1A;
}

std::string_view Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// One line of the file, by byte offsets into its text.
struct Line {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  size_t begin = 0;        // first byte of the line
  size_t end = 0;          // one past its last byte, before the terminator
  size_t next = 0;         // first byte of the next line
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed
  bool blank = false;
};

std::vector<Line> Parse(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  // A byte-order mark is not part of the first line's name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  const size_t firstLine = pos;
  while (pos < text.size()) {
    Line l;
    l.begin = pos == firstLine ? 0 : pos;
    // A line ends at CR LF, at LF, or at a CR alone (old editors' files).
    const size_t nl = text.find_first_of("\r\n", pos);
    l.end = nl == std::string_view::npos ? text.size() : nl;
    l.next = nl == std::string_view::npos       ? text.size()
             : text.compare(nl, 2, "\r\n") == 0 ? nl + 2
                                                : nl + 1;
    std::string_view body = Trim(text.substr(pos, l.end - pos));
    l.blank = body.empty();
    if (!body.empty() && body[0] == '[') {
      size_t close = body.rfind(']');
      if (close != std::string_view::npos) {
        l.kind = Line::Kind::Section;
        l.name = Trim(body.substr(1, close - 1));
      }
    } else if (!body.empty() && body[0] != ';') {
      size_t eq = body.find('=');
      if (eq != std::string_view::npos) {
        l.kind = Line::Kind::Key;
        l.name = Trim(body.substr(0, eq));
        l.value = Trim(body.substr(eq + 1));
      }
    }
    lines.push_back(l);
    pos = l.next;
  }
  return lines;
}

// Where a key sits: the index of the first section of that name (or -1),
// of its first line with that key (or -1), and of the section's last
// non-blank line (the header itself when the section is empty).
struct Place {
  int section = -1;
  int key = -1;
  int lastInSection = -1;
};

Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Place p;
  section = Trim(section);
  key = Trim(key);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const Line& l = lines[i];
    if (l.kind == Line::Kind::Section) {
      if (p.section >= 0) break;  // only the first section of the name counts
      if (EqualNoCase(l.name, section)) p.section = p.lastInSection = i;
      continue;
    }
    if (p.section < 0) continue;
    if (!l.blank) p.lastInSection = i;
    if (p.key < 0 && l.kind == Line::Kind::Key && EqualNoCase(l.name, key)) p.key = i;
  }
  return p;
}

std::string_view StripQuotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A settings file is a few hundred bytes; a player's file with many other
// keys stays far below this. A bigger one is not the game's.
constexpr size_t kMaxProfileBytes = 16u << 20;

enum class ReadResult { Ok, Missing, Failed };

// The file's text. A FIFO, device or folder (or a link to one) is refused
// with a log line and counts as failed, as does a file beyond the bound: a
// write then never replaces what could not be read whole.
ReadResult ReadWhole(const std::string& path, std::string& out, std::string* why = nullptr) {
  const ReadOutcome r = ReadFileBounded(path, kMaxProfileBytes, out);
  if (why) *why = r.reason;
  if (r.status == ReadStatus::Missing) return ReadResult::Missing;
  if (r.status != ReadStatus::Ok) return ReadResult::Failed;
  if (r.truncated) {
    if (why) *why = "larger than 16 MB";
    LogLine("file").Str("op", "refused").Str("path", path).Str("error", "larger than 16 MB");
    out.clear();
    return ReadResult::Failed;
  }
  return ReadResult::Ok;
}

std::optional<std::string> ReadFileText(const std::string& path) {
  std::string text;
  if (ReadWhole(path, text) != ReadResult::Ok) return std::nullopt;
  return text;
}

// The files a read looks at, the user's first.
std::vector<std::string> Layers(std::string_view fileName) {
  std::vector<std::string> files{ProfilePath(fileName)};
  for (std::string& d : ProfileDefaultsPaths(fileName)) files.push_back(std::move(d));
  return files;
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;  // a file where the folder should be
    return false;
  }
  size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
    return false;
  return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

bool HasFolder(std::string_view fileName) {
  return fileName.find('/') != std::string_view::npos ||
         fileName.find('\\') != std::string_view::npos;
}

}  // namespace

std::vector<std::string> ProfileDefaultsPaths(std::string_view fileName) {
  std::vector<std::string> out;
  if (fileName.empty() || fileName[0] == '/' || HasFolder(fileName)) return out;
  const std::string name(fileName);
  // The system's folders, most important first; relative entries are
  // ignored, and an unset or empty list means /etc/xdg.
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::string_view list = dirs && *dirs ? std::string_view(dirs) : std::string_view("/etc/xdg");
  while (!list.empty()) {
    const size_t colon = list.find(':');
    std::string_view dir = list.substr(0, colon);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    if (dir.empty() || dir[0] != '/') continue;
    std::string path(dir);
    if (path.back() != '/') path += '/';
    out.push_back(path + "reedwing/" + name);
  }
  // The game folder's own defaults, shipped beside its media.
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  out.push_back(GamePath(stem + "-defaults" + ext));
  return out;
}

std::string ProfilePath(std::string_view fileName) {
  if (!fileName.empty() && fileName[0] == '/') return std::string(fileName);
  if (HasFolder(fileName)) return ResolvePath(fileName);
  std::string folder = ConfigDir();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(fileName);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, int size, std::string_view fileName) {
  if (size <= 0) return std::string();
  std::string_view result = Trim(def);  // a default's blanks go too
  std::optional<std::string> text;      // holds the text result points into
  for (const std::string& file : Layers(fileName)) {
    text = ReadFileText(file);
    if (!text) continue;
    const std::vector<Line> lines = Parse(*text);
    const Place p = Find(lines, section, key);
    if (p.key < 0) continue;
    result = StripQuotes(lines[p.key].value);
    break;
  }
  if (result.size() > static_cast<size_t>(size - 1)) result = result.substr(0, size - 1);
  return std::string(result);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         std::string_view fileName) {
  std::string v = GetPrivateProfileString(section, key, "", 256, fileName);
  if (v.empty()) return def;
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
  uint32_t n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10u + uint32_t(v[i] - '0');
  if (negative) n = 0u - n;
  return static_cast<int>(n);
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(
    std::string_view section, std::string_view fileName) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& file : Layers(fileName)) {
    std::optional<std::string> text = ReadFileText(file);
    if (!text) continue;
    const std::vector<Line> lines = Parse(*text);
    const Place p = Find(lines, section, "");
    if (p.section < 0) continue;
    // Keys of this file that an earlier one already gave are that file's.
    const size_t before = out.size();
    for (size_t i = p.section + 1; i < lines.size() && lines[i].kind != Line::Kind::Section; ++i) {
      if (lines[i].kind != Line::Kind::Key) continue;
      const bool given = std::any_of(out.begin(), out.begin() + before, [&](const auto& kv) {
        return EqualNoCase(kv.first, lines[i].name);
      });
      if (!given)
        out.emplace_back(std::string(lines[i].name), std::string(StripQuotes(lines[i].value)));
    }
  }
  return out;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  auto fail = [&](const std::string& reason = std::string()) {
    LogLine("file").Str("op", "write").Str("path", fileName).Str("result", "failed");
    // A name the game itself got wrong is no news for the player; a disk
    // that refuses the file is.
    if (!reason.empty()) ReportWriteFailure("settings", path, reason);
    return false;
  };
  section = Trim(section);
  key = Trim(key);
  // Names that would break the line structure are refused; a value ends at
  // its first line break, so it can never add lines of its own.
  if (section.empty() || key.empty() || section.find_first_of("]\r\n") != std::string_view::npos ||
      key.find_first_of("=\r\n") != std::string_view::npos || key[0] == '[' || key[0] == ';')
    return fail();
  value = value.substr(0, std::min(value.size(), value.find_first_of("\r\n")));

  std::string text, why;
  // A file that exists but cannot be read is never overwritten.
  if (ReadWhole(path, text, &why) == ReadResult::Failed) return fail(why);
  const std::vector<Line> lines = Parse(text);
  const Place p = Find(lines, section, key);
  // New lines end the way the file's first line does.
  const std::string eol = lines.empty() || lines[0].next == lines[0].end
                              ? "\n"
                              : text.substr(lines[0].end, lines[0].next - lines[0].end);
  const std::string entry = std::string(key) + "=" + std::string(value);

  std::string out;
  if (p.key >= 0) {
    const Line& l = lines[p.key];
    if (l.value == Trim(value)) return true;  // nothing to change
    // The key keeps its spelling from the file; the line keeps its ending.
    const size_t bodyEnd = l.end;
    out.reserve(text.size() + value.size());
    out.append(text, 0, l.begin);
    if (l.begin == 0 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) out += "\xEF\xBB\xBF";
    out.append(l.name).append("=").append(value);
    out.append(text, bodyEnd, std::string::npos);
  } else if (p.section >= 0) {
    const Line& last = lines[p.lastInSection];
    const bool terminated = last.next > last.end;
    out.append(text, 0, last.next);
    if (!terminated) out += eol;
    out += entry;
    out += eol;
    out.append(text, last.next, std::string::npos);
  } else {
    out = text;
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
    if (!lines.empty() && !lines.back().blank) out += eol;  // a blank line between sections
    out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
  }

  if (!HasFolder(fileName) && !(fileName.size() && fileName[0] == '/') && !MakeFolders(ConfigDir()))
    return fail(std::strerror(errno));
  const WriteOutcome written = ReplaceFileContents(path, out);
  if (!written.ok) {
    LogLine("file")
        .Str("op", "write-failed")
        .Str("path", written.path)
        .Str("error", written.reason);
    return fail(written.reason);
  }
  LogLine("file").Str("op", "write").Str("path", fileName).Str("host", path);
  return true;
}

}  // namespace rw
