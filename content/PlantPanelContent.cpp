/*
 * Builds the strip of plant-buying buttons in code. One function registers the button as a
 * template whose builder makes the object tree and hands its parts to FieldBuyButton through that
 * component's fields. The other lays out a masked, snapping row along the bottom of the shop panel
 * and creates a first button by the template's name, so registration has to come first. A
 * ShopController added to the shop panel receives the list, the row's transform and that first
 * button.
 */
#include "content/PlantPanelContent.h"

#include <string>

#include "content/ShellWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/framework/PrefabManager.h"
#include "game/shop/FieldBuyButton.h"
#include "game/upgrades/ShopController.h"

namespace content::PlantPanelContent {

namespace {

using engine::Color;
using engine::UIFactory;
using namespace shell;

// Serves as the root object's name, the registration key, the catalogue entry and the Instantiate
// argument, so these four cannot drift apart.
constexpr const char* kTemplate = "FieldBuyButton";
constexpr float kPanelHeight = 176.0f;
constexpr float kButtonSize = 160.0f;
// Counts in both the strip's width and its snapPivot; the two must use the same value or the first
// button rests off its place.
constexpr float kDigButtonRoom = 200.0f;

const Color kLocked(0.42f, 0.44f, 0.50f);
const Color kPriceGreen(0.26f, 0.66f, 0.32f);

// A padlock drawn from a ring (the shackle) and a rounded body.
engine::Image* Lock(engine::Transform* parent) {
    // A fully clear image holds the parts, so the whole padlock can be handed on as one image.
    engine::Image* lock = UIFactory::CreateImage("Lock", parent, nullptr, Color(0, 0, 0, 0));
    lock->raycastTarget = false;
    At(lock->rectTransform(), {0, 6}, {84, 96});
    engine::Image* shackle =
        UIFactory::CreateImage("Shackle", lock->transform(), engine::BuiltinSprites::Ring(), kInk);
    shackle->raycastTarget = false;
    At(shackle->rectTransform(), {0, 20}, {54, 60});
    engine::Image* body = Panel("Body", lock->transform(), kGold);
    // The body reaches from -44 to 12 and the shackle from -10 to 50, so the ring's lowest 22
    // units overlap the body, which is added after it.
    At(body->rectTransform(), {0, -16}, {76, 56});
    engine::Image* hole = Panel("Keyhole", body->transform(), kInk, /*round=*/true);
    At(hole->rectTransform(), {0, 2}, {16, 16});
    return lock;
}

engine::GameObject* BuildPlantButton() {
    engine::RectTransform* root = UIFactory::CreateElement(kTemplate, nullptr);
    root->SetSizeDelta({kButtonSize, kButtonSize});
    // The whole card takes the tap; the image itself is clear.
    engine::Image* hit = root->gameObject()->AddComponent<engine::Image>();
    hit->SetColor(Color(1, 1, 1, 0));
    auto* button = root->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    auto* plant = root->gameObject()->AddComponent<tessel::FieldBuyButton>();
    plant->purchaseButton = button;

    // The first child wobbles while the kind unlocks; the card inside it shakes on a refusal.
    engine::RectTransform* centre = UIFactory::CreateElement("Centre", root->transform());
    UIFactory::Stretch(centre);
    engine::Image* card = Panel("Card", centre->transform(), kCard);
    UIFactory::Stretch(card->rectTransform());
    plant->buttonParent = card->gameObject();

    engine::Image* icon = UIFactory::CreateImage("Icon", card->transform(), nullptr);
    icon->raycastTarget = false;
    // The icon's lower edge is at 14 - 52 = -38 and the price pill's top at -80 + 10 + 50 = -20,
    // so they overlap by 18 units; the pill comes later among the children.
    At(icon->rectTransform(), {0, 14}, {104, 104});
    plant->contentImage = icon;

    engine::Text* sell = Label("SellPrice", card->transform(), "+1$", 30, kPriceGreen);
    sell->alignment = engine::TextAnchor::UpperRight;
    UIFactory::Place(sell->rectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {-10, -6}, {-20, 40});
    plant->sellPriceText = sell;

    engine::Image* pill = Panel("PricePill", card->transform(), kGreen);
    At(pill->rectTransform(), {0, 10}, {132, 50}, {0.5f, 0}, {0.5f, 0});
    engine::Text* price = Label("PriceText", pill->transform(), "$10", 36, Color::white());
    UIFactory::Stretch(price->rectTransform());
    plant->priceText = price;

    engine::Image* ad = Panel("AdBadge", card->transform(), kBlue);
    // Takes the same rectangle as the price pill, hence it starts inactive.
    At(ad->rectTransform(), {0, 10}, {132, 50}, {0.5f, 0}, {0.5f, 0});
    engine::Text* adText = Label("AdText", ad->transform(), "AD", 34, Color::white());
    UIFactory::Stretch(adText->rectTransform());
    ad->gameObject()->SetActive(false);
    plant->adButtonGO = ad->gameObject();

    plant->lockImage = Lock(card->transform());
    plant->deactiveContentColor = kLocked;
    plant->contentImageColor = kLocked;
    return root->gameObject();
}

}  // namespace

void RegisterPlantButtonTemplate(engine::World& world, Velmora::PrefabManager& prefabs) {
    world.RegisterTemplate(kTemplate, [] { return BuildPlantButton(); });
    prefabs.fieldButButtonPrefab = kTemplate;
}

void BuildPlantPanel(engine::RectTransform* shopPanel) {
    engine::Image* back = Panel("PlantPanel", shopPanel->transform(), kGlass);
    // The row leaves the right end of the strip to the dig button.
    UIFactory::Place(back->rectTransform(), {0, 0}, {1, 0}, {0, 0}, {12, 4},
                     {-12 - kDigButtonRoom, kPanelHeight});
    back->gameObject()->AddComponent<engine::RectMask>();
    auto* list = back->gameObject()->AddComponent<engine::SnapScrollList>();
    list->spacing = 16.0f;
    // With these values snapPivot comes to (18 + 80) / (1080 - 12 - 200) = 98 / 868, about 0.113:
    // the first button's centre as a fraction of the strip's width on a 1080-wide panel.
    list->padding = 18.0f;
    // The first button rests whole at the start of the row.
    list->snapPivot = (list->padding + kButtonSize * 0.5f) / (1080.0f - 12.0f - kDigButtonRoom);
    engine::RectTransform* content = UIFactory::CreateElement("BuyButtonParent", back->transform());
    // Pinned to the strip's left edge at full height with no width yet; the pivot at x = 0 makes
    // any width set later extend to the right.
    UIFactory::Place(content, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    list->SetContent(content);

    auto* shop = shopPanel->gameObject()->AddComponent<tessel::ShopController>();
    shop->magneticScrollRect = list;
    shop->buyButtonParent = content->transform();
    // If this gives null, or an object without a FieldBuyButton, existButtons stays empty instead
    // of holding a null entry.
    engine::GameObject* first = engine::Instantiate(kTemplate, content->transform());
    if (auto* button = first != nullptr ? first->GetComponent<tessel::FieldBuyButton>() : nullptr)
        shop->existButtons.push_back(button);
}

}  // namespace content::PlantPanelContent
