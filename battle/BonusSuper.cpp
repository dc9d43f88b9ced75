/*
 * Downloads a small JSON offer, validates it and pays it out once in exchange for a watched video.
 * Start fetches the file, and Isle arms the component by filling `model` and setting
 * `jsunYuklendi`; until then Update does nothing. Once armed, Update polls ReklamStart and either
 * pays through Ode or shows and hides the panel as videos come and go. The claim is remembered as
 * a preference whose key and value are both the offer's `kod`, which is why Reddet vets that name
 * before anything is written under it.
 */
#include "battle/BonusSuper.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "battle/BattleSound.h"
#include "battle/GameMenager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Http.h"
#include "engine/platform/Localization.h"
#include "engine/platform/NetworkMonitor.h"
#include "engine/platform/PrefKeyRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "meta/FloatText.h"
#include "meta/MoreGames.h"
#include "meta/PrefKeys.h"
#include "meta/ReklamStart.h"
#include "meta/SoundManager.h"

using engine::Preferences;

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.get()) go->SetActive(show);
}

// A missing member counts as success; a present one of the wrong type fails with `error` set. Only
// std::string and int64_t compile, so a model field of another type needs its own branch.
template <class T>
bool ReadMember(const nlohmann::json& j, const char* name, T& out, std::string& error) {
    auto it = j.find(name);
    if (it == j.end()) return true;  // absent members keep their defaults
    const std::string quoted = std::string("\"") + name + "\"";
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return error = quoted + " is not a text", false;
        out = it->get<std::string>();
    } else {
        static_assert(std::is_same_v<T, int64_t>);
        // Numbers written as 5.0 or 1e3 are parsed as floating point and so refused here, as is an
        // integer too large for 64 unsigned bits.
        if (!it->is_number_integer()) return error = quoted + " is not a whole number", false;
        // The parser stores non-negative integers as unsigned, so 9223372036854775808, one past
        // INT64_MAX, gets this far and would not survive the conversion below.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))
            return error = quoted + " is " + std::to_string(it->get<uint64_t>()) + ", past 64 bits", false;
        out = it->get<int64_t>();
    }
    return true;
}

bool InRange(int64_t value, int64_t lowest, int64_t highest) {
    return value >= lowest && value <= highest;
}

// The form of a claim marker: short, and nothing that could mean more than a name.
bool IsKodForm(std::string_view kod) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // non-ASCII bytes would give where char is signed.
    return !kod.empty() && kod.size() <= BonusSuperModel::kKodMaxLength &&
           std::all_of(kod.begin(), kod.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == '-'; });
}
}  // namespace

bool BonusSuperModel::Parse(const std::string& text, BonusSuperModel& out, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", false;
    // Members are gathered in a local model so that `out` keeps its old contents when a later
    // member fails.
    BonusSuperModel m;
    if (!ReadMember(j, "aktif", m.aktif, error) || !ReadMember(j, "tur", m.tur, error) ||
        !ReadMember(j, "onek", m.onek, error) || !ReadMember(j, "bonus", m.bonus, error) ||
        !ReadMember(j, "kod", m.kod, error))
        return false;
    out = m;
    return true;
}

void BonusSuper::Start() {
    Show(PanelBonusSuper, false);
    std::string base = adres.empty() ? MoreGames::StudioAddress() : adres;
    if (base.empty()) {
        engine::Log::Warning("BonusSuper: no studio address in the deployment settings; no offer");
        return;
    }
    if (!engine::NetworkMonitor::CanReach(base)) return;
    // The reply may come after this component is gone, so the callback holds a Ref and looks it up
    // again instead of capturing `this`.
    engine::Ref<BonusSuper> self = this;
    // The address must be https, or http on a loopback address: the HTTP layer refuses anything else.
    engine::Http::Get(base + kFileName, kFileMaxBytes, [self](const engine::HttpResponse& response) {
        BonusSuper* offer = self.get();
        if (!offer) return;
        if (!response.ok()) {
            engine::Log::Warning("ERROR: " + response.error);
            return;
        }
        offer->Isle(response.body);
        engine::Log::Debug("Super Bonus: " + engine::Http::Excerpt(response.body));
    });
}

std::string BonusSuper::Reddet(const BonusSuperModel& offer) {
    if (offer.kod.empty()) return "it has no kod";
    if (!IsKodForm(offer.kod))
        return "its kod \"" + engine::Http::Excerpt(offer.kod) + "\" is not 1 to " +
               std::to_string(BonusSuperModel::kKodMaxLength) + " letters, digits, '_', '.' or '-'";
    // Registration comes before the lookup, so the answer does not depend on whether something
    // else has registered the game's keys yet.
    PrefKeys::Register();
    if (engine::PrefKeyRegistry::Contains(offer.kod))
        return "its kod \"" + offer.kod + "\" is a preference key of the game";
    if (!InRange(offer.bonus, 1, BonusSuperModel::kBonusMax))
        return "its bonus " + std::to_string(offer.bonus) + " is not 1 to " +
               std::to_string(BonusSuperModel::kBonusMax);
    if (!InRange(offer.tur, 1, 5)) return "its tur " + std::to_string(offer.tur) + " is not 1 to 5";
    // A key already holding something else belongs to someone else.
    if (Preferences::HasKey(offer.kod) && Preferences::GetString(offer.kod) != offer.kod)
        return "its kod \"" + offer.kod + "\" is a preference key in use";
    // A `kod` that already holds itself also gets here: that is the claim marker, which Isle tests
    // separately and drops without a warning.
    return "";
}

