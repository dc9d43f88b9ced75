/*
 * Makes the UI component types known to the component registry under fixed names.
 * RegisterUiComponents handles one type at a time and chains onto it the data members, custom
 * readers and methods that can be reached by name. ReadFillMethod and ReadContentType are the
 * custom readers: they turn a JSON string into a value and report bad input through the
 * FieldContext. The quoted names are what content refers to, so changing one breaks content that
 * uses it, while renaming the C++ member behind it does not.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentCheck.h"
#include "engine/platform/Localization.h"
#include "engine/render/TextAlignNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
bool ReadFillMethod(Image& image, const nlohmann::json& j, FieldContext& ctx) {
    // The string test must come first, since get<std::string>() throws on another JSON type. A
    // number such as 3 therefore ends in the error message. The comma expression reports the error
    // and then returns false.
    if (!j.is_string() || !Image::ParseFillMethod(j.get<std::string>(), image.fillMethod))
        return ctx.Error("fillMethod must be \"None\", \"Horizontal\", \"Vertical\" or \"Radial360\""), false;
    return true;
}

bool ReadContentType(InputField& field, const nlohmann::json& j, FieldContext& ctx) {
    // Works like ReadFillMethod and parses straight into the component's field. The names in the
    // message are written out by hand, so they have to be kept in step with what ParseContentType
    // accepts.
    if (!j.is_string() || !InputField::ParseContentType(j.get<std::string>(), field.contentType))
        return ctx.Error(
                   "contentType must be \"Standard\", \"Password\", \"IntegerNumber\", \"DecimalNumber\" or "
                   "\"EmailAddress\""),
               false;
    return true;
}
}  // namespace

// The registry learns these names only when this runs, so it belongs before the loading of content
// that uses them. A new member of a component cannot be set by name until it is added to the chain
// of its type.
void RegisterUiComponents() {
    // UISystem reads sortingOrder when it stacks canvases for picking; a higher number is hit
    // first.
    ComponentRegistry::Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    // The initialisers in UIRect stand for whatever is not written: a 100 by 100 box centred in
    // its parent, which directly under the design screen puts its corner at (910, 490).
    ComponentRegistry::Register<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta)
        .Field("clipChildren", &UIRect::clipChildren);
    // fillMethod goes through Custom because it is given as a name that ReadFillMethod has to
    // parse and check.
    ComponentRegistry::Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("shape", &Image::shape)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("outlineColor", &Image::outlineColor)
        .Field("outlineWidth", &Image::outlineWidth)
        .Field("image", &Image::image)
        .Custom("fillMethod", ReadFillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("raycastTarget", &Image::raycastTarget);
    ComponentRegistry::Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("raycastTarget", &Text::raycastTarget);
    // Method exposes a member function by name, next to the data members bound with Field.
    ComponentRegistry::Register<Button>("Button")
        .Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("targetGraphic", &Button::targetGraphic)
        .Method("Click", &Button::Click);
    // Field binds the member isOn itself, so a value written through it does not pass through
    // SetIsOn. The method is registered separately for callers that want the setter.
    ComponentRegistry::Register<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    // As with Toggle, value is the bare member and SetValue the setter that can be called by name.
    ComponentRegistry::Register<Dropdown>("Dropdown")
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("interactable", &Dropdown::interactable)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("fontSize", &Dropdown::fontSize)
        .Field("textColor", &Dropdown::textColor)
        .Field("backgroundColor", &Dropdown::backgroundColor)
        .Field("outlineColor", &Dropdown::outlineColor)
        .Field("highlightColor", &Dropdown::highlightColor)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("maxVisibleItems", &Dropdown::maxVisibleItems)
        .Method("SetValue", &Dropdown::SetValue);
    // text and SetText are split in the same way, and contentType is parsed by ReadContentType, so
    // an unknown name is reported as an error.
    ComponentRegistry::Register<InputField>("InputField")
        .Field("text", &InputField::text)
        .Field("placeholder", &InputField::placeholder)
        .Custom("contentType", ReadContentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("fontSize", &InputField::fontSize)
        .Field("textColor", &InputField::textColor)
        .Field("placeholderColor", &InputField::placeholderColor)
        .Field("backgroundColor", &InputField::backgroundColor)
        .Field("outlineColor", &InputField::outlineColor)
        .Field("alpha", &InputField::alpha)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Method("SetText", &InputField::SetText);
    ComponentRegistry::Register<LocalizedText>("LocalizedText").Field("key", &LocalizedText::key);
    // Not a component: this hands ContentCheck the function to use for "lang/" content. Validate
    // is only passed along here, not called.
    ContentCheck::RegisterValidator("lang/", Localization::Validate);
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup")
        .Field("columns", &LayoutGroup::columns)
        .Field("cellSize", &LayoutGroup::cellSize)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("padding", &LayoutGroup::padding)
        .Field("fitContent", &LayoutGroup::fitContent);
}

}  // namespace engine
