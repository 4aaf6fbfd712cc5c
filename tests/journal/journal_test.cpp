// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting journal on its own: lines written and read back, damaged lines
// skipped, appending after a cut line, the terminal table and the page.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/appender.h"
#include "journal/command.h"
#include "journal/html.h"
#include "journal/reader.h"
#include "journal/record.h"
#include "journal/table.h"
#include "support/temp_dir.h"

namespace rw::journal {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the byte-for-byte comparisons below see the line ends exactly as written. A
// file that can't be opened gives an empty string, so a missing file shows up in the caller's own
// expectation.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using test::TempDir;

// An outing of the fixture season: a pothole morning, a pass-shooting day
// with a bird left lying, an arcade round.
Outing Pothole() {
  // The numbers here are counted on further down: three shots whose second values add up to the
  // three birds down (1 + 0 + 2), and all three birds retrieved. The flag after a species name is
  // true for a hen, and the damaged-line test needs that one hen in the written line.
  Outing o;
  o.player = "Anders Ødegård";  // the game's Latin-1 name, as UTF-8 in the journal
  o.month = 0;
  o.day = 3;
  o.date = "October 3";
  o.weather = 1;
  o.weatherName = "Rain";
  o.cover = 1;
  o.coverName = "Wet";
  o.wind = 270;
  o.location = 3;
  o.locationName = "Pothole Hunting";
  o.blind = 2;
  o.gun = 2;
  o.gunName = "12-ga. Pump Action";
  o.decoys = 24;
  o.attraction = 61;
  o.calls = {3, 1, 0, 2};
  o.shots = {{24, 1}, {30, 0}, {36, 2}};
  o.down = {{1, "Mallard", false, 1210, 700},
            {1, "Mallard", true, 1300, 705},
            {7, "Green Teal", false, 900, 690}};
  o.retrieved = {{1, "Mallard", false, 1}, {1, "Mallard", true, 1}, {7, "Green Teal", false, 1}};
  o.start = "2026-12-20T07:02:10";
  o.end = "2026-12-20T07:31:55";
  return o;
}

// Starts from Pothole(), so whatever isn't set again here, such as the player, the month and the
// start and end times, carries over. Two shots bring down one goose that is left lying, which is
// what the citation's count of 1 stands on.
Outing PassWithBirdLeft() {
  Outing o = Pothole();
  o.day = 4;
  o.date = "October 4";
  o.weather = 0;
  o.weatherName = "Clear";
  o.cover = 0;
  o.coverName = "Dry";
  o.location = 1;
  o.locationName = "Pass Shooting";
  o.blind = 1;
  o.gun = 1;
  o.gunName = "12-ga. Over and Under";
  o.decoys = 0;
  o.attraction = 0;
  o.calls = {};
  o.shots = {{40, 0}, {40, 1}};
  o.down = {{12, "Canada Goose", false, 400, 720}};
  o.retrieved = {};
  o.left = {{12, "Canada Goose", false, 1}};
  o.citation = Citation{"You are cited for failure to retrieve downed waterfowl",
                        "You left behind 1 duck", 1};
  return o;
}

// Built on PassWithBirdLeft(), so it keeps October 4, the gun and the two shots. The bird moves
// from left to retrieved, and the citation has to be cleared with it or the table would show the
// warden twice. Blind 0 is printed as "-".
Outing Arcade() {
  Outing o = PassWithBirdLeft();
  o.arcade = true;
  o.locationName = "Arcade";
  o.blind = 0;
  o.down = {{13, "Snow Goose", true, 2000, 730}};
  o.retrieved = {{13, "Snow Goose", true, 1}};
  o.left = {};
  o.citation.reset();
  return o;
}

// Two chapters: an old season of one outing, then the fixture week.
std::string FixtureJournal() {
  return SeasonLine({"Old Timer", "2026-11-01T10:00:00"}) + "\n" + OutingLine(Pothole()) + "\n" +
         SeasonLine({"Anders Ødegård", "2026-12-20T06:58:00"}) + "\n" + OutingLine(Pothole()) +
         "\n" + OutingLine(PassWithBirdLeft()) + "\n" + OutingLine(Arcade()) + "\n";
}

TEST(JournalRecord, AnOutingLineReadsBackAsItWasWritten) {
  for (const Outing& written : {Pothole(), PassWithBirdLeft(), Arcade()}) {
    const std::string line = OutingLine(written);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line per outing";
    auto entry = ParseLine(line);
    ASSERT_TRUE(entry) << line;
    ASSERT_EQ(entry->kind, "outing");
    const Outing& o = entry->outing;
    // Writing the parsed outing again compares all the written members at once. Equal text can't
    // reveal a member the writer leaves out, so a few values are also held against the original
    // below.
    EXPECT_EQ(OutingLine(o), line) << "every member survives the round trip";
    EXPECT_EQ(o.arcade, written.arcade);
    EXPECT_EQ(o.player, "Anders Ødegård");
    EXPECT_EQ(o.calls, written.calls);
    EXPECT_EQ(o.citation.has_value(), written.citation.has_value());
  }
  auto suspended = ParseLine(SuspensionLine({"Al", "October 9", 3, "2026-12-20T09:00:00"}));
  ASSERT_TRUE(suspended);
  EXPECT_EQ(suspended->kind, "suspended");
  EXPECT_EQ(suspended->suspension.citations, 3);
}

TEST(JournalReader, DamagedLinesAreSkippedWithOneWarningEach) {
  // The damaged variants are cut from this line by searching for exact pieces of it, such as
  // "month":0 or "hen". If the writer's spelling or the fixture's values change, find() returns
  // npos and replace() throws, so those pieces must be kept in step.
  const std::string good = OutingLine(Pothole());
  // Most of the edited lines remain well-formed JSON, so it is the checks on types and values that
  // must reject them, not the parser. For the shots, the old list is moved under a member "z",
  // which leaves "shots" holding the bare number 7.
  const struct {
    const char* what;
    std::string line;
  } kDamaged[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"junk", "\x01\x02 not a journal line at all"},
      {"another kind", "{\"kind\":\"weather report\"}"},
      {"a member missing", "{\"kind\":\"season\",\"player\":\"Al\"}"},
      {"a member of the wrong type", "{\"kind\":\"season\",\"player\":7,\"start\":\"x\"}"},
      {"a sex that is neither", std::string(good).replace(good.find("\"hen\""), 5, "\"cob\"")},
      {"not an object", "[1,2,3]"},
      {"a number past the game's own",
       std::string(good).replace(good.find("\"month\":0"), 9, "\"month\":1e300")},
      {"a count that is not whole",
       std::string(good).replace(good.find("\"n\":1"), 5, "\"n\":1.5")},
      {"shots that are not a list",
       std::string(good).replace(good.find("\"shots\":["), 9, "\"shots\":7,\"z\":[")},
      {"three calls", std::string(good).replace(good.find("\"calls\":["), 9, "\"calls\":[9,")},
  };
  for (const auto& c : kDamaged) {
    SCOPED_TRACE(c.what);
    std::vector<int> warned;
    Journal j = ReadJournalText(good + "\n" + c.line + "\n" + good + "\n",
                                [&](int line) { warned.push_back(line); });
    EXPECT_EQ(warned, std::vector<int>{2});
    EXPECT_EQ(j.damagedLines, 1);
    ASSERT_EQ(j.chapters.size(), 1u);
    EXPECT_EQ(j.chapters[0].outings.size(), 2u) << "the lines around it are kept";
  }
}

