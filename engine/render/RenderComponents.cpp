/*
 * Ties the JSON keys of content to members of the two world rendering components. Most keys are
 * bound straight to a member pointer, while a sprite's shape goes through ReadShape because only
 * certain names are accepted. The registration has to run before content that uses these
 * components is loaded.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextAlignNames.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {
bool ReadShape(SpriteRenderer& sprite, const nlohmann::json& j, FieldContext& ctx) {
    // The type test must come first: get<std::string>() throws on a JSON value that is not a
    // string. On a bad value the comma operator reports the error and then yields false, leaving
    // sprite.shape unchanged.
    if (!j.is_string() || !SpriteRenderer::IsKnownShape(j.get<std::string>()))
        return ctx.Error(
                   "shape must be \"rect\", \"roundrect\", \"circle\", \"ellipse\", \"polygon\" or \"line\""),
               false;
    sprite.shape = j.get<std::string>();
    return true;
}
}  // namespace

void RegisterRenderComponents() {
    // The strings are the keys content uses, so renaming a member is harmless but changing a
    // string breaks existing content.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Custom("shape", ReadShape)
        .Field("size", &SpriteRenderer::size)
        .Field("radius", &SpriteRenderer::radius)
        .Field("points", &SpriteRenderer::points)
        .Field("color", &SpriteRenderer::color)
        .Field("outlineColor", &SpriteRenderer::outlineColor)
        .Field("outlineWidth", &SpriteRenderer::outlineWidth)
        .Field("lineWidth", &SpriteRenderer::lineWidth)
        .Field("image", &SpriteRenderer::image)
        .Field("sortingLayer", &SpriteRenderer::sortingLayer)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("alignment", &TextMesh::alignment)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("bold", &TextMesh::bold)
        .Field("sortingLayer", &TextMesh::sortingLayer)
        .Field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace engine
