// SPDX-License-Identifier: GPL-3.0-or-later
// The compact-disc device of the game's music, as command strings: our own
// small interpreter over a virtual disc.
//
// "cdaudio" is the media drive: the drive whose letter the settings name
// in "CDROMPath" (section "Settings" of rwg.ini), mapped to a host folder
// by the drive table (section "Drives", E=/media/cdrom). Its disc is that
// folder's "music" folder: track02.ogg .. trackNN.ogg (or .wav) are the
// audio tracks 2.. in order, track 1 is a data track.
// "cdaudio1" is a second drive that exists only when rwg.ini names one:
// section "Drives", key "CDAudio1", a drive letter of the drive table
// ("F" or "F:\") or a host folder ("/media/cdrom1"); its disc is the
// "music" folder there.
//
// The disc's layout, in the device's default time format minutes:seconds:
// frames (75 frames a second), counted from the start of the disc:
// track 1 (data, 8 s) starts at 00:02:00, and every audio track follows the
// one before after a 2-second gap. An audio track is its file's tune played
// over and over, end to start with no pause, the fewest whole times that
// last 15 minutes or more (a tune of 900 s or longer plays once; see
// kMciMaxRepeats for blips, kMciMaxTuneSeconds for the longest): an outing
// restarts its track every 900 s, so
// the music never runs out before the restart. The track's length is the
// tune's times the repeats, rounded up to whole frames.
// The position of the track after the last is the end of the disc, so a
// play range "to" it ends with the last track.
//
// Commands (verbs and keywords in any case, the device second):
//   open D | close D | stop D
//   status D number of tracks | position | position track N | length |
//            length track N | mode | media present | ready | current track
//   seek D to POS|start|end
//   play D [from POS] [to POS]   (heard as pieces of the tunes: the rest of
//            the repeat it starts in, whole repeats, the start of the repeat
//            it ends in, silence for gaps; one MusicRange each)
//   set D time format msf|milliseconds|ms
// A missing drive, a missing disc, a track that does not exist or a
// position off the disc make the command fail with a non-zero result and
// an empty return text; nothing is shown.
#pragma once

#include <optional>
#include <string>

namespace rw {

// Results, numbered after the old device errors.
constexpr int kMciOk = 0;
constexpr int kMciErrUnrecognizedKeyword = 259;
constexpr int kMciErrUnrecognizedCommand = 261;
constexpr int kMciErrHardware = 262;           // the music file would not play
constexpr int kMciErrInvalidDeviceName = 263;  // unknown device, no drive, or not open
constexpr int kMciErrDeviceNotReady = 276;     // no disc in the drive
constexpr int kMciErrOutOfRange = 282;         // no such track, or a position off the disc
constexpr int kMciErrMissingParameter = 273;

// Sends one command; returnText receives the answer (empty when there is
// none or the command failed). Every command is logged.
int MciSendString(const std::string& command, std::string& returnText);

// Test and set-up seams: drive 0 is "cdaudio", 1 is "cdaudio1". A folder
// puts a drive there whose disc is that folder's tracks (a folder without
// them is an empty drive); nullopt removes the drive. MciUseSettings goes
// back to reading the settings at each "open".
void MciSetDrive(int drive, std::optional<std::string> musicFolder);
void MciUseSettings();
// Closes every device without a command (a fresh machine, for tests).
void MciReset();

// The disc's layout, shared with the tests.
constexpr double kMciLeadIn = 2.0;
constexpr double kMciDataTrackSeconds = 8.0;
constexpr double kMciTrackGap = 2.0;
constexpr double kMciTrackMinSeconds = 900.0;
// A play range is sent to the backend one repeat at a time, so a blip of a
// file must not make thousands of them: a tune under a second makes a
// track shorter than 15 minutes.
constexpr int kMciMaxRepeats = 900;
// A header may claim any length (a sample rate of 1 and a last granule of
// 2^62 is a hundred billion years): a tune counts for a day at most, so
// every position on the disc stays a modest whole number of frames.
constexpr double kMciMaxTuneSeconds = 24 * 3600.0;

// How many times a tune of that many seconds plays in its track: the
// smallest whole number reaching kMciTrackMinSeconds, between 1 and
// kMciMaxRepeats (0 for a tune of no length).
int MciTuneRepeats(double tuneSeconds);

}  // namespace rw
