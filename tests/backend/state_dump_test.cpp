// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/state_dump.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace rw {
namespace {

// A tiny JSON reader: enough to prove the dump is well-formed and to look
// values up. Throws on anything that is not JSON. An object's members are
// kept in a vector of a type completed after Value: a std::pair of Value
// would need Value complete where the vector is declared.
struct Member;
// One parsed JSON value. Parse fills the member that belongs to type and leaves the others at
// their defaults, so reading number from a string gives 0 and not an error.
struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  double number = 0;
  bool boolean = false;
  std::string text;
  std::vector<Value> items;
  std::vector<Member> members;

  const Value& operator[](const std::string& key) const;
  bool Has(const std::string& key) const;
};

struct Member {
  std::string key;
  Value value;
};

// Throws on a missing key, and also on a value that is not an object, since members is then empty.
// The reference points into this Value and lasts no longer than it does.
const Value& Value::operator[](const std::string& key) const {
  for (const Member& m : members)
    if (m.key == key) return m.value;
  throw std::runtime_error("no key " + key);
}

bool Value::Has(const std::string& key) const {
  for (const Member& m : members)
    if (m.key == key) return true;
  return false;
}

// A recursive descent parser with one shared cursor, i_. Document reads a single value through
// Parse, which calls itself for nested values, and each step leaves i_ just past what it took.
// Errors go through Fail, which throws with the position.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}
  Value Document() {
    Value v = Parse();
    Blank();
    if (i_ != s_.size()) Fail("trailing text");
    return v;
  }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + " at " + std::to_string(i_));
  }
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  // Skips blanks first, and they stay skipped even when the character does not match.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  std::string String() {
    if (!Eat('"')) Fail("string expected");
    std::string out;
    for (;;) {
      if (i_ >= s_.size()) Fail("open string");
      char c = s_[i_++];
      if (c == '"') return out;
      // Where char is signed, bytes from 0x80 up are negative and would count as control
      // characters without the cast.
      if (static_cast<unsigned char>(c) < 0x20) Fail("raw control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) Fail("open escape");
      char e = s_[i_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (i_ + 4 > s_.size()) Fail("short \\u");
          unsigned code = 0;
          auto [p, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, code, 16);
          // from_chars stops at the first character that is not a hex digit, so the end is checked
          // too: "00g1" stops after two digits and is refused.
          if (ec != std::errc() || p != s_.data() + i_ + 4) Fail("bad \\u");
          i_ += 4;
          if (code > 0xFF) Fail("beyond the game's characters");
          out += static_cast<char>(code);
          break;
        }
        default:
          Fail("bad escape");
      }
    }
  }
  // The first character picks the kind of value. Text that fits no other kind falls through to the
  // number branch and fails there.
  Value Parse() {
    Blank();
    if (i_ >= s_.size()) Fail("value expected");
    Value v;
    char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.type = Value::Type::Object;
      std::set<std::string> seen;
      // The empty object is settled here because the loop below demands a member on each pass. For
      // the same reason a comma before the closing brace fails.
      if (Eat('}')) return v;
      do {
        Blank();
        std::string key = String();
        // A lookup would return the first of two equal keys and hide the second, so duplicates are
        // refused here.
        if (!seen.insert(key).second) Fail("duplicate key");
        if (!Eat(':')) Fail("colon expected");
        v.members.push_back(Member{key, Parse()});
      } while (Eat(','));
      if (!Eat('}')) Fail("} expected");
    } else if (c == '[') {
      ++i_;
      v.type = Value::Type::Array;
      if (Eat(']')) return v;
      // After a comma another value must follow: in "[1,]" Parse meets the bracket, finds no
      // digits and fails with "bad number".
      do v.items.push_back(Parse());
      while (Eat(','));
      if (!Eat(']')) Fail("] expected");
    } else if (c == '"') {
      v.type = Value::Type::String;
      v.text = String();
    } else if (s_.compare(i_, 4, "true") == 0 || s_.compare(i_, 5, "false") == 0) {
      v.type = Value::Type::Bool;
      v.boolean = s_[i_] == 't';
      i_ += v.boolean ? 4 : 5;
    } else if (s_.compare(i_, 4, "null") == 0) {
      // The type stays at its default, Null.
      i_ += 4;
    } else {
      v.type = Value::Type::Number;
      size_t start = i_;
      if (s_[i_] == '-') ++i_;
      while (i_ < s_.size() && std::string("0123456789.eE+-").find(s_[i_]) != std::string::npos)
        ++i_;
      auto [p, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v.number);
      // The scan above takes any run of number characters, and this check rejects a run that is
      // not one number: of "1-2", from_chars reads just the 1.
      if (ec != std::errc() || p != s_.data() + i_) Fail("bad number");
    }
    return v;
  }
  // A reference, not a copy: the text must outlive the Reader.
  const std::string& s_;
  size_t i_ = 0;
};

