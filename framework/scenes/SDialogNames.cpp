/*
 * Resolves child names against the bound content and applies reads and writes to what it finds.
 * Every accessor goes through Find, which returns null when nothing is bound or matched; reads
 * then give an empty string or false, and writes do nothing. Has is the one silent query, the
 * others log the miss.
 */
#include "framework/scenes/SDialogNames.h"

#include "engine/core/Log.h"
#include "engine/fui/GComponent.h"

void SDialogNames::Bind(engine::fui::GComponent* content, std::string owner) {
    content_ = content;
    owner_ = std::move(owner);
}

engine::fui::GObject* SDialogNames::Find(std::string_view name, bool report) const {
    engine::fui::GObject* child = nullptr;
    // A plain "title" is looked up among direct children, while "panel.title" is followed as a
    // path.
    if (content_)
        child = name.find('.') == std::string_view::npos ? content_->GetChild(name)
                                                         : content_->GetChildByPath(name);
    if (!child && report) {
        const std::string line = "SDialog: no child '" + std::string(name) + "' in " +
                                 (owner_.empty() ? std::string("a dialog without content") : owner_);
        // The last line is shared by all instances and only immediate repeats are dropped: misses
        // of A, A, B, A log three lines.
        static std::string lastLine;  // a refresh loop asks for the same child every frame
        if (line != lastLine) engine::Log::Error(line);
        lastLine = line;
    }
    return child;
}

engine::fui::GObject* SDialogNames::operator[](std::string_view name) const {
    return Find(name, true);
}

bool SDialogNames::Has(std::string_view name) const {
    return Find(name, false) != nullptr;
}

std::string SDialogNames::text(std::string_view name) const {
    engine::fui::GObject* child = Find(name, true);
    return child ? child->text() : std::string();
}

void SDialogNames::SetText(std::string_view name, const std::string& text) const {
    if (engine::fui::GObject* child = Find(name, true)) child->SetText(text);
}

bool SDialogNames::visible(std::string_view name) const {
    engine::fui::GObject* child = Find(name, true);
    return child && child->visible();
}

void SDialogNames::SetVisible(std::string_view name, bool visible) const {
    if (engine::fui::GObject* child = Find(name, true)) child->SetVisible(visible);
}

void SDialogNames::SetIcon(std::string_view name, const std::string& url) const {
    if (engine::fui::GObject* child = Find(name, true)) child->SetIcon(url);
}
