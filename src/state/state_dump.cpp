// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/state_dump.h"

#include <charconv>
#include <cmath>

#include "engine/log.h"

namespace rw {
namespace {

// A small writer for one JSON object tree; keys in the order written.
class Json {
 public:
  // The text grows here in writing order. DumpState adds the outermost braces to it directly,
  // since Open would write a key as well.
  std::string out;

  // Key runs first, while first_ still tells whether the parent needs a comma; only then is the
  // flag set for the new, empty object.
  void Open(std::string_view key) {
    Key(key);
    out += '{';
    first_ = true;
  }
  // One flag serves every depth: whatever was just closed is itself a member of its parent, so the
  // next sibling needs a comma. After {"a":{} a further Int("b", 1) gives ,"b":1, even though the
  // inner object was empty.
  void Close() {
    out += '}';
    first_ = false;
  }
  void OpenArray(std::string_view key) {
    Key(key);
    out += '[';
    first_ = true;
  }
  void CloseArray() {
    out += ']';
    first_ = false;
  }
  // An object as an array element.
  void OpenItem() {
    // Array elements have no key, but each still needs its comma; the matching end is Close, as
    // for a keyed object.
    Comma();
    out += '{';
    first_ = true;
  }

  void Int(std::string_view key, long long v) {
    Key(key);
    out += std::to_string(v);
  }
  void Real(std::string_view key, double v) {
    Key(key);
    Number(v);
  }
  // Singles print with the fewest digits that read back as the same float.
  void Single(std::string_view key, float v) {
    // The value stays a float on its way to to_chars. Widened to double, 0.1f would print as
    // 0.10000000149011612 instead of 0.1.
    Key(key);
    // JSON has no spelling for NaN or infinity, so both become null and the output can still be
    // parsed.
    if (!std::isfinite(v)) {
      out += "null";
      return;
    }
    // The shortest form of a float takes far fewer than 32 characters, so ec needs no test.
    // to_chars writes no terminating NUL, which is why the append stops at p.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
  }
  void Str(std::string_view key, std::string_view v) {
    Key(key);
    AppendJsonString(out, v);
  }
  // For real C++ bools, such as a control's flags. The Boolean fields of the game are 16-bit
  // integers and go through Int, so true shows there as -1.
  void Bool(std::string_view key, bool v) {
    Key(key);
    out += v ? "true" : "false";
  }
  void StrItem(std::string_view v) {
    Comma();
    AppendJsonString(out, v);
  }

