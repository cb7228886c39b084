#pragma once

namespace engine {

// Where the mixed sound goes: mono float samples at frequency().
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int frequency() const = 0;
    // How many samples to mix now, `seconds` of unscaled time after the last time asked.
    virtual int FramesWanted(double seconds) = 0;
    virtual void Submit(const float* samples, int frames) = 0;
    // Whether anyone hears what is submitted; when not, the sources only move on, unmixed.
    virtual bool heard() const { return true; }
};

// No sound card: takes the samples that the elapsed time calls for and drops them, so that
// sources play on and finish as they would with sound.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int frequency = 44100) : frequency_(frequency) {}
    int frequency() const override { return frequency_; }
    int FramesWanted(double seconds) override;
    void Submit(const float* /*samples*/, int frames) override { submitted_ += frames; }
    bool heard() const override { return false; }
    long long submitted() const { return submitted_; }

private:
    int frequency_;
    double owed_ = 0.0;
    long long submitted_ = 0;
};

}  // namespace engine
