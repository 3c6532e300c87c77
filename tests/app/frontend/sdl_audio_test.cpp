/*
 * Drives SdlAudio by calling Mix directly and checks the float samples that come back. The fixture
 * writes two short WAV files into a temp folder, a constant hum and a rising ramp; each test
 * builds its own SdlAudio over that folder, starts voices and pulls frames through MixLeft, which
 * also requires both channels to match. A ramp sample's value tells which position was read, so
 * pitch and looping show up as plain numbers. Mixing advances the voices, so the order and size of
 * the MixLeft calls matter.
 */
#include "app/frontend/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/support/test_world.h"

namespace valdrek::frontend {
namespace {

// A mono 16-bit WAV at the mixer's rate.
void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Integers go out in the host's byte order, which is the WAV order on a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out << "RIFF";
  // The RIFF size counts what follows its own field: 36 header bytes plus the samples, so 236 for
  // 100 samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(SdlAudio::kRate);
  u32(SdlAudio::kRate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A constant half-level clip of 100 samples, and a ramp.
    WriteWav(dir_.path() / "sounds/weapons/hum.wav", std::vector<int16_t>(100, 16384));
    std::vector<int16_t> ramp(100);
    // The top value is 99 * 300 = 29700, which still fits int16_t, so the ramp never wraps.
    for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(i * 300);
    WriteWav(dir_.path() / "ramp.wav", ramp);
  }
  // Left channel of `frames` mixed frames.
  std::vector<float> MixLeft(SdlAudio& audio, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    audio.Mix(out.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) {
      left[i] = out[2 * i];
      EXPECT_FLOAT_EQ(out[2 * i + 1], left[i]);
    }
    return left;
  }
  testing::TempDir dir_;
  // The clip carries the bare name while hum.wav lies two folders down, so the file has to be
  // found by name.
  AudioClip hum_{"hum", 100.0f / SdlAudio::kRate};
  AudioClip ramp_{"ramp", 100.0f / SdlAudio::kRate};
};

TEST_F(SdlAudioTest, AVoicePlaysItsClipAtItsVolumeOnceAndEnds) {
  SdlAudio audio(dir_.path(), false);
  audio.StartVoice(1, hum_, {.volume = 0.5f});
  const auto left = MixLeft(audio, 150);
  // 16384 / 32768 is 0.5, times the volume 0.5 gives 0.25.
  EXPECT_NEAR(left[0], 0.25f, 1e-3f);
  EXPECT_NEAR(left[99], 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(left[100], 0.0f);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(SdlAudioTest, PitchChangesThePlaybackSpeed) {
  SdlAudio audio(dir_.path(), false);
  audio.StartVoice(1, ramp_, {.pitch = 2.0f});
  const auto fast = MixLeft(audio, 60);
  // Twice as fast: sample 2k at frame k, done after 50 frames.
  EXPECT_NEAR(fast[10], 20 * 300 / 32768.0f, 1e-3f);
  EXPECT_GT(fast[49], 0.0f);
  EXPECT_FLOAT_EQ(fast[50], 0.0f);
  audio.StartVoice(2, ramp_, {.pitch = 0.5f});
  const auto slow = MixLeft(audio, 200);
  // Half speed: between neighbours at odd frames.
  EXPECT_NEAR(slow[21], 10.5f * 300 / 32768.0f, 1e-3f);
  // Frame 199 reads position 99.5, past the last sample, and must still sound.
  EXPECT_GT(slow[199], 0.0f);
}

TEST_F(SdlAudioTest, LoopsWrapAroundAndVoicesAreMixedUntilStopped) {
  SdlAudio audio(dir_.path(), false);
  audio.StartVoice(1, ramp_, {.loop = true});
  audio.StartVoice(2, hum_, {.volume = 1.0f});
  const auto left = MixLeft(audio, 250);
  EXPECT_NEAR(left[10], (10 * 300 + 16384) / 32768.0f, 1e-3f);
  EXPECT_NEAR(left[110], 10 * 300 / 32768.0f, 1e-3f);  // the hum ended, the ramp came round
  EXPECT_NEAR(left[210], 10 * 300 / 32768.0f, 1e-3f);
  EXPECT_EQ(audio.voiceCount(), 1);
  audio.UpdateVoice(1, {.volume = 0.0f, .loop = true});
  EXPECT_FLOAT_EQ(MixLeft(audio, 10)[5], 0.0f);
  audio.StopVoice(1);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(SdlAudioTest, AClipWithoutAFileIsSilentAndTheMixIsClipped) {
  SdlAudio audio(dir_.path(), false);
  audio.StartVoice(1, AudioClip("nowhere", 1.0f), {});
  EXPECT_EQ(audio.voiceCount(), 0);
  // Three hums of 0.5 add up to 1.5, which the mix has to hold at 1.0.
  for (int v = 1; v <= 3; ++v) audio.StartVoice(10 + v, hum_, {});
  EXPECT_FLOAT_EQ(MixLeft(audio, 4)[0], 1.0f);
}

}  // namespace
}  // namespace valdrek::frontend
