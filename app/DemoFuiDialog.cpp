/*
 * Looks up the dialog's parts by name at start and attaches listeners that do the rest. Apart from
 * the dialog itself each part is optional: a missing one only loses its own behaviour. The
 * listeners hold plain pointers to parts of the dialog, so they rely on those parts living as long
 * as the listeners can fire.
 */
#include "app/DemoFuiDialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fui/Controller.h"
#include "engine/fui/GComponent.h"
#include "engine/fui/GRichTextField.h"
#include "engine/fui/GTextInput.h"
#include "engine/fui/Transition.h"
#include "engine/fui/UIPanel.h"

namespace app {
using namespace engine;
using namespace engine::fui;

void DemoFuiDialog::Start() {
    auto* panel = GetComponent<UIPanel>();
    GComponent* dialog = panel ? panel->ui() : nullptr;
    if (!dialog) {
        Log::Error("demo: " + transform()->Path() + " shows no UI package dialog");
        return;
    }
    // Held through a Ref and checked on each click, so the source may be destroyed before the
    // dialog.
    Ref<AudioSource> sound(GetComponent<AudioSource>());
    auto tick = [sound] {
        if (AudioSource* s = sound.get()) s->PlayOneShot(s->clip);
    };
    Controller* page = dialog->GetController("page");
    if (GObject* next = dialog->GetChild("nextBtn"); next && page)
        next->onClick.Add([page, tick] {
            // Wraps round to the first page: with 3 pages, index 2 gives (2 + 1) % 3 = 0.
            page->SetSelectedIndex((page->selectedIndex() + 1) % page->pageCount());
            tick();
        });
    if (page) page->onChanged.Add([page] { Log::Info("demo: dialog page " + page->selectedPage()); });
    if (GObject* shake = dialog->GetChild("shakeBtn"))
        shake->onClick.Add([dialog, tick] {
            if (Transition* t = dialog->GetTransition("shake")) t->Play();
            tick();
        });
    GRichTextField* welcome =
        dialog->GetChild("welcome") ? dialog->GetChild("welcome")->asRichTextField() : nullptr;
    if (GObject* input = dialog->GetChild("nameInput"); input && input->asTextInput() && welcome) {
        GTextInput* name = input->asTextInput();
        name->onChanged.Add([name, welcome] {
            // An emptied name falls back to "guest"; FlushVars then applies the new value to the
            // text.
            welcome->SetVar("player", name->text().empty() ? "guest" : name->text())->FlushVars();
        });
    }
    if (welcome)
        welcome->onClickLink.Add([](EventContext& e) {
            Log::Info("demo: link '" + std::any_cast<std::string>(e.data) + "' clicked");
        });
    if (Transition* pop = dialog->GetTransition("pop")) {
        // Centres the pivot before playing, so scaling works from the dialog's middle.
        dialog->SetPivot(0.5f, 0.5f);
        pop->Play();
    }
}

}  // namespace app
