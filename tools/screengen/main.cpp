// SPDX-License-Identifier: GPL-3.0-or-later
// reedwing-screengen: writes the game's menu screens, splash logos, check box
// pictures, cursors, location files and help pages into the game folder.
//
//   reedwing-screengen --game-dir DIR [--sheet PNG] [--png DIR] [--only TEXT]
//
// --sheet also writes an overview of every screen, scaled down and labelled;
// --png writes each picture as a full-size PNG too (for looking at it);
// --only limits the run to files whose name contains TEXT.

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "media_file.h"
#include "screens.h"

namespace {

// The finished pixels of one job, stored at the job's own index and kept after the file is written
// so that the contact sheet can reuse them without drawing again.
struct Rendered {
  std::vector<uint32_t> pixels;
};

// Expects out to run parallel to jobs. Pictures 640 wide become labelled thumbnails in a grid; the
// others are placed at full size along the top strip.
void WriteSheet(const std::string& path, const std::vector<screens::PictureJob>& jobs,
                const std::vector<Rendered>& out) {
  using namespace screens;
  const int cols = 6, tw = 200, th = 150, pad = 10, label = 18;
  std::vector<size_t> shown;
  for (size_t i = 0; i < jobs.size(); ++i)
    if (jobs[i].w == 640) shown.push_back(i);
  // Rounds up so that a partly filled last row still gets space: 13 screens give (13 + 5) / 6 = 3
  // rows.
  const int rows = static_cast<int>((shown.size() + cols - 1) / cols);
  const int sw = cols * (tw + pad) + pad, sh = rows * (th + label + pad) + pad + 30;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.15, 0.13);
  cairo_paint(cr);
  Text(cr, "Reedwing - menu screens", kSansBold, pad, 6, Align::kLeft,
       {pal::kCream, pal::kInk, 0, 0});
  for (size_t k = 0; k < shown.size(); ++k) {
    const auto& job = jobs[shown[k]];
    const int cx = pad + static_cast<int>(k % cols) * (tw + pad);
    const int cy = 30 + pad + static_cast<int>(k / cols) * (th + label + pad);
    // Wraps the stored pixels without copying them, so they must outlive the surface. Cairo wants
    // a writable pointer, hence the const_cast, but the surface is only read as a source. The
    // stride is four bytes per pixel.
    cairo_surface_t* pic = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(out[shown[k]].pixels.data())),
        CAIRO_FORMAT_RGB24, job.w, job.h, job.w * 4);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, static_cast<double>(tw) / job.w, static_cast<double>(th) / job.h);
    cairo_set_source_surface(cr, pic, 0, 0);
    // The filter belongs to the source pattern, so it can only be set after the source has been
    // chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
    Text(cr, job.file, kSans, cx + tw / 2.0, cy + th + 2, Align::kCenter,
         {pal::kCream, pal::kInk, 0, 0});
  }
  // The small pictures along the bottom-right margin of the title line.
  int sx = sw - pad;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].w == 640) continue;
    // Works leftwards from the right margin with six pixel gaps, so the first small picture in the
    // job list ends up furthest right.
    sx -= jobs[i].w + 6;
    cairo_surface_t* pic = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(out[i].pixels.data())),
        CAIRO_FORMAT_RGB24, jobs[i].w, jobs[i].h, jobs[i].w * 4);
    cairo_set_source_surface(cr, pic, sx, 0);
    cairo_paint(cr);
    cairo_surface_destroy(pic);
  }
  cairo_destroy(cr);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
}

// Borrows px for the duration of the call, as WriteSheet does, and creates the target folder
// before saving.
void WritePng(const std::string& path, int w, int h, const std::vector<uint32_t>& px) {
  cairo_surface_t* pic = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(px.data())), CAIRO_FORMAT_RGB24, w, h,
      w * 4);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  cairo_surface_write_to_png(pic, path.c_str());
  cairo_surface_destroy(pic);
}

}  // namespace

// Collects all picture jobs, narrows them by name, draws them on several threads, then writes the
// texts and the optional sheet on the main thread. Bad usage returns 2.
int main(int argc, char** argv) {
  std::string gameDir, sheet, pngDir, only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the option's value and moves i past it. At the end of the line it yields an empty
    // string, so a trailing --game-dir is caught by the required check below.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--game-dir")
      gameDir = next();
    else if (a == "--sheet")
      sheet = next();
    else if (a == "--png")
      pngDir = next();
    else if (a == "--only")
      only = next();
    else {
      std::fprintf(stderr, "usage: %s --game-dir DIR [--sheet PNG] [--png DIR] [--only TEXT]\n",
                   argv[0]);
      return 2;
    }
  }
  if (gameDir.empty()) {
    std::fprintf(stderr, "reedwing-screengen: --game-dir is required\n");
    return 2;
  }

  std::vector<screens::PictureJob> all;
  screens::AddLogoPictures(all);
  screens::AddTruckPictures(all);
  screens::AddBookletPictures(all);
  screens::AddMapPictures(all);
  screens::AddLaptopPictures(all);
  screens::AddHelpPictures(all);
  screens::AddOutcomePictures(all);
  screens::AddPanelPictures(all);
  screens::AddSmallPictures(all);
  std::vector<screens::PictureJob> jobs;
  // The match covers the whole relative name, so "if5" keeps art/if50.bmp to art/if53.bmp. Kept
  // jobs are moved out of all, which must not be used afterwards.
  for (auto& j : all)
    if (only.empty() || j.file.find(only) != std::string::npos) jobs.push_back(std::move(j));

  // Sized before the threads start and never resized, so each worker can fill its own slot without
  // a lock.
  std::vector<Rendered> out(jobs.size());
  std::atomic<size_t> next{0};
  std::atomic<int> written{0};
  auto worker = [&]() {
    // fetch_add hands each index to exactly one worker, and a worker stops when its index is past
    // the end. Slow pictures therefore don't hold up the rest.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      screens::Canvas canvas(jobs[i].w, jobs[i].h);
      jobs[i].draw(canvas);
      out[i].pixels = canvas.Pixels();
      if (media::WriteIfChanged(gameDir + "/" + jobs[i].file,
                                media::EncodeBmp24(jobs[i].w, jobs[i].h, out[i].pixels.data())))
        ++written;
      if (!pngDir.empty()) {
        std::string name = jobs[i].file;
        // Flattens the folder into the name: art/if50.bmp becomes art_if50.png. The next line cuts
        // four characters, so it counts on a three letter extension.
        std::replace(name.begin(), name.end(), '/', '_');
        WritePng(pngDir + "/" + name.substr(0, name.size() - 4) + ".png", jobs[i].w, jobs[i].h,
                 out[i].pixels);
      }
    }
  };
  // hardware_concurrency may report 0 when it can't tell, so at least one thread is forced; eight
  // is the ceiling.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
  // Every worker must finish before the sheet reads out and the summary reads the final count.
  for (auto& t : pool) t.join();

  std::vector<screens::TextFile> texts;
  screens::AddLocationTexts(texts);
  screens::AddHelpTexts(texts);
  for (const auto& t : texts) {
    if (!only.empty() && t.file.find(only) == std::string::npos) continue;
    if (media::WriteIfChanged(gameDir + "/" + t.file,
                              std::vector<uint8_t>(t.text.begin(), t.text.end())))
      ++written;
  }
  if (!sheet.empty()) WriteSheet(sheet, jobs, out);
  std::printf("reedwing-screengen: %zu pictures, %zu texts, %d files rewritten\n", jobs.size(),
              texts.size(), written.load());
  return 0;
}
