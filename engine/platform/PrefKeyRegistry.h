#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Every preference key the game and its layers read or write, each registered by the layer that defines
// it. Text that arrives from outside and would name a preference key (an offer's claim marker) is checked
// against it, so it can never overwrite a value the game keeps, even one not stored yet.
class PrefKeyRegistry {
  public:
    // Keys used exactly as they stand.
    static void Register(std::initializer_list<std::string_view> keys);
    // Families of keys made of a fixed beginning and a part that varies (an account's e-mail, an advert
    // placement's name): every key that begins with one of `prefixes` belongs to the game.
    static void RegisterFamilies(std::initializer_list<std::string_view> prefixes);
    static bool Contains(std::string_view key);
};

}  // namespace engine
