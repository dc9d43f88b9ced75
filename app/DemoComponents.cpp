/*
 * Binds the demo components' type, field and method names, as content writes them, to the C++
 * classes and members. Registration only fills the registry and creates no component. The strings
 * are matched at run time, so renaming a member here without its string, or the string without the
 * content, is not caught by the compiler.
 */
#include "app/DemoComponents.h"

#include "app/DemoAnimatorDriver.h"
#include "app/DemoClickCounter.h"
#include "app/DemoFallingBody.h"
#include "app/DemoFuiDialog.h"
#include "app/DemoListFiller.h"
#include "app/DemoSequence.h"
#include "app/DemoStatus.h"
#include "app/DemoTriggerSound.h"
#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace app {
using engine::ComponentRegistry;

void RegisterDemoComponents() {
    // The engine types the demo scene uses.
    engine::RegisterEngineComponents();

    ComponentRegistry::Register<DemoSequence>("DemoSequence")
        .Field("coroutineSeconds", &DemoSequence::coroutineSeconds)
        .Field("invokeSeconds", &DemoSequence::invokeSeconds);
    // No field is listed: reported_ is state of the run, not a setting.
    ComponentRegistry::Register<DemoFallingBody>("DemoFallingBody");
    ComponentRegistry::Register<DemoTriggerSound>("DemoTriggerSound");
    // Count is registered as a method so that a button's onClick can name it.
    ComponentRegistry::Register<DemoClickCounter>("DemoClickCounter")
        .Field("label", &DemoClickCounter::label)
        .Field("prefix", &DemoClickCounter::prefix)
        .Method("Count", &DemoClickCounter::Count);
    // Both handlers are registered because the drop-down passes an index and the text input a
    // string.
    ComponentRegistry::Register<DemoStatus>("DemoStatus")
        .Field("label", &DemoStatus::label)
        .Field("choices", &DemoStatus::choices)
        .Method("ShowChoice", &DemoStatus::ShowChoice)
        .Method("ShowText", &DemoStatus::ShowText);
    ComponentRegistry::Register<DemoListFiller>("DemoListFiller")
        .Field("item", &DemoListFiller::item)
        .Field("count", &DemoListFiller::count)
        .Field("prefix", &DemoListFiller::prefix);
    ComponentRegistry::Register<DemoAnimatorDriver>("DemoAnimatorDriver")
        .Field("trigger", &DemoAnimatorDriver::trigger)
        .Field("interval", &DemoAnimatorDriver::interval)
        .Field("boolName", &DemoAnimatorDriver::boolName);
    ComponentRegistry::Register<DemoFuiDialog>("DemoFuiDialog");
}

}  // namespace app
