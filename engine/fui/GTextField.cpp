/*
 * Stores a text with optional variables and draws it in the field's format. The stored text is
 * never overwritten by its substituted form: variables are filled in anew for each measurement or
 * draw, so the same template can take new values later. Variables set one at a time wait in a
 * pending map until they are flushed, while a whole new map takes effect at once.
 */
#include "engine/fui/GTextField.h"

namespace engine::fui {

void GTextField::SetText(const std::string& text) {
    text_ = text;
    if (autoSize) FitToText();
}

std::string GTextField::displayedText() const {
    return templateVarsEnabled_ ? ApplyVars(text_, vars_) : text_;
}

GTextField* GTextField::SetVar(const std::string& name, const std::string& value) {
    templateVarsEnabled_ = true;
    pendingVars_[name] = value;
    return this;
}

void GTextField::FlushVars() {
    // Pending values replace those of the same name; variables set earlier under other names stay.
    for (auto& [name, value] : pendingVars_) vars_[name] = value;
    pendingVars_.clear();
    if (autoSize) FitToText();
}

void GTextField::SetTemplateVars(std::map<std::string, std::string> vars) {
    templateVarsEnabled_ = true;
    vars_ = std::move(vars);
    // Values still waiting are dropped, or a later flush would write them over the new map.
    pendingVars_.clear();
    if (autoSize) FitToText();
}

// Works in one pass from left to right. Inserted values are not scanned again, so a value that
// itself contains "{x}" appears literally.
std::string GTextField::ApplyVars(const std::string& text, const std::map<std::string, std::string>& vars) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        // Without a complete pair of braces the loop ends, and the final append copies the rest
        // unchanged.
        if (open == std::string::npos) break;
        size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        std::string inner = text.substr(open + 1, close - open - 1);
        std::string name = inner, fallback;
        bool hasFallback = false;
        // The first '=' splits name from default, so "{a=b=c}" has the default "b=c". A variable
        // that is set wins over the default even when its value is empty.
        if (size_t eq = inner.find('='); eq != std::string::npos) {
            name = inner.substr(0, eq);
            fallback = inner.substr(eq + 1);
            hasFallback = true;
        }
        // In "{a{b}" the first '}' closes the outer brace, giving the name "a{b". The whole part
        // is then copied as it is, and "b" is not looked up.
        bool nested = name.find('{') != std::string::npos;
        if (auto it = vars.find(name); !nested && it != vars.end())
            out += it->second;
        else if (!nested && hasFallback)
            out += fallback;
        else
            out.append(text, open, close - open + 1);
        i = close + 1;
    }
    out.append(text, i, std::string::npos);
    return out;
}

TextStyle GTextField::Style() const {
    TextStyle style;
    style.fontSize = textFormat.size;
    style.color = textFormat.color;
    style.align = textFormat.align;
    // A fully transparent outline counts as none, whatever width the format gives.
    style.outlineWidth = textFormat.outlineColor.a > 0 ? textFormat.outline : 0;
    style.outlineColor = textFormat.outlineColor;
    style.wrap = wordWrap;
    style.bold = textFormat.bold;
    return style;
}

void GTextField::FitToText() {
    Vector2 measured = DrawList::MeasureText(displayedText(), Style());
    SetSize(measured.x, measured.y);
}

void GTextField::DrawContent(DrawList& list) {
    std::string shown = displayedText();
    if (shown.empty()) return;
    list.Text(shown, {0, 0, width_, height_}, Style());
}

}  // namespace engine::fui