// The member names of a struct, read from its declaration in the source, so
// a field added to the game's state and left out of the dump is caught.
std::vector<std::string> FieldsOf(const std::string& structName) {
  std::ifstream in(std::string(REEDWING_SOURCE_DIR) + "/src/state/game_state.h");
  std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = src.find("struct " + structName + " {");
  EXPECT_NE(start, std::string::npos) << structName;
  // The struct ends at the first closing brace in column one; indented braces inside it do not
  // match.
  size_t end = src.find("\n};", start);
  std::string body = src.substr(start, end - start);
  // Comments go first, so that a semicolon or a declaration inside one is not taken for a member.
  body = std::regex_replace(body, std::regex("//[^\n]*"), "");
  std::vector<std::string> names;
  // Expects a member to begin on its own line: a type, the captured name, an optional initializer
  // and a semicolon. "float ViewX = 0;" gives ViewX. A function does not match, since a
  // parenthesis follows its name.
  std::regex member(R"(\n\s*[A-Za-z_][\w:<>, ]*[\s>](\w+)\s*(=[^;]*|\{[^;]*\})?;)");
  for (std::sregex_iterator it(body.begin(), body.end(), member), e; it != e; ++it)
    names.push_back((*it)[1]);
  // With no names found, ExpectFields would check nothing and still pass.
  EXPECT_FALSE(names.empty()) << structName;
  return names;
}

// Checks one direction: a declared field missing from the dump fails, an extra key in the dump
// does not. The ASSERT leaves this helper alone, and the calling test goes on.
void ExpectFields(const Value& object, const std::string& structName) {
  ASSERT_EQ(object.type, Value::Type::Object) << structName;
  for (const std::string& f : FieldsOf(structName))
    EXPECT_TRUE(object.Has(f)) << structName << " lacks " << f;
}

class StateDumpTest : public ::testing::Test {
 protected:
  Value Dump() {
    // Kept in a named variable because the Reader refers to it while parsing.
    std::string text = DumpState(*w_);
    try {
      return Reader(text).Document();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not JSON: " << e.what();
      // The failure is already recorded; a lookup in this empty Value then throws and ends the
      // test.
      return Value();
    }
  }
  std::unique_ptr<FrmMain> w_ = std::make_unique<FrmMain>();
};

TEST_F(StateDumpTest, HoldsEveryFieldOfTheState) {
  Value d = Dump();
  ASSERT_TRUE(d.Has("GameState"));
  ASSERT_TRUE(d.Has("controls"));
  const Value& g = d["GameState"];
  ExpectFields(g, "GameState");
  ExpectFields(g["Season"], "SeasonRecord");
  ExpectFields(g["DisplayMode"], "DisplayModeRecord");
  const std::pair<const char*, const char*> arrays[] = {{"Ducks", "DuckRecord"},
                                                        {"GameBag", "BagEntry"},
                                                        {"Splash", "SplashParticle"},
                                                        {"Feathers", "ParticleRecord"},
                                                        {"WeatherParticles", "ParticleRecord"},
                                                        {"Decoys", "DecoyRecord"}};
  for (const auto& [name, record] : arrays) {
    ASSERT_EQ(g[name].type, Value::Type::Array) << name;
    // Must come before back(), which is undefined on an empty vector.
    ASSERT_FALSE(g[name].items.empty()) << name;
    ExpectFields(g[name].items.back(), record);
  }
  EXPECT_EQ(g["Ducks"].items.size(), 20u);
  EXPECT_EQ(g["GameBag"].items.size(), 20u);
  EXPECT_EQ(g["Splash"].items.size(), 101u);
  EXPECT_EQ(g["Feathers"].items.size(), 11u);
  // 401 elements put the highest index at 400, the one the next test writes to; likewise 19 for
  // Ducks and 48 for Decoys.
  EXPECT_EQ(g["WeatherParticles"].items.size(), 401u);
  EXPECT_EQ(g["Decoys"].items.size(), 49u);
  EXPECT_EQ(g["SpeciesNames"].items.size(), 14u);
  // A season never started: the name is 18 NUL characters.
  EXPECT_EQ(g["Season"]["PlayerName"].text, std::string(18, '\0'));
  EXPECT_EQ(g["MciReturnBuffer"].text.size(), 256u);
}

