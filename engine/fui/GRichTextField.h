#pragma once
#include <string>
#include <vector>

#include "engine/fui/GTextField.h"

namespace engine::fui {

// A text with links: "[url=ID]words[/url]" shows the words as a link; a click on it raises
// onClickLink with the id (a std::string in EventContext::data). "[color=#RRGGBB]…[/color]" colours
// a part. Template variables work as in GTextField.
class GRichTextField : public GTextField {
  public:
    struct Span {
        std::string text;
        std::string link;  // "" when the span is no link
        Color color;
        bool hasColor = false;
    };

    EventListener onClickLink;

    // The displayed text split into spans (markup removed).
    std::vector<Span> Spans() const;
    // The link id under a point in local coordinates, or "".
    std::string LinkAt(Vector2 local) const;

    void DrawContent(DrawList& list) override;
    uint32_t HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData& e) override;

    // Markup parsing, exposed for tests.
    static std::vector<Span> Parse(const std::string& markup, Color baseColor);

  private:
    struct Placed {
        Span span;
        DrawRect box;
    };
    std::vector<Placed> Layout() const;
};

}  // namespace engine::fui
