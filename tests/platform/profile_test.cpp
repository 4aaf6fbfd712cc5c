// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "param_name.h"
#include "platform/paths.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

// Checks how keys are read from and written to settings files, using real files in the fixture's
// temporary folder. A test puts its starting text in place with Ini, calls the profile functions
// by file name, then compares the whole file from File, so a byte changed in the wrong place shows
// as well as a wrong value. Tables of cases drive the parameterised suites, and single tests cover
// buffers, damaged bytes, links and failures. The fixture points the config folder at the
// temporary one before each test and clears it afterwards, so a test may call SetConfigDir itself
// without restoring it.
class ProfileTest : public test::ProfileFixture {};

// Lines joined with the given ending.
std::string Lines(std::initializer_list<const char*> lines, const char* eol) {
  // The ending follows the last line too, so the joined text is never left with an unfinished
  // line.
  std::string out;
  for (const char* l : lines) out.append(l).append(eol);
  return out;
}

// One text serves both read tables, and its order matters: FullScreen=2 must stay below
// FullScreen=1, and Dup must stay in the second [settings], or the cases about first matches prove
// nothing. Orphan has to remain above every section header.
std::string Sample(const char* eol) {
  return Lines({"Orphan=before any section",
                "; a comment",
                "[Settings]",
                "FullScreen=1",
                "CDROMPath = E:\\  ",
                "  Name  =  \"Quoted Value\"  ",
                "Single='single'",
                "Inner=a \"b\" c",
                "Lone=\"",
                "Mixed=\"abc'",
                "Empty=",
                "Blank=   ",
                "Spaces=   a b c   ",
                "FullScreen=2",
                "[settings]",
                "Dup=second section",
                "",
                "[ Player ]",
                "Gun=12",
                "InvertY=-1",
                "Junk=abc",
                "Num=  42xyz",
                "Plus=+7",
                "Minus=-",
                "Wrap=4294967297",
                "NegWrap=-4294967295",
                "Hex=0x10",
                "QuotedNum=\"5\"",
                "[Empty Section]"},
               eol);
}

struct StringCase {
  const char* section;
  const char* key;
  // Expected back, without trailing blanks, when the section or key is not found. A key that is
  // present with an empty value gives "" instead, as the Empty and Blank cases show.
  const char* def;
  const char* want;
};

// Quotes come off only as a matching pair around the whole value: 'single' loses them, while a
// lone quote, "abc' and the inner quotes of a "b" c stay. Section and key names match without
// regard to case or outer blanks.
const StringCase kStringCases[] = {
    {"Settings", "FullScreen", "", "1"},  // the first of two equal keys
    {"SETTINGS", "fullscreen", "", "1"},
    {"  Settings ", " FullScreen ", "", "1"},
    {"Settings", "CDROMPath", "0", "E:\\"},
    {"Settings", "Name", "", "Quoted Value"},
    {"Settings", "Single", "", "single"},
    {"Settings", "Inner", "", "a \"b\" c"},
    {"Settings", "Lone", "", "\""},
    {"Settings", "Mixed", "", "\"abc'"},
    {"Settings", "Empty", "dflt", ""},
    {"Settings", "Blank", "dflt", ""},
    {"Settings", "Spaces", "", "a b c"},
    {"Settings", "Missing", "0", "0"},
    {"Settings", "Missing", "trailing   ", "trailing"},
    {"Settings", "Dup", "only the first section counts", "only the first section counts"},
    {"Player", "Gun", "", "12"},
    {"player", "invertY", "", "-1"},
    {"Empty Section", "Gun", "none", "none"},
    {"Nowhere", "Gun", "none", "none"},
    {"", "Orphan", "none", "none"},
    {"Settings", "; a comment", "none", "none"},
};

struct IntCase {
  const char* section;
  const char* key;
  int def;
  int want;
};

// Numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and reads as 1, and -4294967295 is 1 - 2^32 and
// also reads as 1. Reading stops at the first character that is not a digit, so 42xyz gives 42 and
// 0x10 gives 0. An empty value gives the default, unlike junk text.
const IntCase kIntCases[] = {
    {"Settings", "FullScreen", 0, 1}, {"Player", "Gun", 0, 12},    {"Player", "InvertY", 0, -1},
    {"Player", "Junk", 9, 0},  // text reads as 0, not as the default
    {"Player", "Num", 9, 42},         {"Player", "Plus", 9, 7},    {"Player", "Minus", 9, 0},
    {"Player", "Wrap", 9, 1},         {"Player", "NegWrap", 9, 1}, {"Player", "Hex", 9, 0},
    {"Player", "QuotedNum", 9, 5},    {"Settings", "Empty", 9, 9}, {"Settings", "Missing", 9, 9},
    {"Missing", "Gun", -3, -3},
};

class ProfileRead : public ProfileTest, public ::testing::WithParamInterface<const char*> {};

// Both tables run once for each line ending. A CR left on a value of the CRLF text would turn Gun
// into "12\r" and fail the comparison.
TEST_P(ProfileRead, FollowsTheProfileRules) {
  Ini(Sample(GetParam()));
  // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the message names
  // the section and key at fault.
  for (const StringCase& c : kStringCases)
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, 128, "rwg.ini"), c.want)
        << "[" << c.section << "] " << c.key;
  for (const IntCase& c : kIntCases)
    EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, c.def, "rwg.ini"), c.want)
        << "[" << c.section << "] " << c.key;
}

INSTANTIATE_TEST_SUITE_P(LineEndings, ProfileRead, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so the ending itself cannot serve as one. The first character
                           // is enough to tell the two apart.
                           return std::string(info.param[0] == '\r' ? "CRLF" : "LF");
                         });

TEST_F(ProfileTest, ResultsFitTheBuffer) {
  Ini("[Settings]\nName=\"Quoted Value\"\n");
  // The size counts a closing zero as in the C interface: 3 leaves room for two characters, and 13
  // just holds the twelve of Quoted Value. The quotes are gone before the cut, or this would give
  // a quote and a Q. Sizes 1 and 0 both give an empty string.
  EXPECT_EQ(GetPrivateProfileString("Settings", "Name", "", 3, "rwg.ini"), "Qu");
  EXPECT_EQ(GetPrivateProfileString("Settings", "Name", "", 13, "rwg.ini"), "Quoted Value");
  EXPECT_EQ(GetPrivateProfileString("Settings", "Name", "", 1, "rwg.ini"), "");
  EXPECT_EQ(GetPrivateProfileString("Settings", "Name", "", 0, "rwg.ini"), "");
  // A default is cut by the same rule as a stored value: size 4 keeps three characters.
  EXPECT_EQ(GetPrivateProfileString("Settings", "None", "default", 4, "rwg.ini"), "def");
}

