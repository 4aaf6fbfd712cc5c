// SPDX-License-Identifier: GPL-3.0-or-later
#include "ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

namespace sg {

// Encodes a whole tune in memory as an Ogg Vorbis stream and returns its bytes, or an empty vector
// if the encoder refuses the settings. Samples go to the analyser in chunks, finished blocks
// become packets, and packets gather into pages that append copies to the output. The three header
// packets must go in before audio, and a zero-length write marks the end.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& interleaved, int channels, int rate,
                                     float quality, int serial) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Reedwing");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  auto append = [&](const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing here, not waiting for a full page, makes the audio start on a fresh page, as Vorbis
  // in Ogg requires.
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  const size_t chunk = 4096;
  bool eos = false;
  size_t done = 0;
  while (!eos) {
    // 10000 frames give 4096, 4096, 1808, then 0; that last pass signals the end.
    size_t n = std::min(chunk, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is asked for here because the bitrate manager hands them out below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          append(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && done >= frames) {
      // Drain whatever the stream still holds once the end was written.
      while (ogg_stream_flush(&os, &og) != 0) {
        append(og);
        if (ogg_page_eos(&og)) eos = true;
      }
      // Ends the loop even if no page carried the end flag.
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace sg
