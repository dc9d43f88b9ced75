#pragma once
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/fui/GObject.h"

namespace engine::fui {

// Look of a text field.
struct TextFormat {
    float size = 28;
    Color color = Color::black();
    TextAlign align = TextAlign::UpperLeft;
    Color outlineColor = Color::clear();
    float outline = 0;
    bool bold = false;
};

// A text. With template variables on, "{name}" parts of the text are replaced by the variable's
// value ("{name=default}" shows the default while the variable is unset; unknown names stay as
// they are).
class GTextField : public GObject {
  public:
    std::string text() const override { return text_; }
    void SetText(const std::string& text) override;
    // The text as drawn (variables substituted).
    std::string displayedText() const;

    TextFormat textFormat;
    bool wordWrap = false;
    // Grows the object to the text's size when set (labels made in code).
    bool autoSize = false;

    bool templateVarsEnabled() const { return templateVarsEnabled_; }
    void SetTemplateVarsEnabled(bool on) { templateVarsEnabled_ = on; }
    // Sets one variable (switching variables on); takes effect at FlushVars() or the next SetVar of
    // a flushed field. Answers the field so calls chain.
    GTextField* SetVar(const std::string& name, const std::string& value);
    // Applies the variables set since the last flush.
    void FlushVars();
    // Replaces all variables at once and applies them.
    void SetTemplateVars(std::map<std::string, std::string> vars);
    const std::map<std::string, std::string>& templateVars() const { return vars_; }

    Color color() const override { return textFormat.color; }
    void SetColor(Color color) override { textFormat.color = color; }
    void DrawContent(DrawList& list) override;

    // The substitution rule, exposed for tests and rich text.
    static std::string ApplyVars(const std::string& text, const std::map<std::string, std::string>& vars);

  protected:
    TextStyle Style() const;
    void FitToText();

    std::string text_;
    bool templateVarsEnabled_ = false;
    std::map<std::string, std::string> vars_;
    std::map<std::string, std::string> pendingVars_;
};

}  // namespace engine::fui
