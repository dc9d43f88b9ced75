/*
 * Turns marked-up text into coloured and clickable runs, places them line by line, then draws them
 * or looks up the link under a point. The displayed text, with its variables already substituted,
 * is parsed into spans; the spans are cut at line breaks, measured and given boxes. Drawing and
 * link lookup both use those boxes, so a click lands on the words as they are drawn. No result is
 * kept between calls, so each draw or lookup follows the current text, format and size.
 */
#include "engine/fui/GRichTextField.h"

#include <algorithm>

namespace engine::fui {

namespace {
const Color kLinkColor{0.2f, 0.45f, 1.0f, 1.0f};

// `at` must not be past the end of `s`, or compare throws; a string shorter than the prefix simply
// compares unequal.
bool StartsWith(const std::string& s, size_t at, std::string_view prefix) {
    return s.compare(at, prefix.size(), prefix) == 0;
}
}  // namespace

std::vector<GRichTextField::Span> GRichTextField::Parse(const std::string& markup, Color baseColor) {
    std::vector<Span> spans;
    std::string link;
    std::vector<Color> colors;
    Span current;
    // Stores the run collected so far and opens a new one with the link and colour in force. It
    // must run before a tag changes either of them, so that the earlier text keeps its old look.
    // Empty runs are dropped, so a tag pair with nothing inside yields no span.
    auto flush = [&]() {
        if (!current.text.empty()) spans.push_back(current);
        current = Span{};
        current.link = link;
        current.hasColor = !colors.empty();
        current.color = colors.empty() ? baseColor : colors.back();
    };
    flush();
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '[') {
            size_t close = markup.find(']', i);
            if (close != std::string::npos) {
                std::string tag = markup.substr(i + 1, close - i - 1);
                bool known = true;
                if (StartsWith(tag, 0, "url=")) {
                    flush();
                    link = tag.substr(4);
                } else if (tag == "/url") {
                    flush();
                    link.clear();
                } else if (StartsWith(tag, 0, "color=")) {
                    flush();
                    // An unreadable colour still pushes an entry, so that its closing tag removes
                    // that entry and not the colour of an enclosing tag.
                    colors.push_back(Color::FromHex(tag.substr(6)).value_or(baseColor));
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    // flush() filled the new span before the tag changed the state, so the link
                    // and colour are set again here.
                    current.link = link;
                    current.hasColor = !colors.empty();
                    current.color = colors.empty() ? baseColor : colors.back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown tag or an unclosed '[' is kept as text. Just one character is taken, so a
        // known tag further on is still found: in "[b[/url]" the "[b" is shown and "[/url]" then
        // works as a tag.
        current.text += markup[i];
        ++i;
    }
    flush();
    return spans;
}

std::vector<GRichTextField::Span> GRichTextField::Spans() const {
    return Parse(displayedText(), textFormat.color);
}

std::vector<GRichTextField::Placed> GRichTextField::Layout() const {
    TextStyle style = Style();
    // Alignment is worked out below for whole lines, so each piece is measured as plain unwrapped
    // text.
    style.align = TextAlign::UpperLeft;
    style.wrap = false;
    const float lineHeight = textFormat.size * 1.25f;
    // Split spans into lines at '\n'.
    std::vector<std::vector<Span>> lines(1);
    for (const Span& span : Spans()) {
        size_t start = 0;
        while (true) {
            size_t nl = span.text.find('\n', start);
            Span piece = span;
            piece.text = span.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // An empty piece is not stored, but its line still exists and takes up height:
            // "a\n\nb" gives three lines, the middle one without pieces.
            if (!piece.text.empty()) lines.back().push_back(piece);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    // For example, the value 5 gives column 2 and row 1, the right end of the middle row.
    int column = static_cast<int>(textFormat.align) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(textFormat.align) / 3;     // 0 top, 1 middle, 2 bottom
    float totalHeight = lineHeight * lines.size();
    // Text taller than the field gives a negative start: at size 28 a line is 35 high, so two
    // lines in a field 40 high start at -15 when centred.
    float y = row == 0 ? 0 : (row == 1 ? (height_ - totalHeight) * 0.5f : height_ - totalHeight);
    std::vector<Placed> placed;
    for (const auto& line : lines) {
        std::vector<float> widths;
        float lineWidth = 0;
        for (const Span& s : line) {
            widths.push_back(DrawList::MeasureText(s.text, style).x);
            lineWidth += widths.back();
        }
        float x = column == 0 ? 0 : (column == 1 ? (width_ - lineWidth) * 0.5f : width_ - lineWidth);
        for (size_t i = 0; i < line.size(); ++i) {
            placed.push_back({line[i], {x, y, widths[i], lineHeight}});
            x += widths[i];
        }
        y += lineHeight;
    }
    return placed;
}

std::string GRichTextField::LinkAt(Vector2 local) const {
    // A link broken over several lines has one box per piece, and each of them answers with the
    // same id.
    for (const Placed& p : Layout())
        if (!p.span.link.empty() && p.box.Contains(local)) return p.span.link;
    return {};
}

void GRichTextField::DrawContent(DrawList& list) {
    TextStyle style = Style();
    style.align = TextAlign::UpperLeft;
    style.wrap = false;
    for (const Placed& p : Layout()) {
        TextStyle s = style;
        // A colour tag wins over the link colour, inside or around a link; plain text takes the
        // colour of the format.
        s.color = p.span.hasColor ? p.span.color : (p.span.link.empty() ? textFormat.color : kLinkColor);
        list.Text(p.span.text, {p.box.x, p.box.y, 0, 0}, s);
        if (!p.span.link.empty()) {
            float underline = p.box.y + textFormat.size * 1.1f;
            // The thickness grows with the font, 1.75 at size 28, and stays at 1 for sizes below
            // 16.
            list.Line({p.box.x, underline}, {p.box.x + p.box.w, underline}, s.color,
                      std::max(1.0f, textFormat.size / 16));
        }
    }
}

uint32_t GRichTextField::HandledPointerEvents() const {
    uint32_t events = GTextField::HandledPointerEvents();
    // Clicks are asked for on behalf of links just while somebody listens for them.
    if (!onClickLink.isEmpty()) events |= kPointerClick;
    return events;
}

void GRichTextField::OnPointerClick(PointerEventData& e) {
    std::string link = LinkAt(GlobalToLocal(e.position));
    // The link is reported before the ordinary click handling, which runs whether or not a link
    // was hit.
    if (!link.empty()) onClickLink.Call(this, link);
    GTextField::OnPointerClick(e);
}

}  // namespace engine::fui
