/*
 * Marks data slots for saving and passes immediate saves to one process-wide saver.
 */
#include "framework/events/ISDataOption.h"

namespace {
ISDataOption::Saver& CurrentSaver() {
    static ISDataOption::Saver saver;
    return saver;
}
}  // namespace

void ISDataOption::SetDirty(bool saveOnUpdate) {
    isDirty = true;
    // Filling the elapsed time makes the interval count as already over.
    if (saveOnUpdate) savePassTime = saveInterval;
}

void ISDataOption::SaveNow() {
    if (CurrentSaver())
        CurrentSaver()(*this);
    else
        isDirty = false;
}

void ISDataOption::SetSaver(Saver saver) {
    CurrentSaver() = std::move(saver);
}