TEST(JournalReader, ASeasonLineOpensAChapterAndASuspensionStaysInItsChapter) {
  // The suspension comes after the last outing and before a new season line, so it belongs to the
  // second chapter by position. The new season has no outings yet and still counts as a chapter.
  const std::string text = FixtureJournal() +
                           SuspensionLine({"Anders Ødegård", "October 4", 3, "x"}) + "\n" +
                           SeasonLine({"Anders Ødegård", "2026-12-21T08:00:00"}) + "\n";
  Journal j = ReadJournalText(text);
  ASSERT_EQ(j.chapters.size(), 3u);
  EXPECT_EQ(j.chapters[0].player, "Old Timer");
  EXPECT_EQ(j.chapters[0].outings.size(), 1u);
  EXPECT_EQ(j.chapters[1].outings.size(), 3u);
  ASSERT_EQ(j.chapters[1].suspensions.size(), 1u) << "a suspended licence is recorded";
  EXPECT_TRUE(j.chapters[2].outings.empty());
  // Outings from before the journal knew of a season: a chapter of their own.
  Journal early = ReadJournalText(OutingLine(Pothole()) + "\n");
  ASSERT_EQ(early.chapters.size(), 1u);
  // With no season line to name the chapter, the name is taken from the outing itself.
  EXPECT_EQ(early.chapters[0].player, "Anders Ødegård");
}

