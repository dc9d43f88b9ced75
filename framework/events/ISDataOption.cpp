/*
 * Marks data slots for saving and passes immediate saves to one saver callback shared by all
 * slots.
 */
#include "framework/events/ISDataOption.h"

#include "engine/core/Log.h"

namespace {
ISDataOption::Saver& CurrentSaver() {
    static ISDataOption::Saver saver;
    return saver;
}
}  // namespace

void ISDataOption::SetDirty(bool saveOnUpdate) {
    isDirty = true;
    // Makes the slot due at once by pretending the full interval has passed.
    if (saveOnUpdate) savePassTime = saveInterval;
}

bool ISDataOption::SaveNow() {
    if (!CurrentSaver()) {
        // Clearing the dirty mark here would lose the change without a word.
        engine::Log::Error("ISDataOption: the data slot '" + name +
                           "' was not saved: no data manager is installed to save it");
        return false;
    }
    // The dirty mark is not touched here; clearing it is left to the saver.
    CurrentSaver()(*this);
    return true;
}

void ISDataOption::SetSaver(Saver saver) {
    CurrentSaver() = std::move(saver);
}
