#pragma once
#include <string>

#include "engine/fui/GObject.h"

namespace engine::fui {

// How a loader fits what it shows into its rectangle.
enum class LoaderFill { None, Scale, ScaleFree };

// Shows what an address names: "ui://Package/Item" (a component of a loaded package, built once per
// address) or a PNG file path under the resource root. An address that does not resolve logs one
// error naming the address and the loader, and shows a magenta box.
class GLoader : public GObject {
  public:
    std::string url() const { return url_; }
    void SetURL(const std::string& url);
    std::string text() const override { return url_; }
    std::string icon() const override { return url_; }
    void SetIcon(const std::string& url) override { SetURL(url); }

    LoaderFill fill = LoaderFill::Scale;
    bool center = true;
    Color tint = Color::white();

    // The component built from a ui:// address, or nullptr.
    GObject* content() const { return content_.get(); }
    bool broken() const { return broken_; }

    void DrawContent(DrawList& list) override;
    GObject* HitTest(Vector2 globalPoint) override;
    Color color() const override { return tint; }
    void SetColor(Color color) override { tint = color; }

  private:
    Affine2D ContentPlacement(Vector2 contentSize) const;
    void OnDisposing() override;

    std::string url_;
    GObjectPtr content_;
    std::string file_;
    bool broken_ = false;
};

}  // namespace engine::fui
