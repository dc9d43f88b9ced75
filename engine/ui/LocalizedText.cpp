/*
 * Looks up the string for a key and writes it into one component on the same object. Each frame it
 * compares the stored revision with Localization's, so the lookup is repeated only after a change.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Awake() {
    Refresh();
}

void LocalizedText::Update() {
    if (!shown_ || shownRevision_ != Localization::Revision()) Refresh();
}

void LocalizedText::Refresh() {
    shown_ = true;
    // Stored before the early return, so an empty key or a failed lookup of a target is not
    // retried, or logged, every frame.
    shownRevision_ = Localization::Revision();
    if (key.empty()) return;
    const std::string text = Localization::Get(key);
    if (auto* label = gameObject()->GetComponent<Text>())
        label->text = text;
    else if (auto* mesh = gameObject()->GetComponent<TextMesh>())
        mesh->text = text;
    else if (auto* field = gameObject()->GetComponent<InputField>())
        field->placeholder = text;
    else
        Log::Error("LocalizedText \"" + key + "\" on " + gameObject()->name() +
                   ": the object has no text to fill");
}

}  // namespace engine