TEST(JournalAppender, ALineCutShortStaysTheOnlyDamagedOne) {
  TempDir dir;
  // The folders "deep/folder" are not made here, so the first append has to create them.
  const std::string path = dir / "deep/folder/journal.jsonl";
  std::string error;
  ASSERT_TRUE(AppendLines(path, OutingLine(Pothole()), error)) << error;
  // A write cut off halfway through, as a full disk or a crash leaves it.
  const std::string cut = OutingLine(PassWithBirdLeft()).substr(0, 50);
  // The stream is a temporary, closed at the end of the statement, so the cut text is in the file
  // before the next append looks at it.
  std::ofstream(path, std::ios::app | std::ios::binary) << cut;
  ASSERT_TRUE(AppendLines(path, OutingLine(Arcade()), error)) << error;
  const std::string text = ReadFile(path);
  // The appender must end the cut line with a newline before adding its own. Without it the Arcade
  // outing would be joined to the 50 stray bytes and both would be lost as one damaged line.
  EXPECT_EQ(text, OutingLine(Pothole()) + "\n" + cut + "\n" + OutingLine(Arcade()) + "\n");
  std::vector<int> warned;
  Journal j = ReadJournalText(text, [&](int line) { warned.push_back(line); });
  EXPECT_EQ(warned, std::vector<int>{2});
  ASSERT_EQ(j.chapters.size(), 1u);
  EXPECT_EQ(j.chapters[0].outings.size(), 2u);
}

TEST(JournalAppender, AJournalThatCannotBeWrittenSaysWhy) {
  TempDir dir;
  const fs::path folder = dir / "locked";
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 0500);
  std::string error;
  const bool root = ::geteuid() == 0;  // root writes anywhere
  // Success is expected exactly when running as root, since the folder's mode 0500 stops other
  // users from creating a file in it.
  EXPECT_EQ(AppendLines((folder / "journal.jsonl").string(), "{}", error), root);
  if (!root) {
    EXPECT_FALSE(error.empty());
  }
  ::chmod(folder.c_str(), 0700);
  // A folder where the file should be.
  fs::create_directories(dir / "journal.jsonl");
  // Opening a folder for writing fails for root too, so this case needs no exception.
  EXPECT_FALSE(AppendLines(dir / "journal.jsonl", "{}", error));
  EXPECT_FALSE(error.empty());
}

TEST(JournalTable, TheFixtureWeekAsATable) {
  Journal j = ReadJournalText(FixtureJournal());
  ASSERT_EQ(j.chapters.size(), 2u);
  // The totals follow from the fixture: birds down 3 + 1 + 1 = 5, of which 4 bagged and 1 left.
  // The over-and-under fired 2 + 2 shots for 2 birds, giving 2.0 shots per bird, and the pump 3
  // for 3, giving 1.0. Guns are not listed in order of use, as the pump was fired first. The
  // column widths are part of the comparison.
  const std::string expected =
      "Hunting journal of Anders Ødegård, season 2 of 2 (begun 2026-12-20)\n"
      "\n"
      "Date         Hunting            Blind Gun                    Weather      Shots Down Bagged "
      "Left  Warden\n"
      "October 3    Pothole Hunting    2     12-ga. Pump Action     Rain, Wet        3    3      3 "
      "   0\n"
      "October 4    Pass Shooting      1     12-ga. Over and Under  Clear, Dry       2    1      0 "
      "   1  cited\n"
      "October 4    Arcade             -     12-ga. Over and Under  Clear, Dry       2    1      1 "
      "   0\n"
      "\n"
      "Species        Sex   Down Bagged Left\n"
      "Mallard        drake    1      1    0\n"
      "Mallard        hen      1      1    0\n"
      "Green Teal     drake    1      1    0\n"
      "Canada Goose   drake    1      0    1\n"
      "Snow Goose     hen      1      1    0\n"
      "All birds               5      4    1\n"
      "\n"
      "Gun                    Shots Down Shots per bird\n"
      "12-ga. Over and Under      4    2            2.0\n"
      "12-ga. Pump Action         3    3            1.0\n"
      "\n"
      "Citations\n"
      "  October 4: You are cited for failure to retrieve downed waterfowl. You left behind 1 "
      "duck. 1 citation this season.\n";
  EXPECT_EQ(SeasonTable(j.chapters[1], 2, 2), expected);
}

