#pragma once
#include <memory>

#include "engine/ui/UIInput.h"

namespace engine::fui {

class GObject;

// The UI system's view of one UI-package object. The UI system keeps raw target pointers during a
// press and while a field has focus, so the object's stand-in lives for the whole process and reads
// as empty (no hit, no reaction) once its object is gone.
class FuiPointerTarget : public UIPointerTarget {
  public:
    // The stand-in of `object`, made on first use.
    static FuiPointerTarget* For(GObject& object);
    // A target that only blocks the pointer (an untouchable root over a dialog).
    static FuiPointerTarget* Blocker();

    GObject* object() const;

    bool HitTest(Vector2 designPoint) const override;
    uint32_t HandledEvents() const override;
    bool Interactable() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    bool WantsFocus() const override;
    void OnFocus() override;
    void OnFocusLost() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UIKey key) override;
    UIPointerTarget* ParentTarget() const override;

  private:
    std::weak_ptr<GObject> object_;
};

}  // namespace engine::fui
