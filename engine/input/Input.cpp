/*
 * Holds the frame's input as static state fed by a queue of raw events. The Queue functions only
 * append; BeginFrame retires the previous frame's state, then ApplyQueuedEvents works through the
 * queue until an Apply overload returns false. The refused event stays at the front and holds back
 * everything behind it, so order is kept. The queries just read the state, except TakeKeyDown,
 * which records who took a key.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine {

// --- queries ---

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && !actsAsTouch_ && !consumed_ && pressedThisFrame_;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && !actsAsTouch_ && !consumed_ && pressed_;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !actsAsTouch_ && !consumed_ && releasedThisFrame_;
}

Vector3 Input::mousePosition() {
    return {pointer_.x, pointer_.y, 0};
}

int Input::touchCount() {
    // A touch still counts in the frame it ends, because touchLive_ is cleared only by the next
    // BeginFrame; that is how callers get to see the Ended phase.
    return actsAsTouch_ && touchLive_ && !consumed_ ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input.GetTouch: no touch " + std::to_string(index) + " (touchCount is " +
                   std::to_string(touchCount()) + ")");
        Touch none;
        none.fingerId = index;
        none.position = pointer_;
        none.phase = TouchPhase::Ended;
        return none;
    }
    return touch_;
}

bool Input::GetKeyDown(KeyCode key) {
    return keysDown_.contains(key);
}
bool Input::TakeKeyDown(KeyCode key) {
    // The insert succeeds just once per key until BeginFrame or Reset clears keysTaken_, so a
    // second caller gets false while GetKeyDown still answers true.
    return keysDown_.contains(key) && keysTaken_.insert(key).second;
}
bool Input::GetKey(KeyCode key) {
    return keysHeld_.contains(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return keysUp_.contains(key);
}
Vector2 Input::mouseScrollDelta() {
    return {0, wheel_};
}
const std::string& Input::inputString() {
    return text_;
}

bool Input::mouseActsAsTouch() {
    return actsAsTouch_;
}
void Input::SetMouseActsAsTouch(bool actsAsTouch) {
    actsAsTouch_ = actsAsTouch;
}

// --- raw events ---

void Input::QueuePointerDown(Vector2 screen) {
    queue_.push_back(PointerDown{screen});
}
void Input::QueuePointerMove(Vector2 screen) {
    queue_.push_back(PointerMove{screen});
}
void Input::QueuePointerUp(Vector2 screen) {
    queue_.push_back(PointerUp{screen});
}
void Input::QueueWheel(float steps) {
    queue_.push_back(Wheel{steps});
}
void Input::QueueKey(KeyCode key, bool down) {
    queue_.push_back(Key{key, down});
}
void Input::QueueText(std::string utf8) {
    queue_.push_back(Text{std::move(utf8)});
}

void Input::SetPointerConsumer(std::function<bool(const Touch&)> consumer) {
    consumer_ = std::move(consumer);
}

void Input::Reset() {
    queue_.clear();
    // Reset also undoes an earlier SetMouseActsAsTouch(false).
    actsAsTouch_ = true;
    pointer_ = {};
    pressed_ = pressedThisFrame_ = releasedThisFrame_ = consumed_ = touchLive_ = false;
    touch_ = {};
    keysHeld_.clear();
    keysDown_.clear();
    keysUp_.clear();
    keysTaken_.clear();
    wheel_ = 0;
    text_.clear();
}

// --- the frame ---

void Input::BeginFrame() {
    pressedThisFrame_ = releasedThisFrame_ = false;
    if (touchLive_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) {
        touchLive_ = false;
        // Ownership lasts through the frame of the release, so the world does not see the end of a
        // press that the UI took.
        consumed_ = false;
    }
    if (touchLive_) {
        touch_.phase = TouchPhase::Stationary;
        // Clearing the delta here makes it cover one frame's movement only.
        touch_.deltaPosition = {};
    }
    if (!touchLive_ && !pressed_) consumed_ = false;
    keysDown_.clear();
    keysUp_.clear();
    keysTaken_.clear();
    wheel_ = 0;
    text_.clear();
}

void Input::ApplyQueuedEvents() {
    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;  // the rest waits for the next frame
        queue_.pop_front();
    }
}

bool Input::Apply(const Event& event) {
    return std::visit(
        [](const auto& e) -> bool {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, Wheel>) {
                // Wheel steps and text add up within the frame, so these events have no reason to
                // wait.
                wheel_ += e.steps;
                return true;
            } else if constexpr (std::is_same_v<E, Text>) {
                text_ += e.utf8;
                return true;
            } else {
                return Apply(e);
            }
        },
        event);
}

bool Input::Apply(const PointerDown& e) {
    if (pressedThisFrame_ || releasedThisFrame_) return false;
    if (pressed_) return Apply(PointerMove{e.at});  // the release was lost: carry on with the same press
    pointer_ = e.at;
    pressed_ = pressedThisFrame_ = true;
    touch_ = Touch{0, e.at, {}, TouchPhase::Began};
    touchLive_ = true;
    // The consumer's answer counts only here; Notify ignores what it returns for later phases.
    // Without a consumer the press belongs to the world.
    consumed_ = consumer_ && consumer_(touch_);
    return true;
}

bool Input::Apply(const PointerMove& e) {
    if (releasedThisFrame_) return false;  // keeps the end position of the touch that ended this frame
    if (e.at == pointer_) return true;
    pointer_ = e.at;
    if (!pressed_ || !touchLive_) return true;
    // Several moves in one frame add up: from x = 10 to 12 and then to 15 gives a delta of 5.
    touch_.deltaPosition += e.at - touch_.position;
    touch_.position = e.at;
    // A move in the frame of the press must not hide Began from readers; the consumer, already
    // told of Began, gets a copy marked Moved instead.
    if (touch_.phase != TouchPhase::Began) touch_.phase = TouchPhase::Moved;
    Touch moved = touch_;
    moved.phase = TouchPhase::Moved;
    Notify(moved);
    return true;
}

bool Input::Apply(const PointerUp& e) {
    if (pressedThisFrame_) return false;  // the press is seen for a whole frame first
    if (!pressed_) return true;
    // Moving first makes the touch end where the button was released, and the consumer hears of
    // that last movement before Ended.
    if (!Apply(PointerMove{e.at})) return false;
    pressed_ = false;
    releasedThisFrame_ = true;
    touch_.phase = TouchPhase::Ended;
    Notify(touch_);
    return true;
}

bool Input::Apply(const Key& e) {
    if (e.down) {
        if (keysUp_.contains(e.key)) return false;
        // A repeated down for a held key inserts nothing, so GetKeyDown reports the first one
        // only.
        if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
    } else {
        // A down and up queued together are spread over two frames: the down now, the up in the
        // next.
        if (keysDown_.contains(e.key)) return false;
        if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
    }
    return true;
}

void Input::Notify(const Touch& touch) {
    if (consumer_) consumer_(touch);
}

}  // namespace engine
