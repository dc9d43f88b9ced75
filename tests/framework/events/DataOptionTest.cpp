/*
 * Exercises a typed data slot: marking it dirty, storing and reading its value through std::any,
 * and saving it. The saver is static and shared by all slots, so the first test sets it back to
 * null when done and the second clears it before relying on its absence.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/events/SDataOption.h"

namespace {

TEST(DataOption, DirtyMarksAndTypedStore) {
    SDataOption<std::string> slot;
    slot.name = "profile";
    slot.SetDirty(false);
    EXPECT_TRUE(slot.isDirty);
    EXPECT_FLOAT_EQ(slot.savePassTime, 0);
    slot.SetDirty(true);  // saved on the data manager's next update
    // SetDirty(true) raises savePassTime to saveInterval, so the wait counts as already over.
    EXPECT_FLOAT_EQ(slot.savePassTime, slot.saveInterval);

    EXPECT_TRUE(slot.SetStoreObject(std::any(std::string("Ada"))));
    EXPECT_EQ(slot.data, "Ada");
    EXPECT_FALSE(slot.SetStoreObject(std::any(42)));  // not a string: refused, data kept
    const std::any stored = slot.storeObject();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    const std::string* text = std::any_cast<std::string>(&stored);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "Ada");
    EXPECT_EQ(slot.dataType(), typeid(std::string));

    std::string saved;
    ISDataOption::SetSaver([&](ISDataOption& s) {
        saved = s.name;
        s.isDirty = false;
    });
    EXPECT_TRUE(slot.SaveNow());
    EXPECT_EQ(saved, "profile");
    EXPECT_FALSE(slot.isDirty);
    ISDataOption::SetSaver(nullptr);
}

TEST(DataOption, SavingWithoutADataManagerKeepsTheSlotDirtyAndSaysSo) {
    ISDataOption::SetSaver(nullptr);
    SDataOption<int> slot;
    slot.name = "coins";
    slot.SetDirty(false);
    engine::LogCapture capture;
    EXPECT_FALSE(slot.SaveNow());
    EXPECT_TRUE(slot.isDirty) << "the change is still to be saved";
    EXPECT_TRUE(capture.Contains("'coins' was not saved"));
}

}  // namespace
