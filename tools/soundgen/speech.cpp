// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

// Turns text into a spoken cue by running espeak-ng, reading its WAV from a pipe, and converting
// the samples to kRate. Speak drives that chain and trims silence from both ends; VoiceInBlind is
// a separate step that filters a dry buffer and adds the room. Failure at any stage of Speak shows
// up as an empty buffer, not an error.
extern char** environ;

namespace sg {
namespace {

// Runs a program found on the PATH and collects its standard output. The arguments go straight to
// it without a shell, so spaces and quotes in the text need no escaping. A failed start or a
// nonzero exit gives an empty result, even if some output had arrived.
std::vector<uint8_t> RunAndRead(const std::vector<std::string>& args) {
  std::vector<uint8_t> out;
  int fds[2];
  if (pipe(fds) != 0) return out;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or read would never see end of file.
  close(fds[1]);
  if (rc == 0) {
    uint8_t buf[65536];
    for (;;) {
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.insert(out.end(), buf, buf + n);
    }
    int status = 0;
    // Waiting comes after the pipe is drained; the other way round, a child blocked on a full pipe
    // would never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(fds[0]);
  return out;
}

// espeak-ng writes a streaming WAV (its sizes say "unknown"), so the data
// runs to the end of the output.
bool ParsePcm16(const std::vector<uint8_t>& wav, int& rate, std::vector<float>& samples) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0) return false;
  size_t p = 12;
  int channels = 1;
  rate = 0;
  while (p + 8 <= wav.size()) {
    uint32_t size = wav[p + 4] | (wav[p + 5] << 8) | (wav[p + 6] << 16) | (wav[p + 7] << 24);
    if (std::memcmp(&wav[p], "fmt ", 4) == 0 && p + 24 <= wav.size()) {
      channels = wav[p + 10] | (wav[p + 11] << 8);
      rate = static_cast<int>(wav[p + 12] | (wav[p + 13] << 8) | (wav[p + 14] << 16));
    } else if (std::memcmp(&wav[p], "data", 4) == 0) {
      for (size_t i = p + 8; i + 2 * channels <= wav.size(); i += 2 * channels) {
        int16_t s = static_cast<int16_t>(wav[i] | (wav[i + 1] << 8));
        samples.push_back(s / 32768.0f);
      }
      // A data chunk met before any format chunk leaves rate at 0 and is refused.
      return rate > 0;
    }
    // Chunks are padded to even length: a size of 5 advances by 8 + 5 + 1 = 14.
    p += 8 + size + (size & 1);
  }
  return false;
}

// Doubling the rate with a windowed-sinc half-band filter, so the voice has
// no mirrored hiss above its own band.
Buffer Upsample2(const std::vector<float>& in) {
  const int half = 16;
  std::vector<float> h(2 * half + 1);
  for (int k = -half; k <= half; ++k) {
    float x = k * 0.5f;
    float sinc = k == 0 ? 1.0f : std::sin(kPi * x) / (kPi * x);
    float w =
        0.42f + 0.5f * std::cos(kPi * k / (half + 1)) + 0.08f * std::cos(2 * kPi * k / (half + 1));
    h[k + half] = sinc * w;
  }
  Buffer out(in.size() * 2, 0.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float acc = 0;
    for (int k = -half; k <= half; ++k) {
      long m = static_cast<long>(n) - k;
      // Input samples sit only at even output positions, the odd ones counting as zeros. The
      // filter is zero at even k except 0, so even outputs repeat the input and odd ones blend up
      // to 16 neighbours.
      if (m < 0 || (m & 1)) continue;
      size_t idx = static_cast<size_t>(m / 2);
      if (idx < in.size()) acc += in[idx] * h[k + half];
    }
    out[n] = acc;
  }
  return out;
}

// Input must not be empty, since the linear path clamps to in.size() - 1; Speak checks this first.
Buffer Resample(const std::vector<float>& in, int rate) {
  if (rate == kRate) return Buffer(in.begin(), in.end());
  if (rate * 2 == kRate) return Upsample2(in);
  // Any other rate: plain linear interpolation is enough for a voice.
  Buffer out(static_cast<size_t>(in.size() * static_cast<double>(kRate) / rate));
  for (size_t n = 0; n < out.size(); ++n) {
    double pos = n * static_cast<double>(rate) / kRate;
    size_t i = static_cast<size_t>(pos);
    float f = static_cast<float>(pos - i);
    float a = in[std::min(i, in.size() - 1)], b = in[std::min(i + 1, in.size() - 1)];
    out[n] = a + (b - a) * f;
  }
  return out;
}

}  // namespace

Buffer Speak(const std::string& text, const Voice& voice) {
  std::vector<uint8_t> wav = RunAndRead(
      {"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.speed), "-p",
       std::to_string(voice.pitch), "-a", std::to_string(voice.amplitude), "--stdout", text});
  int rate = 0;
  std::vector<float> pcm;
  if (!ParsePcm16(wav, rate, pcm) || pcm.empty()) return {};
  Buffer out = Resample(pcm, rate);
  TrimTail(out, -60.0f);
  // Leading silence off too: the cue should speak the moment it plays.
  size_t lead = 0;
  // The threshold follows the cue's own peak, 50 dB below it, so quiet and loud voices are cut
  // alike.
  float th = DbToGain(PeakDb(out) - 50.0f);
  while (lead < out.size() && std::fabs(out[lead]) < th) ++lead;
  // Steps back by Samples(0.01) to keep the soft onset, or to the start if the lead is shorter.
  lead = lead > static_cast<size_t>(Samples(0.01)) ? lead - Samples(0.01) : 0;
  out.erase(out.begin(), out.begin() + static_cast<long>(lead));
  return out;
}

Buffer VoiceInBlind(const Buffer& dry, uint64_t seed) {
  Buffer v = dry;
  // Take the synthetic edge off the top, add chest below.
  Biquad hp = Biquad::HighPass(110.0f);
  Biquad warm = Biquad::Peak(220.0f, 0.8f, 2.5f);
  Biquad presence = Biquad::Peak(2800.0f, 1.0f, 2.0f);
  Biquad lp = Biquad::LowPass(7500.0f);
  // Read from the inside out: high-pass, warmth, presence, low-pass. Each filter carries state
  // between samples, so they must run in order.
  for (float& x : v) x = lp.Process(presence.Process(warm.Process(hp.Process(x))));
  // A plywood blind: small, close, a short tail.
  return Room(v, 0.15f, 0.35f, 0.22f, seed);
}

}  // namespace sg
