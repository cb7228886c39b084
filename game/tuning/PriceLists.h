#pragma once

#include <string_view>
#include <vector>

#include "game/tuning/IslandExpandData.h"
#include "game/tuning/PlantTradeData.h"

namespace tessel {

// The built-in price lists, used when the remote configuration gives none.
inline constexpr std::string_view kDefaultIslandExpandPrices =
    "A1(E1,0,1)-A1(E2,50,.9)-A1(E3,500,.75)-A1(E4,4000,1)-A1(E5,10000,1)-A1(E6,25000,1)-"
    "A2(E1,0,1)-A2(E2,2500,1)-A2(E3,10000,1)-A2(E4,25000,1)-A2(E5,50000,1)-A2(E6,100000,1)-"
    "A3(E1,0,1)-A3(E2,10000,1)-A3(E3,25000,1)-A3(E4,100000,1)-A3(E5,250000,1)-A3(E6,500000,1)";
inline constexpr std::string_view kDefaultPlantsTradeData =
    "cabbage(s25,p200)-carrot(s6,p36)-corn(s3,p15)-dragonfruit(s2,p12)-eggplant(s6,p33)-"
    "lavender(s4,p20)-pineapple(s4,p22)-pumpkin(s120,p150)-raspberry(s15,p100)-"
    "strawberry(s8,p40)-sunflower(s10,p50)-tomato(s5,p25)-tulip(s12,p75)-watermelon(s5,p30)-"
    "wheat(s2,p10)";

// Reads an area price list such as "A1(E2,50,.9)-A1(E3,500)": entries separated by "-", each
// an island a1..a7, an area e1..e10, a price (its digits) and an optional income multiplier
// (1 when absent or not a number). Entries naming no such island or area, or giving no price,
// are skipped; the first area of an island is always free. One record per accepted entry, in
// the order of the text.
[[nodiscard]] std::vector<IslandExpandData> GetIslandPriceDatas(std::string_view text);

// Reads a plant price list such as "corn(s3,p15)": entries separated by "-", each a plant name
// in any case (or its number) with arguments whose letters "s" or "p" say which price their
// digits give. Entries naming no plant are skipped; a price not given stays -1. One record per
// accepted entry, in the order of the text.
[[nodiscard]] std::vector<PlantTradeData> GetPlantDatas(std::string_view text);

}  // namespace tessel
