#include "tools/soundgen/Sounds.h"

#include <filesystem>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// Notes (MIDI numbers) of C major.
constexpr int C4 = 60, E4 = 64, G4 = 67, C5 = 72, E5 = 76, G5 = 79, A5 = 81, B5 = 83, C6 = 84,
              E6 = 88, G6 = 91;

Sound Finish(const char* name, Track& track, float peak) {
    track.Normalize(peak);
    track.FadeOut(0.01f);
    return {name, track.samples()};
}

// A quick rising blip: the piece leaves the shop.
Sound PiecePickedUp() {
    Track t(0.16f);
    t.Note(Blip(), 0.0f, 0.09f, NoteHz(G5), 1.0f, NoteHz(C6), 0.05f);
    return Finish("PiecePickedUp", t, 0.32f);
}

// A tiny tick as the dragged piece moves onto a new cell; heard often, so very short and soft.
Sound PieceSnapped() {
    Track t(0.05f);
    t.Note(Blip(), 0.0f, 0.02f, NoteHz(E6), 1.0f, 0.0f, 0.025f);
    return Finish("PieceSnapped", t, 0.16f);
}

// A soft wooden knock with a small chime: the piece sits down on the grid.
Sound PiecePlaced() {
    Track t(0.3f);
    t.Note(Bass(), 0.0f, 0.06f, 220.0f, 1.0f, 150.0f, 0.05f);
    t.Noise(0.0f, 0.03f, 0.25f, 0.15f);
    t.Note(Bell(), 0.02f, 0.16f, NoteHz(C6), 0.35f, 0.0f, 0.08f);
    return Finish("PiecePlaced", t, 0.45f);
}

// The pick-up blip falling back: the piece returns to its slot.
Sound PieceSentBack() {
    Track t(0.2f);
    t.Note(Blip(), 0.0f, 0.12f, NoteHz(C6), 1.0f, NoteHz(G5 - 2), 0.06f);
    return Finish("PieceSentBack", t, 0.28f);
}

// A round bubbly pop: a crop jumps out of a harvested plant.
Sound HarvestPop() {
    Track t(0.14f);
    t.Note(Blip(), 0.0f, 0.05f, 330.0f, 1.0f, 880.0f, 0.06f);
    t.Noise(0.0f, 0.02f, 0.12f, 0.3f);
    return Finish("HarvestPop", t, 0.34f);
}

// Two bright bell notes: money lands on the counter.
Sound CoinArrived() {
    Track t(0.45f);
    t.Note(Bell(), 0.0f, 0.05f, NoteHz(B5), 0.7f, 0.0f, 0.02f);
    t.Note(Bell(), 0.05f, 0.3f, NoteHz(E6), 1.0f, 0.0f, 0.08f);
    return Finish("CoinArrived", t, 0.3f);
}

// A happy rising arpeggio: something bought.
Sound Purchase() {
    Track t(0.7f);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i)
        t.Note(Marimba(), 0.06f * static_cast<float>(i), i == 3 ? 0.45f : 0.12f, NoteHz(notes[i]),
               i == 3 ? 1.0f : 0.8f, 0.0f, 0.1f);
    t.Note(Bell(), 0.18f, 0.4f, NoteHz(G6), 0.18f, 0.0f, 0.1f);
    return Finish("Purchase", t, 0.5f);
}

// A warm chord rolling upwards with a shimmer on top: new land opens.
Sound AreaOpened() {
    Track t(1.6f);
    const int notes[] = {C4, G4, C5, E5, G5, C6, E6};
    for (int i = 0; i < 7; ++i)
        t.Note(Marimba(), 0.07f * static_cast<float>(i), 0.6f, NoteHz(notes[i]), 0.7f, 0.0f, 0.3f);
    Voice pad = SoftPad();
    pad.attack = 0.15f;
    pad.decay = 1.2f;
    for (int note : {C4, E4, G4})
        t.Note(pad, 0.0f, 1.0f, NoteHz(note), 0.3f, 0.0f, 0.5f);
    for (int i = 0; i < 4; ++i)
        t.Note(Bell(), 0.5f + 0.09f * static_cast<float>(i), 0.3f, NoteHz(i % 2 ? E6 : G6), 0.2f,
               0.0f, 0.2f);
    return Finish("AreaOpened", t, 0.55f);
}

// A light soft click: any button.
Sound ButtonTap() {
    Track t(0.08f);
    t.Note(Pluck(), 0.0f, 0.03f, NoteHz(A5), 1.0f, NoteHz(A5) * 0.94f, 0.04f);
    return Finish("ButtonTap", t, 0.3f);
}

// Two low soft notes going down, a gentle "no": the game refuses something.
Sound Refused() {
    Track t(0.36f);
    Voice soft = Pluck();
    soft.decay = 0.2f;
    t.Note(soft, 0.0f, 0.1f, NoteHz(E4), 1.0f, 0.0f, 0.04f);
    t.Note(soft, 0.11f, 0.16f, NoteHz(C4), 1.0f, NoteHz(C4) * 0.98f, 0.07f);
    return Finish("Refused", t, 0.35f);
}

// A short bright fanfare, two quick notes and a held chord with sparkles: well done.
Sound Success() {
    Track t(1.3f);
    t.Note(Marimba(), 0.0f, 0.1f, NoteHz(G5), 0.8f, 0.0f, 0.08f);
    t.Note(Marimba(), 0.1f, 0.1f, NoteHz(G5), 0.8f, 0.0f, 0.08f);
    for (int note : {C5, E5, G5, C6})
        t.Note(Marimba(), 0.22f, 0.7f, NoteHz(note), 0.75f, 0.0f, 0.35f);
    Voice pad = SoftPad();
    pad.attack = 0.05f;
    pad.decay = 0.9f;
    for (int note : {C4, G4})
        t.Note(pad, 0.22f, 0.8f, NoteHz(note), 0.25f, 0.0f, 0.3f);
    for (int i = 0; i < 5; ++i)
        t.Note(Bell(), 0.34f + 0.07f * static_cast<float>(i), 0.25f,
               NoteHz(i % 2 == 0 ? C6 + 12 : G6), 0.18f, 0.0f, 0.15f);
    return Finish("Success", t, 0.55f);
}

}  // namespace

std::vector<Sound> Effects() {
    return {PiecePickedUp(), PieceSnapped(), PiecePlaced(), PieceSentBack(),
            HarvestPop(),    CoinArrived(),  Purchase(),    AreaOpened(),
            ButtonTap(),     Refused(),      Success()};
}

bool WriteAll(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    std::vector<Sound> sounds = Effects();
    sounds.push_back(Music());
    for (const Sound& sound : sounds) {
        std::string path = (std::filesystem::path(folder) / (sound.name + ".wav")).string();
        if (!engine::WriteWav(path, sound.samples, kRate, error))
            return false;
    }
    return true;
}

}  // namespace soundgen
