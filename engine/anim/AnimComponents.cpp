/*
 * Makes Animator available to content under that name, with a custom reader that passes each entry
 * of "clips" to AnimClip::FromJson, plain fields for the controller and speed, and a callable
 * "SetTrigger" that goes through FireTrigger.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Custom("clips",
                [](Animator& animator, const nlohmann::json& j, FieldContext& ctx) {
                    if (!j.is_array()) return ctx.Error("expected a list of clips"), false;
                    ContentErrors errors;
                    errors.SetQuiet(true);
                    bool ok = true;
                    for (size_t i = 0; i < j.size(); ++i) {
                        // A bad entry is left out while the good ones around it are still added;
                        // the field as a whole then reports failure.
                        if (auto clip = AnimClip::FromJson(j[i], "clips/" + std::to_string(i), errors))
                            animator.clips.push_back(*clip);
                        else
                            ok = false;
                    }
                    for (const auto& e : errors.entries()) ctx.Error(e.where + ": " + e.message);
                    return ok;
                })
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::FireTrigger);
}

}  // namespace engine