TEST_F(StateDumpTest, ValuesReadBackAsTheGameHoldsThem) {
  // Quotes and a backslash force the dump to escape. The name has 13 characters, so it reads back
  // with five spaces to fill its 18.
  SetName(w_->Season, "Ann \"Hunter\"\\");
  w_->Season.Reserved6 = -7;
  w_->ScreenState = kScreenOptions;
  w_->ViewX = 0.1f;
  w_->FramePace = 1.0f / 3.0f;
  w_->Ducks[19].X = -123.456f;
  w_->Decoys[48].Kind = 32;
  w_->WeatherParticles[400].Speed = 2.5f;
  w_->SpeciesNames[2] = "BlackDuck";
  w_->MediaRoot = "E:";
  w_->DisplayMode.dmFields = 0x1C0000;
  // A copy, since the Value that Dump returns is gone at the end of this statement.
  Value g = Dump()["GameState"];
  EXPECT_EQ(g["Season"]["PlayerName"].text, std::string("Ann \"Hunter\"\\") + std::string(5, ' '));
  EXPECT_EQ(g["Season"]["Reserved6"].number, -7);
  EXPECT_EQ(g["ScreenState"].number, 6);
  // The number is parsed as a double, and 0.1 as a double differs from 0.1f, so it is narrowed
  // before comparing. The 2.5 below is exact in both types and needs no cast.
  EXPECT_EQ(static_cast<float>(g["ViewX"].number), 0.1f);
  EXPECT_EQ(static_cast<float>(g["FramePace"].number), 1.0f / 3.0f);
  EXPECT_EQ(static_cast<float>(g["Ducks"].items[19]["X"].number), -123.456f);
  EXPECT_EQ(g["Decoys"].items[48]["Kind"].number, 32);
  EXPECT_EQ(g["WeatherParticles"].items[400]["Speed"].number, 2.5);
  EXPECT_EQ(g["SpeciesNames"].items[2].text, "BlackDuck");
  EXPECT_EQ(g["MediaRoot"].text, "E:");
  EXPECT_EQ(g["DisplayMode"]["dmFields"].number, 0x1C0000);
}

TEST_F(StateDumpTest, EveryControlByNameAndIndex) {
  // The Reader refuses raw bytes below 0x20, so the line break and the \x01 must arrive escaped.
  w_->lblMainScreen[3].caption = "Options\r\n\x01";
  w_->lblMainScreen[3].tooltip = "Change Game Options";
  w_->lblMainScreen[3].visible = false;
  w_->chkFullScreen.value = 1;
  w_->txtPlayerName.text = "Bob";
  Value c = Dump()["controls"];
  size_t count = 0;
  for (const Control* ctl : w_->window.Controls()) {
    // A control with an index gets it in brackets, as in "lblMainScreen(3)"; one with a negative
    // index goes by its bare name.
    std::string key = ctl->name + (ctl->index >= 0 ? "(" + std::to_string(ctl->index) + ")" : "");
    EXPECT_TRUE(c.Has(key)) << key;
    ++count;
  }
  // With each key found above and duplicates refused by the Reader, equal counts mean the dump
  // holds no control beyond the window's own.
  EXPECT_EQ(c.members.size(), count);
  // Spelled out, because a control missing from the window's list would be missing from the loop
  // above too.
  for (const char* name :
       {"picMain", "picPlay", "lblMainScreen(0)", "lblMainScreen(5)", "lblHuntingScreen(0)",
        "lblHuntingScreen(9)", "lblRounds", "lblInfo(2)", "txtPlayerName", "chkFullScreen",
        "chkInvertY", "hscGunSens", "txtStats", "tmrAmbient"})
    EXPECT_TRUE(c.Has(name)) << name;
  const Value& lbl = c["lblMainScreen(3)"];
  EXPECT_EQ(lbl["caption"].text, "Options\r\n\x01");
  EXPECT_EQ(lbl["tooltip"].text, "Change Game Options");
  EXPECT_FALSE(lbl["visible"].boolean);
  for (const char* k : {"left", "top", "width", "height", "enabled", "backStyle"})
    EXPECT_TRUE(lbl.Has(k)) << k;
  EXPECT_EQ(c["chkFullScreen"]["value"].number, 1);
  EXPECT_EQ(c["txtPlayerName"]["text"].text, "Bob");
  EXPECT_TRUE(c["hscGunSens"].Has("value"));
  EXPECT_TRUE(c["tmrAmbient"].Has("enabled"));
  EXPECT_TRUE(c["tmrAmbient"].Has("interval"));
}

}  // namespace
}  // namespace rw
