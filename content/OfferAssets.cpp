#include "content/OfferAssets.h"

#include <memory>
#include <string>

#include "content/ShellIcons.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"
#include "game/offers/OfferScriptable.h"

namespace content {

namespace {

using engine::Color;
using tessel::OfferType;

constexpr const char* kFolder = "Offers";

struct OfferLook {
    OfferType offer;
    const char* heading;
    const char* description;
    const char* buttonText;
    ShellIcon icon;
    Color accent;
    bool showsMultiplier;
};

// One row per offer: the ribbon's heading, the wording under the picture, the advertisement
// button's label (the offline offer writes its own), the picture and the card's colour.
const OfferLook kOffers[] = {
    {OfferType::IncrementSpeed, "SPEED BOOST", "Every mill spins faster", "BOOST", ShellIcon::Bolt,
     Color(0.23f, 0.60f, 0.96f), true},
    {OfferType::IncomeBoost, "INCOME BOOST", "Every harvest pays more for a while!", "BOOST",
     ShellIcon::Coins, Color(0.98f, 0.62f, 0.14f), true},
    {OfferType::OfflineEarnOffer, "WELCOME BACK!", "", "", ShellIcon::Moon,
     Color(0.42f, 0.36f, 0.86f), false},
    {OfferType::UpgradeCropsOffer, "CROP UPGRADE", "Every planted crop grows into a better one!",
     "UPGRADE", ShellIcon::ArrowUp, Color(0.27f, 0.70f, 0.36f), false},
    {OfferType::TriangleOffer, "FREE PIECE", "A free triangle piece for your shop!", "GET IT",
     ShellIcon::TrianglePiece, Color(0.16f, 0.68f, 0.74f), false},
    {OfferType::DiscardOffer, "SHOP FULL?", "Clear every shop slot and make room for new pieces!",
     "CLEAR", ShellIcon::Bin, Color(0.91f, 0.36f, 0.36f), false},
};

// The green of every advertisement button, the white of its label and badge.
const Color kButtonGreen(0.24f, 0.72f, 0.32f);

}  // namespace

void RegisterOfferAssets(engine::World& world) {
    for (const OfferLook& row : kOffers) {
        auto look = std::make_unique<tessel::OfferScriptable>();
        look->offerType = row.offer;
        look->offerBG = engine::BuiltinSprites::RoundedRect();
        look->offerBGColor = row.accent;
        look->offerRWButtonBG = engine::BuiltinSprites::RoundedRect();
        look->offerRWButtonColor = kButtonGreen;
        look->offerIconColor = row.accent;
        look->offerHeading = row.heading;
        look->offerDescription = row.description;
        look->rwButtonText = row.buttonText;
        look->offerIncomeMultiplier = row.showsMultiplier ? 1 : -1;
        look->adIconColor = kButtonGreen;
        look->rWButtonTextColor = Color::white();
        std::string name(tessel::EnumName(row.offer));
        look->SetName(name);
        world.RegisterAsset(kFolder, name, std::move(look));
    }
}

std::vector<tessel::OfferScriptable*> OfferAssets() {
    std::vector<tessel::OfferScriptable*> looks =
        engine::Resources::LoadAll<tessel::OfferScriptable>(kFolder);
    // The pictures are drawn in the world that shows them, the first time they are needed.
    for (tessel::OfferScriptable* look : looks) {
        for (const OfferLook& row : kOffers) {
            if (row.offer == look->offerType && look->offerIcon.get() == nullptr)
                look->offerIcon = GetShellIcon(row.icon);
        }
    }
    return looks;
}

}  // namespace content
