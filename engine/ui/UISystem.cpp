/*
 * Turns touches, wheel steps and key presses into calls on UI targets. Input hands touches to
 * OnTouch, which converts them to design units and passes them to PointerDown, PointerMove or
 * PointerUp; CollectInput polls the wheel and the keyboard. PickChain finds the top-most target
 * under a point and lists it with its ancestors, and FindHandler picks the first of them that
 * wants the event. A press stores its chain in presses_, so later moves go to the elements found
 * when it began. Targets and sources are held as raw pointers, so they must be taken out with
 * ForgetTarget and RemoveSource before they are deleted.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// A place pointer input can land on: a canvas tree or a registered source, with its stacking order.
struct PointerLayer {
    int order = 0;
    int rank = 0;  // among equal orders: higher is on top
    // A layer has either canvasRoot or source set, and PickChain tells the two kinds apart by
    // source.
    GameObject* canvasRoot = nullptr;
    UIPointerSource* source = nullptr;
};

// The canvases a press can land on, ranked in the order a walk of the hierarchy meets them (roots in the
// World's order, then children in order), skipping inactive and dying branches. Canvases are few and
// known, so each one's place is worked out up its parent chain instead of walking every scene object.
void CollectCanvases(const World& world, std::vector<PointerLayer>& out) {
    struct Found {
        std::vector<size_t> place;  // root index, then the sibling index at each level down
        Canvas* canvas = nullptr;
    };
    std::vector<Found> found;
    for (Canvas* canvas : Canvas::All()) {
        GameObject* object = canvas->gameObject();
        // A canvas that has no object, is disabled or belongs to another world gives no layer.
        if (!object || !canvas->enabled() || !world.Contains(*object)) continue;
        if (object->GetComponent<Canvas>() != canvas)
            continue;  // an object is one layer, of its first canvas
        Found f;
        f.canvas = canvas;
        bool reachable = true;
        Transform* t = object->transform();
        for (;; t = t->parent()) {
            const GameObject& go = *t->gameObject();
            // One inactive or dying object on the way up rules out the canvas, however deep it
            // sits.
            if (!go.activeInHierarchy() || go.IsDestroying()) {
                reachable = false;
                break;
            }
            // Stops with `t` on the root, whose place comes from the World rather than from a
            // sibling index.
            if (!t->parent()) break;
            f.place.push_back(static_cast<size_t>(t->GetSiblingIndex()));
        }
        if (!reachable) continue;
        // Indices were gathered from the bottom up: a canvas that is child 3 of child 0 of root 2
        // pushes 3, 0, 2, which the reverse turns into {2, 0, 3}.
        f.place.push_back(world.IndexOf(*t->gameObject()));
        std::reverse(f.place.begin(), f.place.end());
        found.push_back(std::move(f));
    }
    // A parent's place is a prefix of its children's, so it sorts first, as the walk meets it first.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.place < b.place; });
    // Canvases met later in the walk get a higher rank, so among equal sorting orders they win the
    // hit.
    int rank = 0;
    for (const Found& f : found)
        out.push_back({f.canvas->sortingOrder, rank++, f.canvas->gameObject(), nullptr});
}

// The last (top-most in drawing order) blocking target under the point inside one canvas tree.
void HitInTree(GameObject& object, Vector2 p, bool isRoot, UIPointerTarget*& best, GameObject*& bestObject) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;  // a nested canvas is a layer of its own
    UIRect* clipper = nullptr;
    for (const auto& c : object.components()) {
        // The clip is only noted here and applied after the loop, as it limits the children and
        // not the targets on this object itself.
        if (auto* rect = ComponentCast<UIRect>(c.get()); rect && rect->clipChildren) clipper = rect;
        auto* target = ComponentCast<UIPointerTarget>(c.get());
        // A target that does not block can't be the hit, but ChainFromComponent may still add it
        // as a link that events bubble through.
        if (target && c->enabled() && target->BlocksPointer() && target->HitTest(p)) {
            // Each later hit overwrites the earlier one, so children beat their parent and later
            // siblings beat earlier ones, matching the drawing order.
            best = target;
            bestObject = &object;
        }
    }
    // Outside the clipping rect the whole subtree is skipped, while a hit already found on this
    // object stands.
    if (clipper && !clipper->WorldRect().Contains(p)) return;
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        HitInTree(*t->GetChild(i)->gameObject(), p, false, best, bestObject);
}

// Callers must check `ok` before using the result: an unmapped code also returns Escape, merely as
// a filler.
UIKey KeyFor(KeyCode code, bool& ok) {
    ok = true;
    switch (code) {
        case KeyCode::Backspace:
            return UIKey::Backspace;
        case KeyCode::Delete:
            return UIKey::Delete;
        case KeyCode::LeftArrow:
            return UIKey::Left;
        case KeyCode::RightArrow:
            return UIKey::Right;
        case KeyCode::UpArrow:
            return UIKey::Up;
        case KeyCode::DownArrow:
            return UIKey::Down;
        case KeyCode::Copy:
            return UIKey::Copy;
        case KeyCode::Paste:
            return UIKey::Paste;
        case KeyCode::Cut:
            return UIKey::Cut;
        case KeyCode::SelectAll:
            return UIKey::SelectAll;
        case KeyCode::SelectLeft:
            return UIKey::SelectLeft;
        case KeyCode::SelectRight:
            return UIKey::SelectRight;
        case KeyCode::SelectHome:
            return UIKey::SelectHome;
        case KeyCode::SelectEnd:
            return UIKey::SelectEnd;
        case KeyCode::Home:
            return UIKey::Home;
        case KeyCode::End:
            return UIKey::End;
        case KeyCode::Return:
            return UIKey::Enter;
        case KeyCode::Escape:
            return UIKey::Escape;
        case KeyCode::Tab:
            return UIKey::Tab;
        default:
            ok = false;
            return UIKey::Escape;
    }
}
}  // namespace

namespace {
// The UI system whose consumer Input calls; a newer World's system replaces an older one's.
UISystem* installedConsumer = nullptr;
}  // namespace

UISystem::UISystem() {
    // The lambda captures `this`, so Shutdown has to unhook it before the system goes away.
    Input::SetPointerConsumer([this](const Touch& touch) { return OnTouch(touch); });
    installedConsumer = this;
    consumerInstalled_ = true;
}

UISystem::~UISystem() {
    Shutdown();
}

void UISystem::Shutdown() {
    // An older system may shut down after a newer one has installed itself; the check keeps it
    // from removing the newer one's consumer. A second call, as from the destructor after an
    // explicit Shutdown, finds the flag cleared and leaves Input alone.
    if (consumerInstalled_ && installedConsumer == this) {
        Input::SetPointerConsumer({});
        installedConsumer = nullptr;
    }
    consumerInstalled_ = false;
    presses_.clear();
    sources_.clear();
    // Focus is dropped here without calling OnFocusLost.
    focused_ = nullptr;
    focusedComponent_ = nullptr;
    overlay_ = nullptr;
}

UISystem* UISystem::Current() {
    return World::HasCurrent() ? World::Current().GetModule<UISystem>() : nullptr;
}

void UISystem::AddSource(UIPointerSource* source) {
    // Null and already registered sources are ignored, so one RemoveSource undoes any number of
    // adds.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void UISystem::RemoveSource(UIPointerSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void UISystem::ForgetTarget(UIPointerTarget* target) {
    if (!target) return;
    // Only the links go; the press itself stays, so the pointer's later moves and release still
    // count as the UI's even with an empty chain.
    for (Press& press : presses_)
        press.chain.erase(std::remove_if(press.chain.begin(), press.chain.end(),
                                         [target](const Link& l) { return l.target == target; }),
                          press.chain.end());
    if (focused_ == target) {
        // The target is going away, so it gets no OnFocusLost call.
        focused_ = nullptr;
        focusedComponent_ = nullptr;
    }
    if (overlay_ == target) overlay_ = nullptr;
}

void UISystem::OnObjectDestroyed(GameObject& object) {
    // Must run while the object's components still exist, as they are cast to find their targets.
    for (const auto& c : object.components())
        if (auto* target = ComponentCast<UIPointerTarget>(c.get())) ForgetTarget(target);
}

void UISystem::SetOverlay(UIPointerTarget* target) {
    overlay_ = target;
}

bool UISystem::Live(const Link& link) {
    if (!link.target) return false;
    // A target that is not a component has no active state to ask about and counts as live until
    // ForgetTarget removes it.
    if (!link.component) return true;
    return link.component->isActiveAndEnabled() && !link.component->gameObject()->IsDestroying();
}

void UISystem::ChainFromComponent(GameObject& object, UIPointerTarget* first, std::vector<Link>& out) {
    // The hit element first, then the other targets on its object, then up the parents.
    for (const auto& c : object.components())
        if (ComponentCast<UIPointerTarget>(c.get()) == first) out.push_back({first, c.get()});
    // Starts at the hit object itself, so its other targets come before those of its parents;
    // `first` is skipped because it is already at the front.
    for (Transform* t = object.transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (const auto& c : go->components()) {
            auto* target = ComponentCast<UIPointerTarget>(c.get());
            if (target && target != first && c->enabled()) out.push_back({target, c.get()});
        }
        // The nearest canvas ends the chain after its own targets are added, so events in a nested
        // canvas do not bubble into the outer one.
        if (go->GetComponent<Canvas>()) break;
    }
}

void UISystem::ChainFromTarget(UIPointerTarget* target, std::vector<Link>& out) {
    // The guard ends the walk after 256 links, which also stops a parent chain that loops back on
    // itself.
    for (int guard = 0; target && guard < 256; ++guard, target = target->ParentTarget())
        out.push_back({target, nullptr});
}

UISystem::Hit UISystem::PickChain(Vector2 p) {
    Hit hit;
    // The overlay is asked before any layer, whatever their orders. Its chain has a single link,
    // so an event it does not handle goes to nobody else.
    if (overlay_ && overlay_->HitTest(p)) {
        hit.chain.push_back({overlay_, dynamic_cast<Component*>(overlay_)});
        return hit;
    }
    std::vector<PointerLayer> layers;
    if (World::HasCurrent()) CollectCanvases(World::Current(), layers);
    // The huge rank puts a source above the canvases that share its order, whose ranks count up
    // from 0.
    for (UIPointerSource* s : sources_) layers.push_back({s->PointerLayer(), 1 << 30, nullptr, s});
    // Sorted from top to bottom: order 5 comes before order 0, and rank decides within one order.
    // Being stable, the sort leaves sources on the same layer in the order they were added, the
    // first one on top.
    std::stable_sort(layers.begin(), layers.end(), [](const PointerLayer& a, const PointerLayer& b) {
        return a.order != b.order ? a.order > b.order : a.rank > b.rank;
    });
    for (const PointerLayer& layer : layers) {
        if (layer.source) {
            if (UIPointerTarget* t = layer.source->PickTarget(p)) {
                ChainFromTarget(t, hit.chain);
                // The first layer with a hit takes the point, so the layers below are not asked.
                return hit;
            }
            continue;
        }
        UIPointerTarget* best = nullptr;
        GameObject* bestObject = nullptr;
        HitInTree(*layer.canvasRoot, p, true, best, bestObject);
        if (best) {
            ChainFromComponent(*bestObject, best, hit.chain);
            return hit;
        }
    }
    // An empty chain means that no UI element is under the point.
    return hit;
}

UIPointerTarget* UISystem::Pick(Vector2 p) {
    Hit hit = PickChain(p);
    return hit.any() ? hit.chain.front().target : nullptr;
}

// Interactable is not tested here: a disabled button is still found and the event does not slip
// past it to an ancestor, so callers that care test it themselves. The result points into `chain`
// and is valid while that vector is unchanged.
UISystem::Link* UISystem::FindHandler(std::vector<Link>& chain, uint32_t event) {
    for (Link& link : chain)
        if (Live(link) && (link.target->HandledEvents() & event)) return &link;
    return nullptr;
}

// The result points into presses_, so adding or removing a press makes it stale.
UISystem::Press* UISystem::FindPress(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

PointerEventData UISystem::MakeEvent(const Press& press, Vector2 position) const {
    PointerEventData e;
    e.pointerId = press.pointerId;
    e.position = position;
    e.pressPosition = press.pressPosition;
    // Measured from the last stored position: from (100, 100) to (110, 104) the delta is (10, 4).
    e.delta = position - press.lastPosition;
    e.dragging = press.dragging;
    return e;
}

bool UISystem::PointerDown(int pointerId, Vector2 p) {
    if (FindPress(pointerId)) PointerUp(pointerId, p);  // a lost release: end the old press first
    Hit hit = PickChain(p);
    // Pressing anywhere but on the focused element takes the focus away.
    bool onFocused = std::any_of(hit.chain.begin(), hit.chain.end(),
                                 [this](const Link& l) { return l.target == focused_; });
    // Done before the empty-hit return, so a press on the world also takes the focus away.
    if (focused_ && !onFocused) SetFocus(nullptr);
    if (!hit.any()) return false;
    // Stored even when no element wants the down event, as the chain is needed later for drags and
    // for the click.
    presses_.push_back({pointerId, hit.chain, p, p, false});
    Press& press = presses_.back();
    // A target that is not interactable gets no down event, yet the press still counts as taken by
    // the UI.
    if (Link* down = FindHandler(press.chain, kPointerDown); down && down->target->Interactable()) {
        PointerEventData e = MakeEvent(press, p);
        down->target->OnPointerDown(e);
    }
    return true;
}

void UISystem::PointerMove(int pointerId, Vector2 p) {
    Press* press = FindPress(pointerId);
    // A pointer whose press did not begin on the UI is ignored, even when it moves over an
    // element.
    if (!press) return;
    // The distance is taken from the press point, so slow moves add up to a drag. Once set, the
    // flag lasts until the release, even if the pointer comes back.
    if (!press->dragging && (p - press->pressPosition).magnitude() >= kDragThreshold) {
        press->dragging = true;
        if (Link* drag = FindHandler(press->chain, kPointerDrag)) {
            PointerEventData e = MakeEvent(*press, p);
            drag->target->OnBeginDrag(e);
        }
    }
    if (press->dragging) {
        // The move that starts a drag sends OnBeginDrag and then OnDrag with the same delta. The
        // handler is looked up again because OnBeginDrag may have disabled or removed the first
        // one.
        if (Link* drag = FindHandler(press->chain, kPointerDrag)) {
            PointerEventData e = MakeEvent(*press, p);
            drag->target->OnDrag(e);
        }
    }
    // Stored after the handlers, since MakeEvent subtracts the previous value. Moves below the
    // threshold are stored too, so the first drag delta covers just the latest step.
    press->lastPosition = p;
}

void UISystem::PointerUp(int pointerId, Vector2 p) {
    Press* found = FindPress(pointerId);
    if (!found) return;
    // The press leaves the list before any handler runs, so a handler that starts or ends other
    // presses can't move it in memory.
    Press press = std::move(*found);
    presses_.erase(presses_.begin() + (found - presses_.data()));
    PointerEventData e = MakeEvent(press, p);
    // Interactable is not asked, so a target that was disabled during the press still learns of
    // the release.
    if (Link* down = FindHandler(press.chain, kPointerDown)) down->target->OnPointerUp(e);
    if (press.dragging) {
        if (Link* drag = FindHandler(press.chain, kPointerDrag)) drag->target->OnEndDrag(e);
        // A drag ends here, so it does not also click.
        return;
    }
    // A click: released over the element that would take a click at the press point.
    Link* pressedClick = FindHandler(press.chain, kPointerClick);
    if (!pressedClick) return;
    // The point is picked afresh and the click handlers are compared rather than the hit elements:
    // pressing a button's label and releasing on its icon resolves to the same button and clicks
    // it.
    Hit release = PickChain(p);
    Link* releaseClick = FindHandler(release.chain, kPointerClick);
    if (releaseClick && releaseClick->target == pressedClick->target && pressedClick->target->Interactable())
        pressedClick->target->OnPointerClick(e);
}

bool UISystem::Scroll(Vector2 p, float steps) {
    if (steps == 0) return false;
    Hit hit = PickChain(p);
    Link* handler = FindHandler(hit.chain, kPointerScroll);
    // With no scroll handler the answer is still true over a UI element, and false over the world.
    if (!handler) return hit.any();
    PointerEventData e;
    e.position = p;
    e.pressPosition = p;
    e.scrollDelta = steps;
    handler->target->OnScroll(e);
    return true;
}

void UISystem::SetFocus(UIPointerTarget* target) {
    if (target == focused_) return;
    UIPointerTarget* old = focused_;
    // Both fields change before the callbacks, so an OnFocusLost handler that asks for the focus
    // sees the new state.
    focused_ = target;
    // Stays null for a target that is not a component, and CollectInput then skips its active
    // check for it.
    focusedComponent_ = dynamic_cast<Component*>(target);
    if (old) old->OnFocusLost();
    // OnFocusLost may itself move the focus; the test keeps `target` from being told of a focus it
    // no longer has.
    if (focused_ == target && target) target->OnFocus();
}

void UISystem::TypeText(std::string_view utf8) {
    if (focused_ && !utf8.empty()) focused_->OnTextInput(utf8);
}

void UISystem::PressKey(UIKey key) {
    if (focused_) focused_->OnKey(key);
}

bool UISystem::OnTouch(const Touch& touch) {
    Vector2 p = Letterbox::ScreenToDesign(touch.position, static_cast<float>(Screen::width()),
                                          static_cast<float>(Screen::height()));
    switch (touch.phase) {
        case TouchPhase::Began:
            return PointerDown(touch.fingerId, p);
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // Read before the event is passed on, in the same way as for the release below, where
            // PointerUp removes the press and a later look would find nothing.
            bool ours = FindPress(touch.fingerId) != nullptr;
            PointerMove(touch.fingerId, p);
            return ours;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            bool ours = FindPress(touch.fingerId) != nullptr;
            PointerUp(touch.fingerId, p);
            return ours;
        }
    }
    return false;
}

void UISystem::CollectInput() {
    // Runs first, so a field that was disabled or hidden since the last call gets none of this
    // frame's text or keys.
    if (focusedComponent_ && !focusedComponent_->isActiveAndEnabled()) SetFocus(nullptr);
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0) {
        Vector3 m = Input::mousePosition();
        Scroll(Letterbox::ScreenToDesign({m.x, m.y}, static_cast<float>(Screen::width()),
                                         static_cast<float>(Screen::height())),
               wheel.y);
    }
    // The wheel works without focus, so this test comes after it, and it also sees a focus change
    // made by a scroll handler.
    if (!focused_) return;
    // Text goes in before the keys, so characters typed in the same frame as Enter are part of
    // what is submitted.
    TypeText(Input::inputString());
    // Keys that go down in the same frame are delivered in the order of this table, not in the
    // order they were pressed.
    static const KeyCode kKeys[] = {
        KeyCode::Backspace,   KeyCode::Delete,     KeyCode::LeftArrow, KeyCode::RightArrow,
        KeyCode::Home,        KeyCode::End,        KeyCode::Return,    KeyCode::Escape,
        KeyCode::Tab,         KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::Copy,
        KeyCode::Paste,       KeyCode::Cut,        KeyCode::SelectAll, KeyCode::SelectLeft,
        KeyCode::SelectRight, KeyCode::SelectHome, KeyCode::SelectEnd};
    for (KeyCode code : kKeys) {
        bool ok = false;
        UIKey key = KeyFor(code, ok);
        // A key such as Enter can end the focus, so it is tested again for each key and the
        // remaining ones are then dropped.
        if (ok && focused_ && Input::GetKeyDown(code)) PressKey(key);
    }
}

}  // namespace engine
