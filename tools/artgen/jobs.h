// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's work list: each job draws and writes one or a few files,
// and the jobs run side by side on the machine's cores.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace rw::art {

struct Paths {
  std::string gameDir;   // art/ goes here
  std::string mediaDir;  // terrain/ goes here
  std::string alphaFile;
  std::string Art(const std::string& name) const { return gameDir + "/art/" + name; }
  std::string Terrain(const std::string& name) const { return mediaDir + "/terrain/" + name; }
};

struct Job {
  std::string name;
  std::function<void()> run;
};

// Each room of the generator adds its jobs.
void AddBirdSheetJobs(std::vector<Job>& jobs, const Paths& paths);
void AddGunSheetJobs(std::vector<Job>& jobs, const Paths& paths);
void AddDecoySheetJobs(std::vector<Job>& jobs, const Paths& paths);
void AddBbqSheetJobs(std::vector<Job>& jobs, const Paths& paths);
void AddAlphaJobs(std::vector<Job>& jobs, const Paths& paths);
void AddLandscapeJobs(std::vector<Job>& jobs, const Paths& paths);

// Pictures shared between rooms.
Image BirdSheet(int species);
Image AlphaPicture();
Image GunSheet(int gun);
Image DecoySheet(int location, int cover);
Image BbqSheet();
// Landscape l<location><blind><cover> (location 1..4) or arcade (location 0,
// blind 1..2) in full size.
Image Landscape(int location, int blind, int cover);

// The review sheets: every picture of a group, scaled down and labelled.
void WriteOverviews(const Paths& paths, const std::string& outDir);

}  // namespace rw::art
