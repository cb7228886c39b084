/*
 * Turns one table of translated texts into a separate asset per language and registers each with
 * the world. The table is laid out by key but the assets by language, so building one means
 * walking the rows and taking a single column. A language's position in kLanguages is that column
 * number, and it picks the asset's language, name and texts alike.
 */
#include "content/LanguageAssets.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/framework/LanguageInitializer.h"
#include "game/framework/LocalizationBase.h"

namespace content {

namespace {

using engine::SystemLanguage;

// The order fixes the columns of kTexts: 0 is English, 1 German. A language added here needs a
// further text in every Row, with both array sizes raised together, because the column loop runs
// to the size of this list.
constexpr std::array<SystemLanguage, 4> kLanguages = {
    SystemLanguage::English, SystemLanguage::German, SystemLanguage::Spanish,
    SystemLanguage::French};

struct Row {
    // Must equal a name in LocalizationBase::Keys() exactly; a key without a match is passed over
    // silently.
    std::string_view key;
    std::array<std::string_view, 4> texts;  // in the order of kLanguages
};

// A ";" breaks a text into two lines.
constexpr std::array<Row, 28> kTexts = {{
    {"TOAST_MESSAGE_AD",
     {"Ad is not ready!", "Werbung ist nicht bereit!", "¡El anuncio no está listo!",
      "La pub n'est pas prête !"}},
    {"HIGH_SCORE", {"HIGH SCORE", "BESTWERT", "RÉCORD", "MEILLEUR SCORE"}},
    {"CLAIM", {"CLAIM", "ABHOLEN", "RECLAMAR", "RÉCUPÉRER"}},
    {"FAIL", {"FAIL", "VERLOREN", "FALLO", "ÉCHEC"}},
    {"YOU_NEED_MORE_DIAMOND",
     {"You need more diamonds!", "Du brauchst mehr Diamanten!", "¡Necesitas más diamantes!",
      "Il te faut plus de diamants !"}},
    {"SWIPE_TO_PLAY",
     {"SWIPE;TO PLAY", "WISCHEN;ZUM SPIELEN", "DESLIZA;PARA JUGAR", "GLISSE;POUR JOUER"}},
    {"LVL_TEXT", {"LEVEL", "LEVEL", "NIVEL", "NIVEAU"}},
    {"RATE", {"RATE US", "BEWERTEN", "VALÓRANOS", "NOTEZ-NOUS"}},
    {"SOUND", {"SOUND", "TON", "SONIDO", "SON"}},
    {"VIBRATION", {"VIBRATION", "VIBRATION", "VIBRACIÓN", "VIBRATION"}},
    {"RESTART", {"RESTART", "NEUSTART", "REINICIAR", "RECOMMENCER"}},
    {"EXIT", {"EXIT", "BEENDEN", "SALIR", "QUITTER"}},
    {"RESUME", {"RESUME", "FORTSETZEN", "REANUDAR", "REPRENDRE"}},
    {"GET", {"GET", "HOLEN", "OBTENER", "OBTENIR"}},
    {"SHOP", {"SHOP", "LADEN", "TIENDA", "BOUTIQUE"}},
    {"TAP_AND_HOLD",
     {"TAP AND HOLD;TO PLAY", "TIPPEN UND HALTEN;ZUM SPIELEN", "MANTÉN PULSADO;PARA JUGAR",
      "APPUIE ET MAINTIENS;POUR JOUER"}},
    {"GET_FREE_TEXT", {"GET FREE", "GRATIS HOLEN", "GRATIS", "GRATUIT"}},
    {"UNLOCK_RANDOM_TEXT",
     {"UNLOCK;RANDOM", "ZUFÄLLIG;FREISCHALTEN", "DESBLOQUEAR;AL AZAR", "DÉBLOQUER;AU HASARD"}},
    {"SUCCESS_TEXT", {"SUCCESS!", "GESCHAFFT!", "¡ÉXITO!", "RÉUSSI !"}},
    {"YOU_FAILED_TEXT", {"YOU FAILED!", "NICHT GESCHAFFT!", "¡HAS FALLADO!", "PERDU !"}},
    {"RETRY_TEXT", {"RETRY", "NOCHMAL", "REINTENTAR", "RÉESSAYER"}},
    {"SECOND_CHANCE_TEXT",
     {"SECOND;CHANCE", "ZWEITE;CHANCE", "SEGUNDA;OPORTUNIDAD", "SECONDE;CHANCE"}},
    {"OPEN_ALL_TEXT", {"OPEN ALL", "ALLE ÖFFNEN", "ABRIR TODO", "TOUT OUVRIR"}},
    {"CONTINUE_TEXT", {"CONTINUE", "WEITER", "CONTINUAR", "CONTINUER"}},
    {"ON_TEXT", {"ON", "AN", "SÍ", "OUI"}},
    {"OFF_TEXT", {"OFF", "AUS", "NO", "NON"}},
    {"SHOWROOM_CLAIM_TEXT",
     {"CLAIM;IN SHOWROOM", "IM SCHAURAUM;ABHOLEN", "RECLAMAR;EN EXPOSICIÓN",
      "RÉCUPÉRER;EN VITRINE"}},
    {"MUSIC_TEXT", {"MUSIC", "MUSIK", "MÚSICA", "MUSIQUE"}},
}};

std::unique_ptr<Velmora::LocalizationBase> BuildLanguage(std::size_t column) {
    auto asset = std::make_unique<Velmora::LocalizationBase>();
    asset->language = kLanguages[column];
    asset->SetName(std::string(engine::SystemLanguageName(kLanguages[column])));
    for (const Row& row : kTexts) {
        // Each entry of Keys() pairs a key's name with a pointer to the asset's member for it, so
        // the match decides which field is written. A field that no row names keeps its default.
        // For column 1 the row CLAIM writes ABHOLEN.
        for (const Velmora::LocalizationBase::Key& key : Velmora::LocalizationBase::Keys()) {
            if (key.first == row.key)
                (*asset).*key.second = std::string(row.texts[column]);
        }
    }
    return asset;
}

}  // namespace

void RegisterLanguageAssets(engine::World& world) {
    for (std::size_t column = 0; column < kLanguages.size(); ++column) {
        std::unique_ptr<Velmora::LocalizationBase> asset = BuildLanguage(column);
        // Copied out before the call below, because that call moves the asset away and the order
        // in which its arguments are evaluated is not fixed.
        std::string name = asset->name();
        world.RegisterAsset(std::string(Velmora::LanguageInitializer::LANGUAGES_PATH), name,
                            std::move(asset));
    }
}

}  // namespace content
