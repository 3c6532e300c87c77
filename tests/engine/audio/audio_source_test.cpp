/*
 * Plays clips through an AudioSource in a stepped engine and checks both what the source reports
 * and what it asks of the backend. The fixture puts a recording backend into the engine's
 * AudioService; Play, PlayOneShot and Stop then show up as log lines, while volume updates leave
 * just their last value. Time passes by whole frames of 0.125 s, so play lengths are counted in
 * engine steps.
 */
#include "engine/audio/audio_source.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Writes down what the engine asks of the backend.
class RecordingBackend : public AudioBackend {
 public:
  void StartVoice(int voice, const AudioClip& clip, const AudioVoiceParams& p) override {
    log.push_back("start " + std::to_string(voice) + " " + clip.name() + (p.loop ? " loop" : ""));
  }
  // Updates stay out of the log, which would otherwise gain lines with the number of frames
  // stepped.
  void UpdateVoice(int, const AudioVoiceParams& p) override { last_volume = p.volume; }
  void StopVoice(int voice) override { log.push_back("stop " + std::to_string(voice)); }
  std::vector<std::string> log;
  float last_volume = -1;
};

EngineConfig EighthSecondFrames() {
  EngineConfig config;
  // An eighth of a second is exact in binary, so frame times add up without rounding and the
  // counts below are stable.
  config.frame_time = 0.125;
  return config;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : engine_(EighthSecondFrames()) {
    engine_.Get<AudioService>().SetBackend(&backend_);
    source_ = &engine_.CreateGameObject("Speaker").AddComponent<AudioSource>();
  }
  // The service holds a bare pointer to the backend, so it is taken out before the members go.
  ~AudioSourceTest() override { engine_.Get<AudioService>().SetBackend(nullptr); }

  // Frames stepped until the source falls silent (at most `limit`).
  int FramesUntilSilent(int limit = 100) {
    for (int n = 1; n <= limit; ++n) {
      engine_.Step();
      // The count includes the step in which the sound ended.
      if (!source_->isPlaying()) return n;
    }
    return -1;
  }

  // Declared before the engine, so it is destroyed after it.
  RecordingBackend backend_;
  Engine engine_;
  AudioSource* source_ = nullptr;
  AudioClip shot_{"shot", 0.5f};
  AudioClip hum_{"hum", 0.25f};
};

TEST_F(AudioSourceTest, PlaysForItsLengthOverThePitch) {
  struct Case {
    float length, pitch;
    int frames;
  };
  // Frames are length / |pitch| / 0.125, rounded up: 0.3 s makes 2.4, so 3 frames. A negative
  // pitch lasts as long as its positive counterpart.
  const Case cases[] = {{0.5f, 1, 4}, {0.5f, 2, 2}, {0.5f, 0.5f, 8}, {0.5f, -2, 2}, {0.3f, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
    AudioClip clip("c", c.length);
    source_->clip = &clip;
    source_->pitch = c.pitch;
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(FramesUntilSilent(), c.frames);
  }
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
  source_->clip = &hum_;
  source_->loop = true;
  source_->Play();
  engine_.Run(101);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.125f);  // 101 frames = 50.5 turns of 0.25 s
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(backend_.log, (std::vector<std::string>{"start 1 hum loop", "stop 1"}));
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotsPlayBeside) {
  source_->clip = &shot_;
  source_->Play();
  // Three frames use 0.375 s of the 0.5 s; without the restart the clip would end in the next one.
  engine_.Run(3);
  source_->Play();  // from the beginning again
  EXPECT_FLOAT_EQ(source_->time(), 0);
  source_->PlayOneShot(&hum_, 0.5f);
  source_->PlayOneShot(nullptr);
  engine_.Step();
  EXPECT_FLOAT_EQ(backend_.last_volume, 0.5f);  // the one-shot's volume scale
  engine_.Step();                               // the one-shot ends here
  EXPECT_TRUE(source_->isPlaying());
  // Two of the restarted clip's four frames have passed, so two are left.
  EXPECT_EQ(FramesUntilSilent(), 2);
  // Voice numbers rise and are not used again, even by a restart. The null one-shot leaves no
  // line.
  EXPECT_EQ(backend_.log, (std::vector<std::string>{"start 1 shot", "stop 1", "start 2 shot",
                                                    "start 3 hum", "stop 3", "stop 2"}));

  // A one-shot alone keeps the source playing.
  source_->PlayOneShot(&hum_);
  EXPECT_TRUE(source_->isPlaying());
  // The time belongs to the source's main clip, so a one-shot leaves it at 0.
  EXPECT_FLOAT_EQ(source_->time(), 0);
  EXPECT_EQ(FramesUntilSilent(), 2);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());

  source_->clip = &shot_;
  source_->set_enabled(false);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  source_->set_enabled(true);

  source_->loop = true;
  source_->Play();
  // Deactivating ends even a looping clip, and activating again starts it just when playOnAwake is
  // set.
  source_->gameObject().SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->gameObject().SetActive(true);
  EXPECT_FALSE(source_->isPlaying());  // not playOnAwake

  source_->playOnAwake = true;
  source_->gameObject().SetActive(false);
  source_->gameObject().SetActive(true);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsOnScaledTime) {
  source_->clip = &shot_;
  source_->Play();
  engine_.Run(2);
  engine_.clock().set_timeScale(0);
  // Two frames have played 0.25 s; fifty frames at scale 0 add nothing, so two frames remain
  // afterwards.
  engine_.Run(50);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.25f);
  engine_.clock().set_timeScale(1);
  EXPECT_EQ(FramesUntilSilent(), 2);
}

TEST_F(AudioSourceTest, ACopiedSourceStartsSilent) {
  source_->clip = &hum_;
  source_->loop = true;
  source_->Play();
  // The settings are copied but the running voice is not, so two sources never share one voice.
  AudioSource copy(*source_);
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_EQ(copy.clip.get(), &hum_);
  EXPECT_TRUE(copy.loop);
}

}  // namespace
}  // namespace valdrek