void BonusSuper::Isle(const std::string& text) {
    BonusSuperModel offer;
    std::string error;
    if (!BonusSuperModel::Parse(text, offer, error)) {
        engine::Log::Warning("BonusSuper: the offer file is unreadable (" + error + "); no offer");
        return;
    }
    if (offer.aktif == 0) return;
    if (offer.aktif != 1) {
        engine::Log::Warning("BonusSuper: the offer is not armed: its aktif " + std::to_string(offer.aktif) +
                             " is not 0 or 1");
        return;
    }
    if (std::string why = Reddet(offer); !why.empty()) {
        engine::Log::Warning("BonusSuper: the offer is not armed: " + why);
        return;
    }
    if (Preferences::GetString(offer.kod) == offer.kod) return;  // claimed on an earlier run
    model = offer;
    if (engine::Text* t = paraText.get()) t->text = offer.onek + std::to_string(offer.bonus);
    // At most one picture is shown; kind 5, coins, matches none of the four.
    Show(kalkanImg, offer.tur == 1);
    Show(iksirImg, offer.tur == 2);
    Show(dondurmaImg, offer.tur == 3);
    Show(atestopuImg, offer.tur == 4);
    // Set last, because it is the gate that lets Update show and pay `model`.
    jsunYuklendi = true;
}

void BonusSuper::Update() {
    if (!jsunYuklendi) return;
    detatimeKontrolu += engine::Time::deltaTime();
    // Polls at intervals of just over 0.05 s rather than every frame. With frames of 0.02 s the
    // sum reaches 0.06 on the third frame, and the excess is dropped by the reset.
    if (static_cast<double>(detatimeKontrolu) <= 0.05) return;
    detatimeKontrolu = 0;
    // The reward is asked for before the panel is touched, so a video watched to its end is paid
    // even if no further video is ready or the panel was closed meanwhile.
    if (ReklamStart::OdulAl(this)) {
        Ode();
        return;
    }
    // The offer shows while a video is there to pay for it.
    if (ReklamStart::VideoHazir())
        VideoVar();
    else
        VideoYok();
}

// Writes the claim marker before giving anything, so an interruption in between can lose the
// reward but not leave it open to be paid twice. Clearing `jsunYuklendi` then stops Update from
// polling for this offer again.
void BonusSuper::Ode() {
    Preferences::SetString(model.kod, model.kod);
    VideoYok();
    jsunYuklendi = false;
    static const char* const kStocks[] = {PrefKeys::koruma, PrefKeys::iksir, PrefKeys::dondurma,
                                          PrefKeys::bomba};
    if (model.tur >= 1 && model.tur <= 4) {
        // Kinds start at 1 and the table at 0: `tur` 2 picks index 1, the potion stock. The cast
        // to float is exact, since kBonusMax lies well below 2^24, where float stops holding every
        // whole number.
        const char* key = kStocks[model.tur - 1];
        Preferences::SetFloat(key, Preferences::GetFloat(key) + static_cast<float>(model.bonus));
    } else {
        float balance = ReklamStart::ParaKaydet(static_cast<float>(model.bonus));
        if (engine::Text* t = genelParaText.get()) t->text = FloatText(balance);
    }
    if (BattleSound::SoundOn())
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    OdulIpucuGoster();
}

std::string BonusSuper::OdulAdi(int tur) {
    // Kinds 1-4 are the battle's bonuses 0-3, kind 5 is coins.
    return tur == 5 ? engine::Localization::Get("bonus.coins") : GameMenager::BonusAdi(tur - 1);
}

void BonusSuper::OdulIpucuGoster() {
    engine::GameObject* note = odulIpucu.get();
    if (!note) return;
    if (engine::Text* t = odulYazi.get())
        t->text = engine::Localization::Format("bonus.super_got",
                                               {std::to_string(model.bonus), OdulAdi(model.tur)});
    note->SetActive(true);
    Invoke("OdulIpucuGizle", kOdulIpucuSaniye, [this] {
        if (engine::GameObject* n = odulIpucu.get()) n->SetActive(false);
    });
}

void BonusSuper::VideoVar() {
    // Update calls this again at each poll while a video is ready, so without `kapatildi_` a
    // closed panel would reopen almost at once.
    Show(PanelBonusSuper, !kapatildi_);
}
void BonusSuper::VideoYok() {
    Show(PanelBonusSuper, false);
}

void BonusSuper::VideoGoster() {
    if (SoundManager* sm = SoundManager::Instance) sm->ButtonSesiCal();
    // Starting the video pays nothing; the reward is collected by Update's poll. If no video
    // starts the panel hides, and a later poll shows it again once one is ready.
    if (!ReklamStart::VideoGoster(this)) VideoYok();
}

void BonusSuper::Kapat() {
    if (SoundManager* sm = SoundManager::Instance) sm->ButtonSesiCal();
    // `jsunYuklendi` stays set, so Update keeps polling and a reward still due is paid.
    kapatildi_ = true;
    VideoYok();
}

void BonusSuper::OnDestroy() {
    ReklamStart::Birak(this);
}