// Ini is not called, so there is no rwg.ini to open. A missing file has to read like one without
// the key, and a section listing comes back empty.
TEST_F(ProfileTest, NoFileGivesDefaults) {
  EXPECT_EQ(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"), "0");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 0);
  EXPECT_TRUE(GetPrivateProfileSection("Drives", "rwg.ini").empty());
}

TEST_F(ProfileTest, SectionListsItsKeys) {
  Ini("[Drives]\nE = /media/cdrom\n; comment\nd=\"/mnt/disc two\"\n[Other]\nF=/x\n");
  auto keys = GetPrivateProfileSection("drives", "rwg.ini");
  // ASSERT stops the test here on a wrong count, since the lines below index both entries.
  ASSERT_EQ(keys.size(), 2u);
  // The pair needs its own parentheses, or the macro would split its arguments at the comma in the
  // template list. Keys keep the file's order and spelling, while comments are left out and quotes
  // removed.
  EXPECT_EQ(keys[0], (std::pair<std::string, std::string>("E", "/media/cdrom")));
  EXPECT_EQ(keys[1], (std::pair<std::string, std::string>("d", "/mnt/disc two")));
}

TEST_F(ProfileTest, DamagedFilesParse) {
  // The length is given because the text starts with a zero byte, where a plain C string would end
  // at once. The count of 11 includes the literal's own closing zero, which becomes the first byte
  // of the long line.
  std::string junk("\x00\x01\xff\xfe[\x7f=\x00]\n", 11);
  junk += std::string(1 << 20, 'x');  // a megabyte without a line break
  // "[Settings" has no closing bracket and opens no section, so FullScreen=5 must not be found.
  // The last line has no line end, yet its value must still be read.
  junk += "\n=no name\n[\n]\n[Settings\nFullScreen=5\n[Settings]\nFullScreen=1\nCDROMPath=d";
  Ini(junk);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 1);
  EXPECT_EQ(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"), "d");
  // Writing keeps every damaged byte.
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  std::string want = junk;
  // The search cannot hit the earlier FullScreen=5, so it lands on the key in the real section; 12
  // is the length of "FullScreen=1".
  want.replace(want.find("FullScreen=1"), 12, "FullScreen=0");
  EXPECT_EQ(File(), want);
}

TEST_F(ProfileTest, ByteOrderMarkIsNotPartOfTheFirstName) {
  // Unless the three mark bytes are skipped, the first line does not begin with a bracket and its
  // section is missed. The write below must put them back.
  Ini("\xEF\xBB\xBF[Settings]\nFullScreen=1\n");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 1);
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  EXPECT_EQ(File(), "\xEF\xBB\xBF[Settings]\nFullScreen=0\n");
}

struct WriteCase {
  const char* what;
  // Null means that no file exists at all, which differs from "", an existing but empty file.
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// A changed line is written anew as key=value with the key spelled as in the file: "  fullscreen =
// 1 ; old" becomes "fullscreen=0", losing its indent, blanks and tail. The case with [Evil] shows
// a value cut at its line break, so that it cannot add lines of its own.
const WriteCase kWriteCases[] = {
    {"changes only the key's line",
     "; settings\n[Settings]\n  fullscreen = 1 ; old\nCDROMPath=E:\\\n\n[Player]\nGun=3\n",
     "SETTINGS", "FullScreen", "0",
     "; settings\n[Settings]\nfullscreen=0\nCDROMPath=E:\\\n\n[Player]\nGun=3\n"},
    {"keeps CRLF line endings", "[Settings]\r\nFullScreen=1\r\nX=y\r\n", "Settings", "FullScreen",
     "0", "[Settings]\r\nFullScreen=0\r\nX=y\r\n"},
    {"adds a key after the section's last line, before its blank lines",
     "[Settings]\nFullScreen=1\n; note\n\n\n[Player]\nGun=3\n", "Settings", "CDROMPath", "E:\\",
     "[Settings]\nFullScreen=1\n; note\nCDROMPath=E:\\\n\n\n[Player]\nGun=3\n"},
    {"adds a key with CRLF", "[Player]\r\nGun=3\r\n[Settings]\r\n", "Settings", "FullScreen", "1",
     "[Player]\r\nGun=3\r\n[Settings]\r\nFullScreen=1\r\n"},
    {"adds a key to a last line without a line end", "[Player]\nGun=3", "Player", "InvertY", "-1",
     "[Player]\nGun=3\nInvertY=-1\n"},
    {"adds the section at the end", "[Settings]\nFullScreen=1\n", "Player", "Gun", "25",
     "[Settings]\nFullScreen=1\n\n[Player]\nGun=25\n"},
    {"adds the section after a file without a final line end", "[Settings]\nFullScreen=1", "Player",
     "Gun", "25", "[Settings]\nFullScreen=1\n\n[Player]\nGun=25\n"},
    {"adds the section after a blank line without another one", "[Settings]\nFullScreen=1\n\n",
     "Player", "Gun", "25", "[Settings]\nFullScreen=1\n\n[Player]\nGun=25\n"},
    {"a key before any section belongs to none", "Gun=1\n", "Player", "Gun", "2",
     "Gun=1\n\n[Player]\nGun=2\n"},
    {"writes into the first of two equal sections", "[Player]\nA=1\n[player]\nGun=1\n", "Player",
     "Gun", "2", "[Player]\nA=1\nGun=2\n[player]\nGun=1\n"},
    {"an empty value", "[Settings]\nCDROMPath=E:\\\n", "Settings", "CDROMPath", "",
     "[Settings]\nCDROMPath=\n"},
    {"a value ends at a line break", "", "Settings", "CDROMPath", "E:\\\n[Evil]\nx=1",
     "[Settings]\nCDROMPath=E:\\\n"},
    {"creates the file", nullptr, "Settings", "FullScreen", "1", "[Settings]\nFullScreen=1\n"},
};

class ProfileWrite : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItMust) {
  const WriteCase& c = GetParam();
  if (c.before) Ini(c.before);
  ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "rwg.ini")) << c.what;
  EXPECT_EQ(File(), c.after) << c.what;
  // Nothing is left beside the file.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir_ / "config")) ++entries;
  EXPECT_EQ(entries, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, ProfileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return ParamName(info.param.what); });

