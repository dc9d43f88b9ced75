/*
 * Drives Input through each frame: BeginFrame has to come before ApplyQueuedEvents, or it would
 * wipe the presses just applied.
 */
#include "engine/input/InputModule.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

InputModule::InputModule() {
    Input::Reset();
    ScriptedInput::Clear();
}

void InputModule::CollectInput() {
    Input::BeginFrame();
    ScriptedInput::RunStep();
    Input::ApplyQueuedEvents();
}

void InputModule::Shutdown() {
    Input::Reset();
    ScriptedInput::Clear();
    Input::SetPointerConsumer({});
}

}  // namespace engine
