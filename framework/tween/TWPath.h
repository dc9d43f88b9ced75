#pragma once
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/tween/PathTween.h"
#include "framework/tween/TWAction.h"

// The target follows a path of points from where it is: a UI object's x and y, a transform's world
// position (the engine's path tween); a dummy tween on a body. `_pathMode` says which axis of a
// transform turns along the direction of travel.
class TWPath : public TWAction {
  public:
    TWPath(float duration, std::vector<engine::Vector3> path, engine::tween::PathType pathType,
           engine::tween::PathLookAxis pathMode, int resolution, std::optional<engine::Color> gizmoColor)
        : TWAction(duration),
          _path(std::move(path)),
          _pathType(pathType),
          _pathMode(pathMode),
          _resolution(resolution < 2 ? 1 : resolution),
          _gizmoColor(gizmoColor) {}
    engine::tween::TweenPtr ApplyTween(engine::fui::GObject* target) override;
    engine::tween::TweenPtr ApplyTween(engine::Transform* target) override;

    int resolution() const { return _resolution; }

  protected:
    std::vector<engine::Vector3> _path;
    engine::tween::PathType _pathType;
    engine::tween::PathLookAxis _pathMode;
    int _resolution;
    std::optional<engine::Color> _gizmoColor;
};
