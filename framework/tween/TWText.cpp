/*
 * Counts a number from one value to another and shows or reports each step. The getters return the
 * fixed start value instead of reading the target, so the count does not depend on what the text
 * showed before. The setters write formatted text, fill a template variable or call the step
 * callback.
 */
#include "framework/tween/TWText.h"

#include "engine/core/Transform.h"
#include "engine/fui/GTextField.h"
#include "engine/tween/Tweens.h"
#include "framework/currency/Currency.h"
#include "framework/tween/TWTarget.h"
#include "framework/util/Util.h"

using namespace engine;
using namespace engine::tween;

std::string TWTextIntFromTo::Format(int64_t value) const {
    std::string text;
    switch (_numberMode) {
        case NumberMode::Normal:
            text = std::to_string(value);
            break;
        case NumberMode::KMBT:
            text = Util::ToKMBTUnitString(value);
            break;
        // The value is in 1/10000 dollar, so 12500 is passed on as 1.25.
        case NumberMode::Currency:
            text = currency::Currency::ToRateMoneyString(static_cast<double>(value) * 0.0001, false);
            break;
        case NumberMode::Thousand:
            text = Util::ToThousandsString(value);
            break;
        case NumberMode::ThousandAtom:
            text = Util::ToThousandAtomString(value, 3);
            break;
    }
    // An empty result, which a mode outside the enum also gives, stays empty rather than showing a
    // bare prefix and suffix.
    if (text.empty()) return text;
    return _prefix + text + _suffix;
}

TweenPtr TWTextIntFromTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    // The setter needs Format and its fields on every step, so it keeps the action alive. This
    // requires the action to be owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = std::static_pointer_cast<TWTextIntFromTo>(shared_from_this());
    const int64_t from = _fromV;
    auto tween = Tweens::To<int64_t>([from] { return from; },
                                     [ui, self](int64_t v) {
                                         if (fui::GObject* o = ui.get()) o->SetText(self->Format(v));
                                     },
                                     _toV, _duration);
    return Settle(tween);
}

TweenPtr TWTextTemplateValueFromTo::ApplyTween(fui::GObject* target) {
    TWUiTarget ui(target);
    const int64_t from = _fromV;
    const std::string key = _key;
    auto tween = Tweens::To<int64_t>([from] { return from; },
                                     [ui, key](int64_t v) {
                                         fui::GObject* o = ui.get();
                                         // An object that is not a text field is left alone while
                                         // the tween still runs its time.
                                         fui::GTextField* field = o ? o->asTextField() : nullptr;
                                         if (field) field->SetVar(key, std::to_string(v))->FlushVars();
                                     },
                                     _toV, _duration);
    return Settle(tween);
}

TweenPtr TWNumberFromTo::ApplyTween(Transform* target) {
    return Make(target);
}

TweenPtr TWNumberFromTo::Make(Object* target) {
    const float from = _fromV;
    // The step callback is itself the setter, so it is called without checking whether a target
    // still exists.
    auto tween = Tweens::To<float>([from] { return from; }, _stepCallback, _toV, _duration);
    if (target) tween->SetTarget(target);
    return Settle(tween);
}
