#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class ObjectPlan;

namespace json_detail {
// A node of a loaded content document, with where it came from (for copies and error lines).
struct SourceNode {
    std::shared_ptr<const nlohmann::json> document;
    const nlohmann::json* node = nullptr;
    std::string file;
    std::string pointer;  // JSON pointer of the node inside the file
    // How to build the node, made at the first build from it (see ObjectPlan::Of).
    mutable std::shared_ptr<const ObjectPlan> plan;
};
}  // namespace json_detail

// An object tree loaded from content, ready to be instantiated. Empty when loading failed.
class Prefab {
  public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const json_detail::SourceNode> source) : source_(std::move(source)) {}

    bool valid() const { return source_ != nullptr; }
    explicit operator bool() const { return valid(); }
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    const std::shared_ptr<const json_detail::SourceNode>& source() const { return source_; }

  private:
    std::shared_ptr<const json_detail::SourceNode> source_;
    std::string path_;
};

}  // namespace engine
