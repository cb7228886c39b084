#pragma once

#include <array>
#include <string_view>

#include "game/core/GameEnums.h"

namespace tessel {

// The kinds of sound; a kind plays the clip of the same name (case ignored).
enum class AudioType : int {
    Default = 0,
    PiecePickedUp,  // a piece lifted from its shop slot
    PieceSnapped,   // the dragged piece moved onto another cell
    PiecePlaced,    // a piece set down on the grid
    PieceSentBack,  // a piece returned to its slot or the trash
    HarvestPop,     // a crop jumping out of a harvested plant
    CoinArrived,    // money reaching the counter
    Purchase,       // something bought
    AreaOpened,     // an area or island opened
    ButtonTap,      // any button
    Refused,        // an action the game refuses (played by the toast that says so)
    Music,          // the background loop (played by MusicPlayer)
    Success,        // a job well done: the lessons over, a new level
};

template <>
struct EnumNames<AudioType> {
    static constexpr auto values = std::to_array<std::string_view>(
        {"Default", "PiecePickedUp", "PieceSnapped", "PiecePlaced", "PieceSentBack", "HarvestPop",
         "CoinArrived", "Purchase", "AreaOpened", "ButtonTap", "Refused", "Music", "Success"});
};
static_assert(NamesEndAt(AudioType::Success), "a name for every AudioType");

}  // namespace tessel