// Files saved by old editors end their lines in CR alone, or mix endings.
// A line ends at CR LF, at LF, or at a CR not followed by LF; each file reads
// alike, and a rewrite keeps every line's own ending and gives new lines the
// first line's.
struct LineEndCase {
  const char* what;
  const char* ends[5];  // after [Settings], FullScreen, Scale, [Player], Gun
};

// In the last case "\r\r\n" is a lone CR followed by a CR LF, so an empty line stands between
// [Settings] and FullScreen. It must neither end the section nor count as a key.
const LineEndCase kLineEnds[] = {
    {"LF", {"\n", "\n", "\n", "\n", "\n"}},
    {"CRLF", {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n"}},
    {"CR", {"\r", "\r", "\r", "\r", "\r"}},
    {"mixed", {"\r", "\r\n", "\n", "\r", "\r\n"}},
    {"a CR before a CRLF", {"\r\r\n", "\r", "\n", "\r\n", "\r"}},
};

class ProfileLineEnds : public ProfileTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(ProfileLineEnds, ReadAlikeAndKeepTheirEndsOnAWrite) {
  const auto& e = GetParam().ends;
  // Builds both the starting text and the expected one, so they can differ only in the FullScreen
  // value, the lines added to [Settings] and the section at the end.
  auto text = [&](const char* fullScreen, const std::string& added, const std::string& section) {
    return std::string("[Settings]") + e[0] + "FullScreen=" + fullScreen + e[1] + "Scale=2" + e[2] +
           added + "[Player]" + e[3] + "Gun=7" + e[4] + section;
  };
  Ini(text("1", "", ""));
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 9, "rwg.ini"), 1);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Scale", 9, "rwg.ini"), 2);
  EXPECT_EQ(GetPrivateProfileInt("Player", "Gun", 9, "rwg.ini"), 7);
  EXPECT_EQ(GetPrivateProfileSection("Settings", "rwg.ini").size(), 2u);

  // The three writes build on each other: one replaces a line, one adds a key to a section in the
  // middle, one adds a section at the end. The file is compared once, after all three.
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Settings", "Music", "1", "rwg.ini"));
  ASSERT_TRUE(WritePrivateProfileString("New", "Key", "v", "rwg.ini"));
  // The first line's own ending (of "\r\r\n", the lone CR).
  const std::string first =
      std::string(e[0]).rfind("\r\n", 0) == 0 ? "\r\n" : std::string(1, e[0][0]);
  // A blank line of the first ending goes between the last section and a
  // new one.
  EXPECT_EQ(File(), text("0", "Music=1" + first, first + "[New]" + first + "Key=v" + first));
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Music", 9, "rwg.ini"), 1);
  EXPECT_EQ(GetPrivateProfileInt("Player", "Gun", 9, "rwg.ini"), 7);
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileLineEnds, ::testing::ValuesIn(kLineEnds),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // Test names may not hold blanks, so "a CR before a CRLF" becomes
                           // "a_CR_before_a_CRLF".
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(ProfileTest, FullScreenOnAndOffKeepsTheOtherKeys) {
  Ini("[Settings]\nCDROMPath=E:\\\n[Drives]\nE=/media/cdrom\n");
  // The key is missing at first, so this write adds it below CDROMPath and above [Drives]. The
  // next one must change that line and not add a second.
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  EXPECT_EQ(File(), "[Settings]\nCDROMPath=E:\\\nFullScreen=0\n[Drives]\nE=/media/cdrom\n");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 7, "rwg.ini"), 0);
}

