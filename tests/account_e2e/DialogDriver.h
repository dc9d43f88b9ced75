#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/fui/FuiModule.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRoot.h"
#include "engine/fui/GTextInput.h"
#include "engine/input/InputModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UISystem.h"

namespace account_e2e {

// Plays the account dialogs as a player would, headless: finds what is shown on the UI root by its package
// item, taps children at their place on screen through the UI system, and types into fields with the
// keyboard.
class DialogDriver {
  public:
    // Adds the input, UI, tween and UI-package modules to a world (after its HTTP module).
    static void AddUiModules(engine::World& world) {
        world.AddModule<engine::InputModule>();
        world.AddModule<engine::UISystem>();
        world.AddModule<engine::tween::TweenModule>();
        world.AddModule<engine::fui::FuiModule>();
    }

    // The shown component built from "ui://Package/item" (the content of an open dialog), or nullptr. Of two,
    // the one on top (a dialog still animating out lies below the one that replaced it).
    static engine::fui::GComponent* Shown(const std::string& package, const std::string& item) {
        return Find(engine::fui::GRoot::inst(), "ui://" + package + "/" + item);
    }

    // Presses and releases the pointer at the centre of the object on screen; false when something else is
    // on top there or the object is missing.
    static bool Tap(engine::fui::GObject* object) {
        engine::UISystem* ui = engine::UISystem::Current();
        if (!object || !ui) return false;
        engine::DrawRect r = object->GlobalRect();
        engine::Vector2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        if (!ui->PointerDown(0, at)) return false;
        ui->PointerUp(0, at);
        return true;
    }
    static bool Tap(engine::fui::GComponent* content, const std::string& path) {
        return content && Tap(content->GetChildByPath(path));
    }

    // Taps the field's input, types the text and leaves with Tab (a commit).
    static bool Type(engine::fui::GComponent* content, const std::string& field, const std::string& text) {
        engine::fui::GObject* input = content ? content->GetChildByPath(field + ".input") : nullptr;
        if (!input || !Tap(input)) return false;
        engine::UISystem* ui = engine::UISystem::Current();
        for (size_t i = 0; i < 300 && !input->text().empty(); ++i) ui->PressKey(engine::UIKey::Backspace);
        ui->TypeText(text);
        ui->PressKey(engine::UIKey::Tab);
        return input->text() == text;
    }

  private:
    static engine::fui::GComponent* Find(engine::fui::GComponent* at, const std::string& url) {
        const auto& children = at->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            engine::fui::GComponent* com = (*it)->asCom();
            if (!com || !com->visible() || com->isDisposed()) continue;
            if (com->resourceURL() == url) return com;
            if (engine::fui::GComponent* found = Find(com, url)) return found;
        }
        return nullptr;
    }
};

}  // namespace account_e2e
