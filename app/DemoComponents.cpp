#include "app/DemoComponents.h"

#include "app/DemoSequence.h"
#include "engine/core/ComponentRegistry.h"

namespace app {
using engine::ComponentRegistry;

void RegisterDemoComponents() {
    ComponentRegistry::Register<DemoSequence>("DemoSequence")
        .Field("coroutineSeconds", &DemoSequence::coroutineSeconds)
        .Field("invokeSeconds", &DemoSequence::invokeSeconds);
}

}  // namespace app
