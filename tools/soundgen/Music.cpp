#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

constexpr float kBeat = 60.0f / 92.0f;  // 92 beats a minute
constexpr int kBars = 8;                // four beats each

// One bar per chord: C, A minor, F, G, twice; each chord as a bass note and three pad notes.
struct Chord {
    int bass;
    int pad[3];
};
constexpr Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
};

// The tune on the marimba, in eighth notes (0 = rest), pentatonic so that it never clashes.
constexpr int kTune[kBars][8] = {
    {72, 0, 76, 0, 79, 0, 76, 0}, {76, 0, 72, 0, 69, 0, 0, 0},   {69, 0, 72, 0, 77, 0, 76, 72},
    {74, 0, 0, 0, 71, 0, 74, 0},  {79, 0, 76, 0, 72, 0, 76, 79}, {81, 0, 79, 0, 76, 0, 0, 0},
    {77, 0, 76, 0, 72, 0, 69, 0}, {71, 0, 74, 0, 79, 0, 0, 0},
};

}  // namespace

Sound Music() {
    const float bar = 4.0f * kBeat;
    const float loop = kBars * bar;
    Track t(loop + 3.0f);
    Voice pad = SoftPad();
    Voice bass = Bass();
    Voice marimba = Marimba();
    marimba.decay = 0.35f;
    for (int b = 0; b < kBars; ++b) {
        float start = b * bar;
        for (int note : kChords[b].pad)
            t.Note(pad, start, bar * 0.95f, NoteHz(note), 0.16f, 0.0f, 0.5f);
        t.Note(bass, start, kBeat * 1.5f, NoteHz(kChords[b].bass), 0.35f, 0.0f, 0.2f);
        t.Note(bass, start + 2.0f * kBeat, kBeat * 1.5f, NoteHz(kChords[b].bass + 7), 0.25f, 0.0f,
               0.2f);
        for (int e = 0; e < 8; ++e) {
            if (kTune[b][e] != 0)
                t.Note(marimba, start + e * kBeat * 0.5f, kBeat * 0.45f, NoteHz(kTune[b][e]), 0.3f,
                       0.0f, 0.15f);
        }
    }
    // The tails of the last bar ring on into the first, so the loop has no seam.
    t.WrapTo(loop);
    t.Normalize(0.4f);
    return {"Music", t.samples()};
}

}  // namespace soundgen
