// SPDX-License-Identifier: GPL-3.0-or-later
// The list of everything this generator writes: each picture is a job that
// draws onto a fresh canvas; each text is a file name and its bytes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace screens {

struct PictureJob {
  std::string file;  // relative to the game folder, e.g. "art/if00.bmp"
  int w = 640, h = 480;
  std::function<void(Canvas&)> draw;
};

struct TextFile {
  std::string file;
  std::string text;
};

// Each screen family adds its pictures.
void AddLogoPictures(std::vector<PictureJob>& jobs);
void AddTruckPictures(std::vector<PictureJob>& jobs);
void AddBookletPictures(std::vector<PictureJob>& jobs);
void AddLaptopPictures(std::vector<PictureJob>& jobs);
void AddMapPictures(std::vector<PictureJob>& jobs);
void AddHelpPictures(std::vector<PictureJob>& jobs);
void AddOutcomePictures(std::vector<PictureJob>& jobs);
void AddPanelPictures(std::vector<PictureJob>& jobs);
void AddSmallPictures(std::vector<PictureJob>& jobs);

void AddLocationTexts(std::vector<TextFile>& texts);
void AddHelpTexts(std::vector<TextFile>& texts);

}  // namespace screens