TEST_F(ProfileTest, CreatesTheConfigFolder) {
  // None of these nested folders exists yet, so the write has to make the whole chain.
  SetConfigDir(dir_ / "deep/er/reedwing");
  ASSERT_TRUE(WritePrivateProfileString("Player", "InvertY", "-1", "rwg.ini"));
  EXPECT_EQ(dir_.Read("deep/er/reedwing/rwg.ini"), "[Player]\nInvertY=-1\n");
  EXPECT_EQ(GetPrivateProfileInt("Player", "InvertY", 1, "rwg.ini"), -1);
}

TEST_F(ProfileTest, AnUnchangedValueLeavesTheFileAlone) {
  const std::string path = Ini("[Settings]\nFullScreen = 1\n");
  struct stat before, after;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Saving through a new file moved over the old one would change the inode number. The text check
  // below also catches a rewrite in place, which would drop the blanks around the equals sign.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(File(), "[Settings]\nFullScreen = 1\n");
}

TEST_F(ProfileTest, KeepsTheFileModeAndLinks) {
  const std::string real = dir_.Write("elsewhere/rwg.ini", "[Settings]\nFullScreen=1\n");
  ::chmod(real.c_str(), 0600);
  // Ini is not used here, so the folder that holds the link must be made first.
  std::filesystem::create_directories(dir_ / "config");
  std::filesystem::create_symlink(real, dir_ / "config/rwg.ini");
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  // Moving a new file onto the link's own path would leave a plain file there and the real one
  // unchanged. The write has to follow the link to its target.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "config/rwg.ini"));
  EXPECT_EQ(dir_.Read("elsewhere/rwg.ini"), "[Settings]\nFullScreen=0\n");
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions set by chmod above.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, AnAbsoluteNameIsUsedAsItIs) {
  const std::string path = dir_ / "other.ini";
  ASSERT_TRUE(WritePrivateProfileString("A", "b", "c", path));
  EXPECT_EQ(dir_.Read("other.ini"), "[A]\nb=c\n");
  EXPECT_EQ(GetPrivateProfileString("a", "B", "", 10, path), "c");
  // With an absolute name the config folder plays no part, so the write must not create it.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "config"));
}

TEST_F(ProfileTest, AnUnwritablePlaceFailsAndLogs) {
  const std::string log = dir_ / "log.jsonl";
  OpenLog(log);
  dir_.Write("file", "not a folder");
  SetConfigDir(dir_ / "file/reedwing");  // a folder inside a file can never be made
  EXPECT_FALSE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  // A settings "file" that is a folder is not replaced.
  SetConfigDir(dir_ / "config");
  std::filesystem::create_directories(dir_ / "config/rwg.ini");
  EXPECT_FALSE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "config/rwg.ini"));
  // Names that would break the file are refused.
  EXPECT_FALSE(WritePrivateProfileString("Sett]ings", "FullScreen", "1", "x.ini"));
  EXPECT_FALSE(WritePrivateProfileString("Settings", "Full=Screen", "1", "x.ini"));
  EXPECT_FALSE(WritePrivateProfileString("", "FullScreen", "1", "x.ini"));
  CloseLog();
  const std::string text = dir_.Read("log.jsonl");
  const std::string line =
      "\"event\":\"file\",\"op\":\"write\",\"path\":\"rwg.ini\",\"result\":\"failed\"}";
  // Both failed writes to rwg.ini must be logged. Searching again from first + 1 finds the second
  // record and not the same one twice.
  size_t first = text.find(line);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(line, first + 1), std::string::npos) << text;
  // The refused names used x.ini, a file of their own, so even an empty file created before the
  // refusal would show here.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "config/x.ini"));
}

}  // namespace
}  // namespace rw
