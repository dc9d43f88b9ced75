/*
 * Clears and then sets a trigger on an object's Animator; a null object counts as having no
 * animator.
 */
#include "battle/BattleAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void BattleAnim::Trigger(engine::GameObject* object, const std::string& trigger) {
    auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    animator->ResetTrigger(trigger);
    animator->SetTrigger(trigger);
}
