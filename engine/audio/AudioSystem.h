#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;

// Mixes every enabled AudioSource once a frame (after LateUpdate) into the audio device: the
// sound card in a window, a null device headless or when there is no sound card.
class AudioSystem : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Every source is multiplied by this (0 silent, 1 full).
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // While paused nothing sounds and no source moves on (after a fade of a few
    // milliseconds).
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    AudioDevice& device() { return *device_; }
    void SetDevice(std::unique_ptr<AudioDevice> device);

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    void OnPhase(FramePhase phase) override;

private:
    static constexpr float kGainGlideSeconds = 0.01f;
    void Mix(int frames, float targetGain);

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<float> buffer_;
    float masterVolume_ = 1.0f;
    // The gain applied now, gliding toward the master volume (0 while paused).
    float gain_ = 1.0f;
    // The last block mixed had sound in it.
    bool sounding_ = false;
    bool paused_ = false;
    // Sound may not start yet (the browser, before the first touch): opened on a later frame.
    bool waitingToStart_ = false;
};

// The listener's controls, as the game sees them: master volume and pause.
struct AudioListener {
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
