/*
 * Plays sounds through the world's audio system into a device that records the mix, then judges
 * the samples. The fixture installs the device and one source; a test starts sounds, advances time
 * with Step, and reads `heard` or Last(). At 1000 samples a second a step is ten samples and the
 * fixture's clip lasts ten steps, which is where the frame counts come from. The final test swaps
 * in a device that reports itself unheard and compares the timing of both runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Keeps every sample mixed, at 1000 samples a second so that one frame of 1/100 s is 10.
class RecordingDevice : public AudioDevice {
public:
    explicit RecordingDevice(std::vector<float>* out) : out_(out) {}
    int frequency() const override { return 1000; }
    int FramesWanted(double seconds) override {
        // Rounded because 0.01f is slightly less than 0.01: the product is about 9.9999998, and
        // cutting it off would ask for 9 samples.
        return static_cast<int>(std::lround(seconds * 1000.0));
    }
    void Submit(const float* samples, int frames) override {
        out_->insert(out_->end(), samples, samples + frames);
    }

private:
    // Borrowed from the fixture. Submit only appends, so the vector holds everything since the
    // test began.
    std::vector<float>* out_;
};

class AudioTest : public testing_support::WorldTest {
protected:
    AudioTest() {
        world->System<AudioSystem>().SetDevice(std::make_unique<RecordingDevice>(&heard));
        // A clip of 0.1 s at the device's rate: 100 samples of 0.5.
        clip = AudioClip::Create("beep", std::vector<float>(100, 0.5f), 1000);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Taken anew before each step, so that after Step(n) it marks where the nth frame
            // began. Without it Last() would return an old sample when the last frame added none.
            lastFrameStart = heard.size();
            world->Step(0.01f);
        }
    }
    // The last sample of the last frame; nothing mixed in that frame is silence.
    float Last() const { return heard.size() > lastFrameStart ? heard.back() : 0.0f; }

    std::vector<float> heard;
    std::size_t lastFrameStart = 0;
    std::unique_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, AOneShotSoundsAtItsVolumesUntilItsEnd) {
    source->volume = 0.5f;
    source->PlayOneShot(clip.get(), 0.8f);
    Step(5);
    // The clip's 0.5 times the source's 0.5 times the one-shot's 0.8 is 0.2; halving the master
    // volume below makes it 0.1.
    EXPECT_FLOAT_EQ(Last(), 0.5f * 0.5f * 0.8f);
    AudioListener::SetVolume(0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 0.5f * 0.5f * 0.8f * 0.5f) << "the master volume scales everything";
    // Eleven frames have now passed, 110 samples against the clip's 100, so the one-shot must be
    // gone from the count as well.
    Step(5);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FLOAT_EQ(Last(), 0.0f) << "silent after the clip's 0.1 s";
}

TEST_F(AudioTest, OneShotsOverlapAndTheSumIsHeldInRange) {
    auto loud = AudioClip::Create("loud", std::vector<float>(100, 0.9f), 1000);
    source->PlayOneShot(clip.get());
    source->PlayOneShot(clip.get());
    Step(1);
    // Two samples of 0.5 reach full scale exactly; the 0.9 added next would make 1.9 and has to
    // come out as 1.0.
    EXPECT_FLOAT_EQ(Last(), 1.0f);
    source->PlayOneShot(loud.get());
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 1.0f) << "never beyond full scale";
}

TEST_F(AudioTest, MasterVolumeZeroIsSilent) {
    AudioListener::SetVolume(0.0f);
    source->PlayOneShot(clip.get());
    Step(3);
    // Looks at the whole recording, since a glide down from full volume would be heard in the
    // first frame and missed by Last().
    for (float s : heard)
        EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioTest, PauseFadesOutHoldsEverySourceWhereItIsAndResumeGoesOn) {
    source->clip = clip.get();
    source->Play();
    Step(4);

    AudioListener::SetPause(true);
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 0.0f) << "faded out within the frame, without a click";
    // The pause frame added ten samples, so this is its second one: still sounding, while the last
    // is already zero.
    EXPECT_GT(heard[heard.size() - 9], 0.0f) << "fading, not cut";
    std::size_t before = heard.size();
    // Read after the fading frame, so that only the fully paused frames are compared.
    float at = source->time();
    // Twice the clip's length: a source that ran on during the pause would have ended by now.
    Step(20);
    EXPECT_EQ(heard.size(), before) << "nothing reaches the device while paused";
    EXPECT_FLOAT_EQ(source->time(), at);
    EXPECT_TRUE(source->isPlaying());

    AudioListener::SetPause(false);
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 0.5f) << "faded back in";
    Step(5);
    EXPECT_FALSE(source->isPlaying()) << "the rest of the clip played after the pause";
}

TEST_F(AudioTest, AVolumeChangeWhileSoundingGlidesInsteadOfJumping) {
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    Step(2);
    AudioListener::SetVolume(0.0f);
    Step(1);
    std::vector<float> frame(heard.end() - 10, heard.end());
    for (std::size_t i = 1; i < frame.size(); ++i)
        EXPECT_LE(std::abs(frame[i] - frame[i - 1]), 0.051f) << "sample " << i;
    EXPECT_FLOAT_EQ(frame.back(), 0.0f);
}

TEST_F(AudioTest, AClipPlaysOnWhileGameTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    source->clip = clip.get();
    source->Play();
    Step(3);
    EXPECT_FLOAT_EQ(Last(), 0.5f);
    // Three steps of 0.01 s count in full although the time scale is zero, so playback follows the
    // step's own length and not game time.
    EXPECT_NEAR(source->time(), 0.03f, 1e-4f);
}

TEST_F(AudioTest, ALoopingClipKeepsPlayingAndStopEndsIt) {
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    // 350 samples, three and a half times through the clip, so the sample read next comes from the
    // middle of a pass.
    Step(35);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Last(), 0.5f);
    source->Stop();
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 0.0f);
}

TEST_F(AudioTest, ADisabledOrDestroyedSourceStopsSounding) {
    source->clip = clip.get();
    source->loop = true;
    source->Play();
    // Clip and one-shot sound together, so the silence below shows that switching the object off
    // ends both.
    source->PlayOneShot(clip.get());
    Step(1);
    source->gameObject()->SetActive(false);
    Step(1);
    EXPECT_FLOAT_EQ(Last(), 0.0f);
    EXPECT_FALSE(source->isPlaying());

    source->gameObject()->SetActive(true);
    source->Play();
    Step(1);
    Object::Destroy(source->gameObject());
    Step(2);
    EXPECT_FLOAT_EQ(Last(), 0.0f);
    // The system must also have let go of the destroyed source, not merely have stopped mixing it.
    EXPECT_EQ(world->System<AudioSystem>().sourceCount(), 0);
}

TEST_F(AudioTest, PitchPlaysFasterAndHigher) {
    std::vector<float> ramp(100);
    for (int i = 0; i < 100; ++i)
        ramp[i] = static_cast<float>(i) / 100.0f;
    auto rising = AudioClip::Create("ramp", ramp, 1000);
    source->clip = rising.get();
    source->pitch = 2.0f;
    source->Play();
    Step(5);
    // At pitch 2 the 100 samples are used up in 50, which is five frames.
    EXPECT_FALSE(source->isPlaying()) << "0.1 s at double speed lasts 0.05 s";
    ASSERT_GE(heard.size(), 3u);
    // The ramp rises by 0.01 a sample; reading every second one gives steps of 0.02. Nothing was
    // stepped before Play, so heard[0] is the start of the sound.
    EXPECT_NEAR(heard[1] - heard[0], 0.02f, 1e-5f);
}

TEST(WavFileTest, WrittenSamplesReadBackAndBadFilesAreRefused) {
    testing_support::TempDir dir;
    std::string path = dir.str() + "/tone.wav";
    std::vector<float> samples;
    for (int i = 0; i < 500; ++i)
        samples.push_back(0.7f * std::sin(static_cast<float>(i) * 0.1f));
    std::string error;
    ASSERT_TRUE(WriteWav(path, samples, 22050, &error)) << error;
    std::unique_ptr<AudioClip> clip = AudioClip::Load(path, &error);
    ASSERT_NE(clip, nullptr) << error;
    // The name is the file's, without folder or extension.
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->sampleCount(), 500);
    for (int i = 0; i < 500; ++i)
        EXPECT_NEAR(clip->samples()[i], samples[i], 1.0f / 16000.0f);
    EXPECT_NEAR(clip->length(), 500.0f / 22050.0f, 1e-6f);

    WavData data;
    // The container tag is right but the form type after the size is AVI, so a reader that checked
    // only for RIFF would let it through.
    EXPECT_FALSE(ParseWav({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, &data, &error));
    EXPECT_EQ(error, "not a WAV file");
    EXPECT_EQ(AudioClip::Load(dir.str() + "/missing.wav", &error), nullptr);
    // `error` still held the message of the refused header, so finding the path shows that the
    // failed load wrote its own.
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace

// A device nobody hears (no sound card, headless) gets nothing mixed, yet every source moves on
// as it does when heard: one-shots and clips end on the same frame, a loop stays where it would.
TEST_F(AudioTest, UnheardSoundIsNotMixedButEndsWhenHeardSoundWould) {
    // Inherits the rate and FramesWanted of the recording device, so both runs advance by the same
    // ten samples a frame.
    struct Unheard : RecordingDevice {
        using RecordingDevice::RecordingDevice;
        bool heard() const override { return false; }
        void Submit(const float* samples, int frames) override {
            ASSERT_EQ(samples, nullptr);
            submitted += frames;
        }
        int submitted = 0;
    };
    // 37 samples at pitch 0.7 do not line up with the frames: 120 samples played use 84 of the
    // clip's, two full passes and 10 into the third. The position compared at the end thus depends
    // on wrapping correctly.
    std::unique_ptr<AudioClip> hum = AudioClip::Create("hum", std::vector<float>(37, 0.25f), 1000);
    auto play = [&](AudioSource* speaker) {
        // At 1.3 the 100 samples last about 77, so both sounds end inside the eighth of the twelve
        // frames, not on a frame's edge.
        speaker->pitch = 1.3f;
        speaker->PlayOneShot(clip.get());
        speaker->clip = clip.get();
        speaker->Play();
    };
    AudioSource* loud = source;
    AudioSource* humming = GameObject::Create("Hum")->AddComponent<AudioSource>();
    humming->clip = hum.get();
    humming->loop = true;
    humming->pitch = 0.7f;
    humming->Play();
    play(loud);
    std::vector<std::pair<int, bool>> heardEnds;
    for (int frame = 0; frame < 12; ++frame) {
        Step(1);
        heardEnds.emplace_back(loud->oneShotCount(), loud->isPlaying());
    }
    const float heardTime = humming->time();

    auto device = std::make_unique<Unheard>(&heard);
    // Ownership moves to the audio system on the next line; this pointer is kept to read the count
    // while the device stays installed.
    Unheard* unheard = device.get();
    world->System<AudioSystem>().SetDevice(std::move(device));
    // Starts the loop over from its beginning, as in the first run; otherwise its time could not
    // be compared with heardTime.
    humming->Stop();
    humming->Play();
    play(loud);
    const std::size_t mixedBefore = heard.size();
    for (int frame = 0; frame < 12; ++frame) {
        Step(1);
        EXPECT_EQ(std::make_pair(loud->oneShotCount(), loud->isPlaying()), heardEnds[frame])
            << "frame " << frame;
    }
    EXPECT_NEAR(humming->time(), heardTime, 1e-4f);
    EXPECT_EQ(heard.size(), mixedBefore) << "nothing was mixed";
    // Twelve frames of ten samples.
    EXPECT_EQ(unheard->submitted, 120) << "the device was still told the time passed";
}
