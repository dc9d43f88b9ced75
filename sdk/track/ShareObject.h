#pragma once
#include <any>
#include <map>
#include <string>

namespace sdk {

// The process-wide store of shared objects by name (main thread only).
class ShareObject {
  public:
    // Replaces an existing value.
    static void Add(const std::string& key, std::any value) { objs()[key] = std::move(value); }
    // The value, or an empty std::any when absent.
    static std::any Get(const std::string& key);
    static bool ContainsKey(const std::string& key) { return objs().count(key) > 0; }
    static bool Has(const std::string& key) { return ContainsKey(key); }
    static void Remove(const std::string& key) { objs().erase(key); }
    static void Clear() { objs().clear(); }
    static std::map<std::string, std::any>& objs();
};

}  // namespace sdk
