#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers of world sprites, drawn in list order (a later layer is on top).
// "Default" is always present; an unknown name is reported once and drawn on "Default".
class SortingLayers {
  public:
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
    // Replaces the list (a project setting); "Default" is added at the front when missing.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();

  private:
    static std::vector<std::string>& List();
    static std::vector<std::string>& Reported();
};

}  // namespace engine
