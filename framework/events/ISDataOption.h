#pragma once
#include <any>
#include <functional>
#include <string>
#include <typeindex>

// One persisted data slot of the framework's data manager: a name, a record and when to save it.
class ISDataOption {
  public:
    virtual ~ISDataOption() = default;

    bool isDirty = false;
    // Seconds between saves of a dirty slot.
    float saveInterval = 10;
    // Seconds since the last save; the data manager saves a dirty slot once it reaches saveInterval.
    float savePassTime = 0;
    std::string name;

    virtual std::type_index dataType() const = 0;
    // The record as a type-erased value; setting a value of another type is refused (false).
    virtual std::any storeObject() const = 0;
    virtual bool SetStoreObject(const std::any& value) = 0;

    // Marks the slot dirty; with `saveOnUpdate` the data manager's next update saves it.
    void SetDirty(bool saveOnUpdate);
    // Asks the data manager to save this slot at once. False (logged, the slot left dirty) when no data
    // manager is installed to save it.
    bool SaveNow();

    // How the data manager saves a slot (installed by it).
    using Saver = std::function<void(ISDataOption&)>;
    static void SetSaver(Saver saver);
};
