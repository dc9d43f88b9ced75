/*
 * Resolves an address into either a built component or an image path, then draws it within the
 * loader's rectangle. SetURL clears the previous result first, so at most one of content, file
 * path and broken flag is set when DrawContent chooses. Only a built component goes through
 * ContentPlacement; an image is stretched to the full rectangle.
 */
#include "engine/fui/GLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/fui/UIPackage.h"

namespace engine::fui {

void GLoader::SetURL(const std::string& url) {
    // Repeating a working address keeps the built content, while a broken one is tried again,
    // since it may resolve by now.
    if (url == url_ && !broken_) return;
    url_ = url;
    content_.reset();
    file_.clear();
    broken_ = false;
    if (url.empty()) return;
    if (url.rfind(UIPackage::kURLPrefix, 0) == 0) {
        if (UIPackage::GetItemByURL(url)) content_ = UIPackage::CreateObjectFromURL(url);
        if (!content_) {
            broken_ = true;
            UIPackage::ReportOnce("fui: loader '" + name_ + "' cannot show '" + url + "': no such item");
        }
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(Content::ResourcesRoot() + "/" + url, ec)) {
        broken_ = true;
        UIPackage::ReportOnce("fui: loader '" + name_ + "' cannot show '" + url + "': no such file");
        return;
    }
    file_ = url;
}

Affine2D GLoader::ContentPlacement(Vector2 contentSize) const {
    if (contentSize.x <= 0 || contentSize.y <= 0) return {};
    float sx = 1, sy = 1;
    if (fill == LoaderFill::Scale)
        sx = sy = std::min(width_ / contentSize.x, height_ / contentSize.y);
    else if (fill == LoaderFill::ScaleFree) {
        sx = width_ / contentSize.x;
        sy = height_ / contentSize.y;
    }
    Vector2 offset{0, 0};
    if (center) offset = {(width_ - contentSize.x * sx) * 0.5f, (height_ - contentSize.y * sy) * 0.5f};
    // Scales first, then shifts. Content of 100x100 in a 200x100 loader under Scale gets min(2, 1)
    // = 1 and, centred, an offset of (50, 0); ScaleFree gives 2 by 1 and no offset.
    return Affine2D::Translate(offset) * Affine2D::Scale({sx, sy});
}

void GLoader::DrawContent(DrawList& list) {
    if (broken_) {
        list.FillRect({0, 0, width_, height_}, Color::magenta());
        return;
    }
    if (content_) {
        list.PushTransform(ContentPlacement(content_->size()));
        content_->Draw(list, 1.0f);
        list.PopTransform();
    } else if (!file_.empty()) {
        list.Image(file_, {0, 0, width_, height_}, tint);
    }
}

GObject* GLoader::HitTest(Vector2 globalPoint) {
    return GObject::HitTest(globalPoint);
}

void GLoader::OnDisposing() {
    // The content is held here and not as a child, so the loader has to dispose it itself.
    if (content_) content_->Dispose();
    content_.reset();
}

}  // namespace engine::fui
