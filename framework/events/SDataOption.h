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
        if (value.type() != typeid(T)) return false;
        data = std::any_cast<const T&>(value);
        return true;
    }
};
