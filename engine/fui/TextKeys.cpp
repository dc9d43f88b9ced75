#include "engine/fui/TextKeys.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Content.h"
#include "engine/fui/GTextInput.h"
#include "engine/platform/Localization.h"

namespace engine::fui {

namespace {
struct Binding {
    std::weak_ptr<GObject> object;
    TextKeys::Slot slot;
    std::string key;
    // What the key gave when it was shown: a different text now means code has set its own.
    std::string shown;
};

std::vector<Binding>& Bindings() {
    static std::vector<Binding> bindings;
    return bindings;
}
uint64_t& SeenRevision() {
    static uint64_t revision = 0;
    return revision;
}
// Bindings of disposed objects are dropped when their count has doubled since the last sweep.
size_t& SweepAt() {
    static size_t at = 64;
    return at;
}
}  // namespace

std::string TextKeys::Current(GObject& object, Slot slot) {
    if (slot == Slot::Prompt) {
        GTextInput* input = object.asTextInput();
        return input ? input->promptText : std::string();
    }
    return object.text();
}

void TextKeys::Show(GObject& object, Slot slot, const std::string& text) {
    if (slot == Slot::Text) return object.SetText(text);
    if (GTextInput* input = object.asTextInput()) input->promptText = text;
}

void TextKeys::Bind(GObject& object, const std::string& key, Slot slot) {
    auto& bindings = Bindings();
    if (bindings.size() >= SweepAt()) {
        std::erase_if(bindings, [](const auto& b) {
            auto alive = b.object.lock();
            return !alive || alive->isDisposed();
        });
        SweepAt() = std::max<size_t>(64, bindings.size() * 2);
    }
    const std::string text = Localization::Get(key);
    Show(object, slot, text);
    // The text as the object keeps it (a text input may shorten it to its maximum length).
    const std::string shown = Current(object, slot);
    for (auto& b : bindings)
        if (b.slot == slot && b.object.lock().get() == &object) {
            b.key = key;
            b.shown = shown;
            return;
        }
    bindings.push_back(Binding{object.weak_from_this(), slot, key, shown});
}

std::string TextKeys::KeyOf(const GObject& object, Slot slot) {
    for (const auto& b : Bindings()) {
        auto alive = b.object.lock();
        if (b.slot == slot && alive.get() == &object)
            return Current(*alive, slot) == b.shown ? b.key : std::string();
    }
    return {};
}

void TextKeys::Refresh() {
    const uint64_t revision = Localization::Revision();
    if (revision == SeenRevision()) return;
    SeenRevision() = revision;
    auto& bindings = Bindings();
    std::vector<Binding> kept;
    kept.reserve(bindings.size());
    for (Binding& b : std::exchange(bindings, {})) {
        auto object = b.object.lock();
        if (!object || object->isDisposed() || Current(*object, b.slot) != b.shown) continue;
        Show(*object, b.slot, Localization::Get(b.key));
        b.shown = Current(*object, b.slot);
        kept.push_back(std::move(b));
    }
    // Texts bound while refreshing (none today) are kept as well.
    for (Binding& b : bindings) kept.push_back(std::move(b));
    bindings = std::move(kept);
}

bool TextKeys::Known(std::string_view key) {
    // The table is read once per content root: a content check asks for every key of every package.
    static std::string root;
    static nlohmann::json table;
    if (root != Content::Root()) {
        root = Content::Root();
        table = nlohmann::json::object();
        ContentErrors ignored;
        auto list = Content::ReadJson(
            Content::ResourcesRoot() + "/" + Localization::kLanguagesResource + ".json", ignored);
        if (list && list->is_array() && !list->empty() && list->front().is_string())
            if (auto t = Content::ReadJson(
                    Content::ResourcesRoot() + "/lang/" + list->front().get<std::string>() + ".json",
                    ignored);
                t && t->is_object())
                table = std::move(*t);
    }
    return table.contains(key);
}

void TextKeys::Reset() {
    Bindings().clear();
    SeenRevision() = Localization::Revision();
    SweepAt() = 64;
}

}  // namespace engine::fui
