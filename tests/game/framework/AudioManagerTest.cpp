/*
 * Checks how the audio manager turns a sound kind into a playing source. The kind is matched to a
 * clip, the clip goes onto a source held by a world object, and a source whose clip has run out is
 * taken up again. The fixture sets the progress store and adds one short clip by hand, and the
 * tests let the clip run out with Advance. The last test uses a second manager that loads its
 * clips from the content folder and measures their samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/SoundFolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/framework/AudioManager.h"
#include "game/framework/IGameProgressStore.h"
#include "game/persistence/PrefManager.h"
#include "tests/support/TestWorld.h"

using namespace tessel;
using Velmora::AudioManager;

namespace {

class AudioManagerTest : public testing_support::WorldTest {
protected:
    AudioManagerTest() {
        Velmora::IGameProgressStore::Use(&PrefManager::ProgressStore());
        // 0.5 s of sound at 1000 samples a second, named in another case than the kind.
        manager.clips.push_back(
            engine::AudioClip::Create("harvestpop", std::vector<float>(500, 0.2f), 1000));
    }
    // Runs before the manager member and the WorldTest base are torn down, so preferences are
    // closed while both still exist.
    ~AudioManagerTest() override { engine::Preferences::Close(); }
    AudioManager manager;
};

TEST_F(AudioManagerTest, ASoundPlaysFromANamedObjectReusedOnceTheClipHasPlayed) {
    manager.PlayAudio(AudioType::HarvestPop);
    // The object that holds the source bears the clip's name, so the search uses "harvestpop" and
    // not the spelling of the kind.
    engine::GameObject* holder = world->Find("harvestpop");
    ASSERT_NE(holder, nullptr);
    auto* source = holder->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());

    manager.PlayAudio(AudioType::HarvestPop);
    // No time has passed since the first call, so the first source is still busy and the second
    // pop needs one of its own.
    EXPECT_EQ(world->FindObjectsOfType<engine::AudioSource>().size(), 2u)
        << "two pops at once sound together";
    Advance(0.6f);
    EXPECT_FALSE(source->isPlaying()) << "the 0.5 s clip has played";

    // Counted while both sources are idle. Each round of the loop lasts 0.6 s, longer than the
    // clip, so a free source is there every time and the count must not grow.
    std::size_t objects = world->RootObjects().size();
    for (int i = 0; i < 5; ++i) {
        manager.PlayAudio(AudioType::HarvestPop);
        Advance(0.6f);
    }
    EXPECT_EQ(world->RootObjects().size(), objects) << "finished sources are played again";
}

TEST_F(AudioManagerTest, WithoutTheProgressStoreASoundStopsTheProgramNamingWhatIsMissing) {
    // The block runs in a child process, so clearing the store there leaves the store of this
    // process in place.
    EXPECT_DEATH(
        {
            Velmora::IGameProgressStore::Use(nullptr);
            manager.PlayAudio(AudioType::HarvestPop);
        },
        "the audio manager needs the game's progress store");
}

TEST_F(AudioManagerTest, SoundSwitchedOffPlaysNothing) {
    PrefManager::SetSound(0);
    manager.PlayAudio(AudioType::HarvestPop);
    EXPECT_EQ(world->Find("harvestpop"), nullptr);
    EXPECT_EQ(manager.GetAudio(AudioType::HarvestPop), nullptr);
    EXPECT_NE(manager.FindClip(AudioType::HarvestPop), nullptr) << "the clip itself stays";
}

TEST_F(AudioManagerTest, GetAudioGivesASourceReadyButSilent) {
    engine::AudioSource* source = manager.GetAudio(AudioType::HarvestPop);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip.get(), manager.FindClip(AudioType::HarvestPop));
    EXPECT_EQ(manager.GetAudio(AudioType::Purchase), nullptr) << "no clip of that kind";
}

TEST_F(AudioManagerTest, EveryKindHasAGeneratedSound) {
    AudioManager fromFiles;
    fromFiles.clipFolder = content::SoundFolder();
    for (int kind = 1; kind < EnumCount<AudioType>(); ++kind) {
        auto type = static_cast<AudioType>(kind);
        engine::AudioClip* clip = fromFiles.FindClip(type);
        ASSERT_NE(clip, nullptr) << EnumName(type);
        // The peak is taken over absolute values, so a deep negative swing counts as much as a
        // positive one.
        float loudest = 0.0f;
        for (float s : clip->samples())
            loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.1f) << EnumName(type);
        EXPECT_LT(loudest, 0.6f) << EnumName(type) << " leaves room for others at once";
        const std::vector<float>& samples = clip->samples();
        if (type == AudioType::Music) {
            EXPECT_GT(clip->length(), 10.0f);
            // The last sample is followed by the first when the music repeats, and a jump between
            // them would be heard as a click.
            EXPECT_LT(std::abs(samples.front() - samples.back()), 0.01f) << "a seamless loop";
        } else {
            EXPECT_LT(clip->length(), 2.0f) << EnumName(type) << " is a short effect";
            EXPECT_LT(std::abs(samples.front()), 0.01f) << EnumName(type) << " starts softly";
            EXPECT_LT(std::abs(samples.back()), 0.01f) << EnumName(type) << " ends softly";
        }
    }
    EXPECT_EQ(fromFiles.FindClip(AudioType::Default), nullptr);
}

}  // namespace