 private:
  // Writes the separator before an element, not after it, so no trailing comma has to be removed
  // at a closing bracket.
  void Comma() {
    if (!first_) out += ',';
    first_ = false;
  }
  void Key(std::string_view key) {
    Comma();
    if (!key.empty()) {
      AppendJsonString(out, key);
      out += ':';
    }
  }
  void Number(double v) {
    if (!std::isfinite(v)) {
      out += "null";
      return;
    }
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
  }
  // True just after an opening bracket. It starts true to suit the root brace that DumpState
  // writes without calling Open.
  bool first_ = true;
};

void DumpSeason(Json& j, const SeasonRecord& s) {
  j.Open("Season");
  // All 18 characters go out, padding included: a name "Bob" stored by SetName is followed by 15
  // blanks.
  j.Str("PlayerName", NameText(s));
  j.Int("LocationType", s.LocationType);
  j.Int("Blind", s.Blind);
  j.Int("GroundCover", s.GroundCover);
  j.Int("Reserved1", s.Reserved1);
  j.Int("SeasonMonth", s.SeasonMonth);
  j.Int("SeasonDay", s.SeasonDay);
  j.Int("Reserved2", s.Reserved2);
  j.Int("Weather", s.Weather);
  j.Int("Citations", s.Citations);
  j.Int("GunSensitivity", s.GunSensitivity);
  j.Int("InvertY", s.InvertY);
  j.Int("GunType", s.GunType);
  j.Int("Reserved3", s.Reserved3);
  j.Int("Reserved4", s.Reserved4);
  j.Int("Reserved5", s.Reserved5);
  j.Int("WindDirection", s.WindDirection);
  j.Int("Reserved6", s.Reserved6);
  j.Close();
}

// Writes the slot whatever its State, so a bird's place in the array stays its slot number and
// matches the same place in GameBag.
void DumpDuck(Json& j, const DuckRecord& d) {
  j.OpenItem();
  j.Int("State", d.State);
  j.Single("X", d.X);
  j.Single("Y", d.Y);
  j.Int("FlapCount", d.FlapCount);
  j.Single("FrameInterval", d.FrameInterval);
  j.Single("YSpeed", d.YSpeed);
  j.Single("XSpeed", d.XSpeed);
  j.Int("Size", d.Size);
  j.Int("WingFrame", d.WingFrame);
  j.Int("Pose", d.Pose);
  j.Int("Species", d.Species);
  j.Int("Sex", d.Sex);
  j.Single("LastFrameTime", d.LastFrameTime);
  j.Close();
}

// Shared by the feathers and the weather, which use the same record.
void DumpParticle(Json& j, const ParticleRecord& p) {
  j.OpenItem();
  j.Int("X", p.X);
  j.Int("Y", p.Y);
  j.Int("DriftX", p.DriftX);
  j.Single("Speed", p.Speed);
  j.Close();
}

// Each field is named by hand, in the order of the struct. A field added to GameState must be
// added here too, or the dump lacks it without any error. Int or Single has to follow the field's
// type, because Int would cut off a fraction.
void DumpGameState(Json& j, const GameState& g) {
  j.Open("GameState");
  DumpSeason(j, g.Season);

  j.Int("ScreenState", g.ScreenState);
  j.Int("HelpPage", g.HelpPage);
  j.Int("PreviousLocationType", g.PreviousLocationType);
  j.Int("CalendarMarkerX", g.CalendarMarkerX);
  j.Int("CalendarMarkerY", g.CalendarMarkerY);
  j.Int("BbqHenOffset", g.BbqHenOffset);
  j.Int("BbqDrakeOffset", g.BbqDrakeOffset);

  j.Int("WindowLaidOut", g.WindowLaidOut);
  j.Int("TwipsPerPixelX", g.TwipsPerPixelX);
  j.Int("TwipsPerPixelY", g.TwipsPerPixelY);
  j.Int("DesktopWidth", g.DesktopWidth);
  j.Int("DesktopHeight", g.DesktopHeight);
  j.Int("FullScreen", g.FullScreen);
  j.Open("DisplayMode");
  j.Int("dmFields", g.DisplayMode.dmFields);
  j.Int("dmBitsPerPel", g.DisplayMode.dmBitsPerPel);
  j.Int("dmPelsWidth", g.DisplayMode.dmPelsWidth);
  j.Int("dmPelsHeight", g.DisplayMode.dmPelsHeight);
  j.Close();
  j.Int("iColor", g.iColor);

  j.Str("MediaRoot", g.MediaRoot);
  j.Str("MediaRootSetting", g.MediaRootSetting);
  j.Str("CdPlayFrom", g.CdPlayFrom);
  j.Str("CdPlayTo", g.CdPlayTo);
  // Starts as 256 blanks, so a long blank string here is the normal state before anything is
  // stored in it.
  j.Str("MciReturnBuffer", g.MciReturnBuffer);
  j.Single("MusicEndTime", g.MusicEndTime);

  j.Int("OutingOver", g.OutingOver);
  j.Int("CitationsAtStart", g.CitationsAtStart);
  j.Int("LeaveLoop", g.LeaveLoop);
  j.Int("InFrameLoop", g.InFrameLoop);
  j.Single("FramePace", g.FramePace);

  j.OpenArray("Ducks");
  for (const DuckRecord& d : g.Ducks) DumpDuck(j, d);
  j.CloseArray();
  j.OpenArray("GameBag");
  for (const BagEntry& b : g.GameBag) {
    j.OpenItem();
    j.Int("Species", b.Species);
    j.Int("Sex", b.Sex);
    j.Int("InBag", b.InBag);
    j.Close();
  }
  j.CloseArray();
  j.OpenArray("SpeciesNames");
  // Entry 0 is written too, so positions in the array equal the indexes into SpeciesNames.
  for (const std::string& name : g.SpeciesNames) j.StrItem(name);
  j.CloseArray();
  j.Single("DuckArtScale", g.DuckArtScale);
  j.OpenArray("Splash");
  for (const SplashParticle& s : g.Splash) {
    j.OpenItem();
    j.Single("X", s.X);
    j.Single("Y", s.Y);
    j.Single("XSpeed", s.XSpeed);
    j.Single("YSpeed", s.YSpeed);
    j.Int("Size", s.Size);
    j.Close();
  }
  j.CloseArray();
  j.Int("SplashFrame", g.SplashFrame);
  j.Int("SplashLast", g.SplashLast);
  j.Int("SplashWaterLine", g.SplashWaterLine);
  j.Int("SplashRowBase", g.SplashRowBase);
  j.OpenArray("Feathers");
  for (const ParticleRecord& p : g.Feathers) DumpParticle(j, p);
  j.CloseArray();
  j.Int("FeatherFrame", g.FeatherFrame);
  j.OpenArray("WeatherParticles");
  // All 401 entries are written, whatever WeatherParticleMax says; a reader must use that count,
  // dumped below, to judge which ones matter.
  for (const ParticleRecord& p : g.WeatherParticles) DumpParticle(j, p);
  j.CloseArray();
  j.Int("WeatherParticleMax", g.WeatherParticleMax);

  j.Int("FlockScale", g.FlockScale);
  j.Int("FlockDirection", g.FlockDirection);
  j.Single("FlockStepTime", g.FlockStepTime);
  j.Single("FlockDirectionUntil", g.FlockDirectionUntil);
  j.Single("NextCallTime", g.NextCallTime);
  j.Single("NextFlockTime", g.NextFlockTime);
  j.Int("DecoyAttraction", g.DecoyAttraction);

  j.Single("ViewX", g.ViewX);
  j.Single("ViewY", g.ViewY);
  j.Single("ScrollSpeedX", g.ScrollSpeedX);
  j.Single("ScrollSpeedY", g.ScrollSpeedY);
  j.Single("AimX", g.AimX);
  j.Single("AimY", g.AimY);
  j.Single("GunX", g.GunX);
  j.Single("GunY", g.GunY);
  j.Single("ShellX", g.ShellX);
  j.Single("ShellY", g.ShellY);
  j.Int("GunLowered", g.GunLowered);
  j.Int("ShotPending", g.ShotPending);
  j.Int("ShellsInGun", g.ShellsInGun);
  j.Int("GunRecoil", g.GunRecoil);
  j.Int("LoweredGunY", g.LoweredGunY);
  j.Int("ShellFrame", g.ShellFrame);
  // A whole value prints without a fraction, 10 and not 10.0, so this float can look like an
  // integer in the dump.
  j.Single("RecoilX", g.RecoilX);
  j.Int("RecoilXStep", g.RecoilXStep);
  j.Int("RecoilY", g.RecoilY);
  j.Int("RecoilYStep", g.RecoilYStep);
  j.Single("ReloadUntil", g.ReloadUntil);
  j.Single("ReloadRefusedUntil", g.ReloadRefusedUntil);
  j.Int("SlingShown", g.SlingShown);
  j.Int("SlingCursorX", g.SlingCursorX);
  j.Int("SlingCursorY", g.SlingCursorY);

  j.Int("DogY", g.DogY);
  j.Int("DogPose", g.DogPose);
  j.Int("RetrieveTarget", g.RetrieveTarget);
  j.Int("RetrieveFirstDowned", g.RetrieveFirstDowned);
  j.Single("RetrieveStart", g.RetrieveStart);

  j.OpenArray("Decoys");
  // Writes all 49 places, not just DecoyCount of them, so entries that are not in use appear as
  // well.
  for (const DecoyRecord& d : g.Decoys) {
    j.OpenItem();
    j.Int("X", d.X);
    j.Int("Y", d.Y);
    j.Int("Kind", d.Kind);
    j.Close();
  }
  j.CloseArray();
  j.Int("DecoyCount", g.DecoyCount);
  j.Int("SelectedDecoyKind", g.SelectedDecoyKind);
  j.Close();
}

// There is no default case, so a compiler that checks enum switches can point out a kind that was
// added but not named here. The final return covers values outside the enum.
const char* KindName(ControlKind k) {
  switch (k) {
    case ControlKind::Picture:
      return "picture";
    case ControlKind::Label:
      return "label";
    case ControlKind::TextBox:
      return "textbox";
    case ControlKind::CheckBox:
      return "checkbox";
    case ControlKind::ScrollBar:
      return "scrollbar";
    case ControlKind::Timer:
      return "timer";
  }
  return "";
}

void DumpControl(Json& j, const Control& c) {
  std::string key = c.name;
  // Members of a control array share one name and differ by index, so the index joins the key:
  // name "x" with index 2 gives "x(2)". A negative index adds nothing.
  if (c.index >= 0) key += "(" + std::to_string(c.index) + ")";
  j.Open(key);
  j.Str("kind", KindName(c.kind));
  // A timer gets only its switch and its interval and leaves early, without place, size or
  // visibility.
  if (c.kind == ControlKind::Timer) {
    j.Bool("enabled", c.enabled);
    j.Int("interval", c.interval);
    j.Close();
    return;
  }
  j.Int("left", c.left);
  j.Int("top", c.top);
  j.Int("width", c.width);
  j.Int("height", c.height);
  j.Bool("visible", c.visible);
  j.Bool("enabled", c.enabled);
  switch (c.kind) {
    case ControlKind::Picture:
      // Only the size of the picture is dumped, not its pixels. It can differ from the control's
      // own width and height, since LoadPicture makes them equal only for controls sized to their
      // picture.
      j.Int("pictureWidth", c.pic.Width());
      j.Int("pictureHeight", c.pic.Height());
      break;
    case ControlKind::Label:
      j.Str("caption", c.caption);
      j.Str("tooltip", c.tooltip);
      j.Str("tag", c.tag);
      j.Int("backStyle", c.backStyle);
      break;
    case ControlKind::TextBox:
      j.Str("text", c.text);
      j.Str("tooltip", c.tooltip);
      j.Int("scrollLine", c.scrollLine);
      break;
    case ControlKind::CheckBox:
      j.Str("caption", c.caption);
      j.Str("tooltip", c.tooltip);
      j.Int("value", c.value);
      break;
    case ControlKind::ScrollBar:
      j.Str("tooltip", c.tooltip);
      j.Int("value", c.value);
      j.Int("min", c.minValue);
      j.Int("max", c.maxValue);
      break;
    // Timers have already returned above; the case just keeps the switch complete over the enum.
    case ControlKind::Timer:
      break;
  }
  j.Close();
}

}  // namespace

// Builds the whole text in memory and changes nothing in the window, so it can run between two
// passes of a game loop.
std::string DumpState(const FrmMain& w) {
  Json j;
  // Room set aside to spare repeated regrowth, not a limit: the string still grows past 64 KB.
  j.out.reserve(64 * 1024);
  j.out += '{';
  // The window is passed where a GameState is expected: the game record is reached through FrmMain
  // itself.
  DumpGameState(j, w);
  j.Open("controls");
  for (const Control* c : w.window.Controls()) DumpControl(j, *c);
  j.Close();
  j.out += "}";
  return j.out;
}

}  // namespace rw
