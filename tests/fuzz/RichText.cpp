// Rich-text markup ("[url=ID]...[/url]", "[color=#RRGGBB]...[/color]"): split into spans; the spans never
// hold more text than the markup.
#include <string>

#include "FuzzSupport.h"
#include "engine/fui/GRichTextField.h"

using engine::fui::GRichTextField;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string markup(fuzz::Text(data, size));
    size_t shown = 0;
    for (const GRichTextField::Span& span : GRichTextField::Parse(markup, engine::Color::black())) {
        shown += span.text.size();
        if (span.link.size() > markup.size()) fuzz::Fail();
    }
    if (shown > markup.size()) fuzz::Fail();
    return 0;
}
