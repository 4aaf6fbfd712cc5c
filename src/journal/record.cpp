// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/record.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rw::journal {
namespace {

using nlohmann::json;

// Writes each journal entry as one line of JSON and reads such a line back into an Entry. The
// three writers build an ordered object and finish in Text; ParseLine chooses by the kind member
// what to read, and small checked getters fetch the members. A getter throws on a bad member and
// ParseLine turns that into an empty result, so a line is taken whole or not at all. Member names
// must therefore agree on both sides, and a newly required member would make older lines
// unreadable.
const char* Sex(bool hen) {
  return hen ? "hen" : "drake";
}

json Counts(const std::vector<BirdCount>& counts) {
  // Starts as an array so that no birds are written as [], which Array accepts, and not as null,
  // which it refuses.
  json a = json::array();
  for (const BirdCount& c : counts)
    a.push_back({{"species", c.species}, {"name", c.name}, {"sex", Sex(c.hen)}, {"n", c.count}});
  return a;
}

// The names come as UTF-8; a stray byte that is not is written as U+FFFD
// rather than failing the whole line.
std::string Text(const nlohmann::ordered_json& j) {
  // The indent of -1 keeps the object on one line, and a newline inside a string is escaped, so
  // one entry stays one line.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Throws (caught by ParseLine) when a member is missing or of another type.
template <typename T>
T Get(const json& j, const char* key) {
  return j.at(key).get<T>();
}

// A whole number within [lo, hi]: a damaged file may hold anything, and a
// number past the game's ranges is as damaged as a cut line.
int Int(const json& j, const char* key, int lo, int hi) {
  const json& v = j.at(key);
  // A number with a fraction part, even 2.0, is refused here, as is a number in quotes.
  if (!v.is_number_integer()) throw std::invalid_argument(key);
  // Large unsigned values are capped before the cast: 18446744073709551615 would otherwise turn
  // into -1 and pass a range that allows negatives. At 2^62 it fails the range test below.
  const long long n =
      v.is_number_unsigned()
          ? static_cast<long long>(std::min<uint64_t>(v.get<uint64_t>(), uint64_t{1} << 62))
          : v.get<long long>();
  if (n < lo || n > hi) throw std::invalid_argument(key);
  return static_cast<int>(n);
}

// The check matters because looping over a null would look like an empty list and hide the damage.
const json& Array(const json& j, const char* key) {
  const json& v = j.at(key);
  if (!v.is_array()) throw std::invalid_argument(key);
  return v;
}

constexpr int kMany = 100000;  // more than any outing or season holds

bool ReadSex(const json& j) {
  const std::string s = Get<std::string>(j, "sex");
  // A third word throws, so a damaged sex is not taken for a drake.
  if (s != "hen" && s != "drake") throw std::invalid_argument("sex");
  return s == "hen";
}

std::vector<BirdCount> ReadCounts(const json& a) {
  std::vector<BirdCount> out;
  for (const json& c : a)
    out.push_back({Int(c, "species", 0, 1000), Get<std::string>(c, "name"), ReadSex(c),
                   Int(c, "n", 0, kMany)});
  return out;
}

Outing ReadOuting(const json& j) {
  Outing o;
  // A mode other than "arcade" is read as a season outing.
  o.arcade = Get<std::string>(j, "mode") == "arcade";
  o.player = Get<std::string>(j, "player");
  o.month = Int(j, "month", 0, 3);
  o.day = Int(j, "day", 0, 99);
  o.date = Get<std::string>(j, "date");
  o.weather = Int(j, "weather", -kMany, kMany);
  o.weatherName = Get<std::string>(j, "weatherName");
  o.cover = Int(j, "cover", -kMany, kMany);
  o.coverName = Get<std::string>(j, "coverName");
  o.wind = Int(j, "wind", -kMany, kMany);
  o.location = Int(j, "location", -kMany, kMany);
  o.locationName = Get<std::string>(j, "locationName");
  o.blind = Int(j, "blind", -kMany, kMany);
  o.gun = Int(j, "gun", -kMany, kMany);
  o.gunName = Get<std::string>(j, "gunName");
  o.decoys = Int(j, "decoys", -kMany, kMany);
  o.attraction = Int(j, "attraction", -kMany, kMany);
  const json& calls = Array(j, "calls");
  // Exactly four counts are required; a shorter or longer list makes the whole line damaged.
  if (calls.size() != o.calls.size()) throw std::invalid_argument("calls");
  for (size_t i = 0; i < o.calls.size(); ++i) {
    // Int looks values up by key, so each bare array element is wrapped in a small object to get
    // the same range check.
    const json one = {{"n", calls[i]}};
    o.calls[i] = Int(one, "n", 0, kMany);
  }
  for (const json& s : Array(j, "shots"))
    o.shots.push_back({Int(s, "scale", -kMany, kMany), Int(s, "hits", 0, kMany)});
  for (const json& d : Array(j, "down"))
    o.down.push_back({Int(d, "species", 0, 1000), Get<std::string>(d, "name"), ReadSex(d),
                      Int(d, "x", -kMany, kMany), Int(d, "y", -kMany, kMany)});
  o.retrieved = ReadCounts(Array(j, "retrieved"));
  o.left = ReadCounts(Array(j, "left"));
  // The member has to be present; null is how an outing without a citation is told.
  const json& c = j.at("citation");
  if (!c.is_null())
    o.citation = Citation{Get<std::string>(c, "why"), Get<std::string>(c, "detail"),
                          Int(c, "total", 0, kMany)};
  o.start = Get<std::string>(j, "start");
  o.end = Get<std::string>(j, "end");
  return o;
}

}  // namespace

std::string OutingLine(const Outing& o) {
  json shots = json::array();
  // Plain json sorts its members by name, so within a shot hits comes before scale; only the outer
  // object keeps its written order.
  for (const Shot& s : o.shots) shots.push_back({{"scale", s.scale}, {"hits", s.hits}});
  json down = json::array();
  for (const BirdDown& d : o.down)
    down.push_back(
        {{"species", d.species}, {"name", d.name}, {"sex", Sex(d.hen)}, {"x", d.x}, {"y", d.y}});
  // Null is written instead of leaving the member out, since ReadOuting demands it.
  json citation = nullptr;
  if (o.citation)
    citation = {
        {"why", o.citation->why}, {"detail", o.citation->detail}, {"total", o.citation->total}};
  // An ordered object keeps the members in the order a reader expects them.
  nlohmann::ordered_json j;
  j["kind"] = "outing";
  j["mode"] = o.arcade ? "arcade" : "season";
  j["player"] = o.player;
  j["month"] = o.month;
  j["day"] = o.day;
  j["date"] = o.date;
  j["weather"] = o.weather;
  j["weatherName"] = o.weatherName;
  j["cover"] = o.cover;
  j["coverName"] = o.coverName;
  j["wind"] = o.wind;
  j["location"] = o.location;
  j["locationName"] = o.locationName;
  j["blind"] = o.blind;
  j["gun"] = o.gun;
  j["gunName"] = o.gunName;
  j["decoys"] = o.decoys;
  j["attraction"] = o.attraction;
  j["calls"] = o.calls;
  j["shots"] = shots;
  j["down"] = down;
  j["retrieved"] = Counts(o.retrieved);
  j["left"] = Counts(o.left);
  j["citation"] = citation;
  j["start"] = o.start;
  j["end"] = o.end;
  return Text(j);
}

std::string SeasonLine(const SeasonStart& s) {
  nlohmann::ordered_json j;
  j["kind"] = "season";
  j["player"] = s.player;
  j["start"] = s.start;
  return Text(j);
}

// The kind is "suspended", and ParseLine compares with that exact word.
std::string SuspensionLine(const Suspension& s) {
  nlohmann::ordered_json j;
  j["kind"] = "suspended";
  j["player"] = s.player;
  j["date"] = s.date;
  j["citations"] = s.citations;
  j["when"] = s.when;
  return Text(j);
}

std::optional<Entry> ParseLine(const std::string& line) {
  // With exceptions off, a cut line such as {"kind":"out yields a discarded value, which is not an
  // object and ends here.
  json j = json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  // Two families of exception are caught below: the library's own for missing or mistyped members,
  // and invalid_argument from the range, array and sex checks.
  try {
    Entry e;
    e.kind = Get<std::string>(j, "kind");
    if (e.kind == "outing") {
      e.outing = ReadOuting(j);
    } else if (e.kind == "season") {
      e.season = {Get<std::string>(j, "player"), Get<std::string>(j, "start")};
    } else if (e.kind == "suspended") {
      e.suspension = {Get<std::string>(j, "player"), Get<std::string>(j, "date"),
                      Int(j, "citations", 0, kMany), Get<std::string>(j, "when")};
    } else {
      return std::nullopt;
    }
    // Only the part that kind names is filled; the other two keep their defaults.
    return e;
  } catch (const json::exception&) {
    return std::nullopt;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

// Counts birds, not entries: two drakes and one hen give 3, an empty list 0.
int TotalOf(const std::vector<BirdCount>& counts) {
  int n = 0;
  for (const BirdCount& c : counts) n += c.count;
  return n;
}

// Shots with 0, 2 and 1 hits give 3, so the sum can exceed the number of shots.
int HitsOf(const Outing& o) {
  int n = 0;
  for (const Shot& s : o.shots) n += s.hits;
  return n;
}

}  // namespace rw::journal
