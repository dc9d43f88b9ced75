#pragma once
#include "framework/events/ISDataOption.h"

// A data slot holding a record of type T.
template <class T>
class SDataOption : public ISDataOption {
  public:
    T data{};

    std::type_index dataType() const override { return typeid(T); }
    std::any storeObject() const override { return data; }
    bool SetStoreObject(const std::any& value) override {
        const T* typed = std::any_cast<T>(&value);
        if (!typed) return false;
        data = *typed;
        return true;
    }
};
