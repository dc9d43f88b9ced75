/*
 * Holds the single map behind the store, built on first use; Get copies values and inserts
 * nothing.
 */
#include "sdk/track/ShareObject.h"

namespace sdk {

std::map<std::string, std::any>& ShareObject::objs() {
    static std::map<std::string, std::any> _objects;
    return _objects;
}

std::any ShareObject::Get(const std::string& key) {
    auto it = objs().find(key);
    return it == objs().end() ? std::any() : it->second;
}

}  // namespace sdk