// Runs a command, returns its exit code and its output.
int Shell(const std::string& cmd, std::string& output) {
  const std::string full = cmd + " 2>&1";
  FILE* p = ::popen(full.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(JournalPage, IsWellFormedWithOneChartPerSection) {
  TempDir dir;
  // The suspension line has no newline after it and must still be read. It joins the second
  // chapter, which is the one drawn below.
  Journal j = ReadJournalText(FixtureJournal() + SuspensionLine({"A", "October 4", 3, "x"}));
  const fs::path page = dir / "journal.html";
  std::ofstream(page, std::ios::binary) << SeasonPage(j.chapters[1], 2, 2);
  std::string out;
  // A strict XML parser: an unclosed or misnested element fails it.
  ASSERT_EQ(Shell("xmllint --noout '" + page.string() + "'", out), 0) << out;
  // The expression is passed to the shell in single quotes, so it may only use double quotes
  // inside.
  auto count = [&](const std::string& xpath) {
    std::string n;
    Shell("xmllint --xpath '" + xpath + "' '" + page.string() + "'", n);
    return std::atoi(n.c_str());
  };
  EXPECT_EQ(count("count(//section)"), 4);
  // The svg elements are in the SVG namespace, where a plain "svg" step in XPath would not match
  // them, hence local-name().
  EXPECT_EQ(count("count(//section[count(*[local-name()=\"svg\"])=1])"), 4)
      << "each section holds exactly one chart";
  EXPECT_EQ(count("count(//script)"), 0);
  const std::string html = ReadFile(page);
  EXPECT_EQ(html.find("http://www.w3.org/2000/svg\""), html.find("http"))
      << "no address but the SVG namespace: nothing is fetched";
  // The bag chart stacks each day by species in the species' colours.
  EXPECT_NE(html.find("fill=\"" + SpeciesColour(1) + "\""), std::string::npos);
  EXPECT_NE(html.find("fill=\"" + SpeciesColour(7) + "\""), std::string::npos);
  EXPECT_NE(html.find("licence suspended on October 4"), std::string::npos);
  // Names are text, never markup.
  Outing o = Pothole();
  o.player = "<b>&";
  // There is no season line, so the odd name reaches the page through the outing.
  Journal odd = ReadJournalText(OutingLine(o));
  const std::string escaped = SeasonPage(odd.chapters[0], 1, 1);
  EXPECT_EQ(escaped.find("<b>&"), std::string::npos);
  EXPECT_NE(escaped.find("&lt;b&gt;&amp;"), std::string::npos);
}

TEST(JournalCommand, PicksTheSeasonAndReportsWhatIsMissing) {
  TempDir dir;
  const std::string path = dir / "journal.jsonl";
  std::ofstream(path, std::ios::binary) << FixtureJournal() << "{\"kind\":";
  // Season 0 picks the latest chapter, and other numbers count from 1. A season outside the
  // journal gives exit code 2, while the file failures further down give 1.
  const struct {
    int season;
    int code;
    const char* shows;
  } kCases[] = {
      {0, 0, "Anders Ødegård, season 2 of 2"},
      {1, 0, "Old Timer, season 1 of 2"},
      {3, 2, "the journal holds seasons 1 to 2, not 3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.season);
    const std::string outPath = dir / "out.txt";
    // One stream serves for both output and messages, so a single search covers either. Mode "w+"
    // empties the file for each case, and it must be closed before it is read back, or buffered
    // text could be missing.
    FILE* out = std::fopen(outPath.c_str(), "w+");
    EXPECT_EQ(RunJournalCommand(path, c.season, "", out, out), c.code);
    std::fclose(out);
    const std::string text = ReadFile(outPath);
    EXPECT_NE(text.find(c.shows), std::string::npos) << text;
    EXPECT_NE(text.find("line 7 is damaged and was skipped"), std::string::npos) << text;
  }
  FILE* err = std::fopen("/dev/null", "w");
  EXPECT_EQ(RunJournalCommand(dir / "none.jsonl", 0, "", err, err), 1);
  // A page whose folder doesn't exist is a failure: unlike the appender, the command is not
  // expected to create folders.
  EXPECT_EQ(RunJournalCommand(path, 0, dir / "no/such/folder/page.html", err, err), 1);
  EXPECT_EQ(RunJournalCommand(path, 0, dir / "page.html", err, err), 0);
  std::fclose(err);
  EXPECT_NE(ReadFile(dir / "page.html").find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace rw::journal
