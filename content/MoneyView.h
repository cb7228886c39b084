#pragma once

namespace engine {
class World;
}

namespace content {

// The coins of the money flight: a harvest coin and a burst coin, painted from one gold coin.
void RegisterMoneyTemplates(engine::World& world);
// Harvest coins, offline bursts and the money counter on the farm's canvas (built after it).
void BuildMoneyFlight();

inline constexpr const char* kHarvestCoinTemplate = "MoneyCoin";
inline constexpr const char* kBurstCoinTemplate = "MoneyBurstCoin";

}  // namespace content
