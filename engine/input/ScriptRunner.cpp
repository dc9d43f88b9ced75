/*
 * Turns a timed text script into simulated input and checks on the running game. Parse validates
 * the text up front and yields actions sorted by time; Update then runs those that have come due,
 * and Run carries each one out. Input goes through ScriptedInput, while expectations read scene
 * objects and preferences directly. A failed action is counted and logged but does not stop the
 * script, and Summary reports the totals. Once the actions are done and the scripted input is
 * idle, Update asks the application to quit.
 */
#include "engine/input/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
// Longest run a script may ask for: a week of play.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
// Frames a scripted drag takes per segment.
constexpr int kDragFrames = 6;

// Reads a word as a number only if the whole word is one: "1.5" gives 1.5, while "1.5s", "inf" and
// "nan" give nothing. Callers can therefore compare the result with plain range checks.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Matches without regard to case, so "Ctrl+C" gives KeyCode::Copy. Parse uses it to refuse unknown
// names and Run to look the key up again, so both accept the same set.
std::optional<KeyCode> KeyNamed(const std::string& name) {
    static const std::pair<const char*, KeyCode> kKeys[] = {{"escape", KeyCode::Escape},
                                                            {"return", KeyCode::Return},
                                                            {"enter", KeyCode::Return},
                                                            {"backspace", KeyCode::Backspace},
                                                            {"delete", KeyCode::Delete},
                                                            {"tab", KeyCode::Tab},
                                                            {"space", KeyCode::Space},
                                                            {"home", KeyCode::Home},
                                                            {"end", KeyCode::End},
                                                            {"left", KeyCode::LeftArrow},
                                                            {"right", KeyCode::RightArrow},
                                                            {"up", KeyCode::UpArrow},
                                                            {"down", KeyCode::DownArrow},
                                                            {"f11", KeyCode::F11},
                                                            {"ctrl+c", KeyCode::Copy},
                                                            {"ctrl+v", KeyCode::Paste},
                                                            {"ctrl+x", KeyCode::Cut},
                                                            {"ctrl+a", KeyCode::SelectAll},
                                                            {"shift+left", KeyCode::SelectLeft},
                                                            {"shift+right", KeyCode::SelectRight},
                                                            {"shift+home", KeyCode::SelectHome},
                                                            {"shift+end", KeyCode::SelectEnd}};
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [n, k] : kKeys)
        if (lower == n) return k;
    return std::nullopt;
}

// The words of a line; the rest of the line after the verb is kept whole for `type`.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Returns the text after the first " verb " with its inner spaces intact, which splitting into
// words would lose. In "at 1 type hello world" the match is at index 4, and 4 + 4 letters + 2
// spaces = 10 is where "hello world" starts.
std::string RestAfter(const std::string& line, const std::string& verb) {
    size_t at = line.find(" " + verb + " ");
    return at == std::string::npos ? std::string() : line.substr(at + verb.size() + 2);
}

// What a shown object reads, from its UI text or world text.
std::optional<std::string> TextOf(GameObject& object) {
    // The object's own text wins over a child's. Only direct children are searched, and only for
    // UI Text, so the path of a button can be used to read its label.
    if (auto* t = object.GetComponent<Text>()) return t->text;
    if (auto* t = object.GetComponent<TextMesh>()) return t->text;
    for (int i = 0; i < object.transform()->childCount(); ++i)
        if (auto* t = object.transform()->GetChild(i)->gameObject()->GetComponent<Text>()) return t->text;
    return std::nullopt;
}
}  // namespace

// Stops at the first line it cannot read: `error` then holds file, line number and reason, and no
// actions are returned, so a script with a mistake never runs in part.
std::optional<std::vector<ScriptRunner::Action>> ScriptRunner::Parse(const std::string& text,
                                                                     const std::string& file,
                                                                     std::string& error) {
    std::vector<Action> actions;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // getline splits at "\n" only; in a file with Windows line ends the "\r" would otherwise
        // stay at the end of typed or expected text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = Words(line);
        // Blank and comment lines are skipped after lineNo was raised, so messages still give the
        // line as an editor shows it. The empty test must come first, because w[0] is read next.
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        // Three words are the least a line can have, and this check is what makes w[1], w[2] and
        // w.begin() + 3 valid below.
        if (w.size() < 3 || w[0] != "at") return bad("expected 'at SECONDS ACTION ...'");
        std::optional<double> at = Number(w[1]);
        if (!at || *at < 0 || *at > kMaxSeconds) return bad("'" + w[1] + "' is not a time in seconds");
        Action a;
        a.line = lineNo;
        a.at = *at;
        const std::string& verb = w[2];
        a.words.assign(w.begin() + 3, w.end());
        const size_t args = a.words.size();
        // Two numbers are a point on the screen, a single word is an object path. The verb and
        // argument count are checked here for each action, because Run indexes a.words without
        // looking at its size.
        if (verb == "tap" && args == 2 && Number(a.words[0]) && Number(a.words[1])) {
            a.verb = Verb::TapPoint;
            a.point = {static_cast<float>(*Number(a.words[0])), static_cast<float>(*Number(a.words[1]))};
        } else if (verb == "tap" && args == 1) {
            a.verb = Verb::Tap;
        } else if (verb == "key" && args == 1) {
            // Refused here so that Run can dereference KeyNamed without a check.
            if (!KeyNamed(a.words[0])) return bad("unknown key '" + a.words[0] + "'");
            a.verb = Verb::Key;
        } else if (verb == "type" && args >= 1) {
            a.verb = Verb::Type;
            a.words = {RestAfter(line, "type")};
        } else if (verb == "drag" && args == 2) {
            a.verb = Verb::Drag;
        } else if (verb == "screenshot" && args == 1) {
            a.verb = Verb::Screenshot;
        } else if (verb == "expect" && args == 2 && a.words[0] == "pref" &&
                   a.words[1].find('=') != std::string::npos) {
            a.verb = Verb::ExpectPref;
        } else if (verb == "expect" && args >= 2 &&
                   (a.words[1] == "visible" || a.words[1] == "hidden" || a.words[1].rfind("text=", 0) == 0)) {
            a.verb = Verb::ExpectObject;
            if (a.words[1].rfind("text=", 0) == 0) {
                // The expected text is the rest of the line, spaces included.
                size_t at = line.find("text=");
                // Keeps the "text=" prefix, by which Run tells this check from "visible" and
                // "hidden".
                a.words = {a.words[0], line.substr(at)};
            }
        } else {
            return bad("cannot read '" + verb + "' with these arguments");
        }
        actions.push_back(std::move(a));
    }
    // Lines may be written in any time order, but Update walks the list once from the front. The
    // sort is stable, so actions with equal times keep their order in the file: times 2, 1, 2 run
    // as line two, line one, line three.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    return actions;
}

void ScriptRunner::Update() {
    // Unscaled time keeps the schedule independent of the game's time scale. Every action that has
    // come due runs in this frame, so a long frame catches up, and the 1e-9 allows for rounding in
    // the summed frame times.
    elapsed_ += Time::unscaledDeltaTime();
    while (next_ < actions.size() && actions[next_].at <= elapsed_ + 1e-9) Run(actions[next_++]);
    // One more frame after the last action, so its input reaches the game before the run ends.
    if (finished() && !quitRequested_ && ScriptedInput::Idle()) {
        // Set before the quit is scheduled, so later frames do not schedule it again.
        quitRequested_ = true;
        Invoke("quit", 0, [] { Application::Quit(); });
    }
}

// Gives the object's place in screen pixels, or nothing when it does not exist or is inactive in
// the hierarchy.
std::optional<Vector2> ScriptRunner::ScreenPointOf(const std::string& path) const {
    GameObject* object = GameObject::Find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    if (auto* rect = object->GetComponent<UIRect>()) {
        // A UI rect is measured in design units and goes through the letterbox mapping; other
        // objects are projected by the main camera.
        DrawRect r = rect->WorldRect();
        return Letterbox::DesignToScreen(r.center(), static_cast<float>(Screen::width()),
                                         static_cast<float>(Screen::height()));
    }
    Vector3 p = Camera::MainWorldToScreen(object->transform()->position());
    return Vector2{p.x, p.y};
}

// Failures from input, screenshots and expectations all add to the same count, which Summary
// reports.
void ScriptRunner::Fail(const Action& action, const std::string& message) {
    ++failures_;
    Log::Error("script " + file + ":" + std::to_string(action.line) + ": " + message);
}

void ScriptRunner::Run(const Action& a) {
    switch (a.verb) {
        case Verb::Tap:
            if (auto p = ScreenPointOf(a.words[0]))
                ScriptedInput::TapScreen(*p);
            else
                Fail(a, "no shown object at '" + a.words[0] + "' to tap");
            break;
        case Verb::TapPoint:
            ScriptedInput::TapScreen(a.point);
            break;
        case Verb::Key:
            ScriptedInput::PressKey(*KeyNamed(a.words[0]));
            break;
        case Verb::Type:
            ScriptedInput::TypeText(a.words[0]);
            break;
        case Verb::Drag: {
            // Both ends are looked up when the drag starts, so an object that moves during the
            // drag is not followed. If both are missing, the message names the first.
            auto from = ScreenPointOf(a.words[0]), to = ScreenPointOf(a.words[1]);
            if (!from || !to) {
                Fail(a, "no shown object at '" + (from ? a.words[1] : a.words[0]) + "' to drag");
                break;
            }
            // DragWorld takes world points, so the pixels are converted back; going through pixels
            // lets UI and world objects serve as either end.
            Vector3 w0 = Camera::MainScreenToWorld({from->x, from->y, 0}),
                    w1 = Camera::MainScreenToWorld({to->x, to->y, 0});
            ScriptedInput::DragWorld({{w0.x, w0.y}, {w1.x, w1.y}}, kDragFrames);
            break;
        }
        case Verb::Screenshot: {
            RenderModule* render = RenderModule::Current();
            // A run without a window has no frame to photograph: the script goes on, and says so.
            if (!render || render->backend().IsNull()) {
                // Counted apart from failures, so a run without a window can still succeed.
                ++skipped_;
                Log::Info("script " + file + ":" + std::to_string(a.line) + ": screenshot " + a.words[0] +
                          " skipped: this run has no window");
            } else if (!render->CaptureScreenshot(a.words[0])) {
                Fail(a, "the screenshot " + a.words[0] + " could not be written");
            }
            break;
        }
        case Verb::ExpectObject: {
            ++expectations_;
            const std::string& path = a.words[0];
            const std::string& want = a.words[1];
            GameObject* object = GameObject::Find(path);
            // A missing object counts as not shown, so "hidden" also passes for a path that
            // matches nothing.
            bool shown = object && object->activeInHierarchy();
            if (want == "visible" && !shown)
                Fail(a, "expected '" + path + "' visible, it is not shown");
            else if (want == "hidden" && shown)
                Fail(a, "expected '" + path + "' hidden, it is shown");
            else if (want.rfind("text=", 0) == 0) {
                // Text is read only from a shown object, and the comparison is exact, including
                // case and spaces; substr(5) drops "text=".
                std::optional<std::string> text = shown ? TextOf(*object) : std::nullopt;
                if (!shown)
                    Fail(a, "expected '" + path + "' to read '" + want.substr(5) + "', it is not shown");
                else if (!text)
                    Fail(a, "'" + path + "' has no text");
                else if (*text != want.substr(5))
                    Fail(a, "'" + path + "' reads '" + *text + "', expected '" + want.substr(5) + "'");
            }
            break;
        }
        case Verb::ExpectPref: {
            ++expectations_;
            const std::string& pair = a.words[1];
            // Splits at the first "=", so "a=b=c" expects key "a" to hold "b=c". Parse has made
            // sure that there is one.
            std::string key = pair.substr(0, pair.find('=')), want = pair.substr(pair.find('=') + 1);
            std::string got = Preferences::ValueText(key).value_or("(not set)");
            // Values are compared as text. An unset preference reads "(not set)", so it does not
            // match an empty expected value, as in "name=".
            if (got != want) Fail(a, "expected pref " + key + "=" + want + ", it is " + got);
            break;
        }
    }
}

// Skipped screenshots are mentioned in both outcomes, for example "script: 5 actions, 1 failed (2
// screenshots skipped without a window)".
std::string ScriptRunner::Summary() const {
    const std::string skipped = skipped_ > 0 ? " (" + std::to_string(skipped_) + " screenshot" +
                                                   (skipped_ > 1 ? "s" : "") + " skipped without a window)"
                                             : "";
    if (failures_ == 0)
        return "script: " + std::to_string(actions.size()) + " actions, all expectations met" + skipped;
    return "script: " + std::to_string(actions.size()) + " actions, " + std::to_string(failures_) +
           " failed" + skipped;
}

// Reads the program arguments a script asks for from its first "# args:" line: "# args: --a 1"
// gives "--a" and "1". Parse passes over the same line as a comment.
std::vector<std::string> ScriptRunner::ArgsOf(const std::string& text) {
    static const std::string kMarker = "# args:";
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The marker must start the line, with no indent. Later marker lines are ignored, since
        // the first one returns.
        if (line.rfind(kMarker, 0) != 0) continue;
        std::istringstream words(line.substr(kMarker.size()));
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        return args;
    }
    return {};
}

}  // namespace engine
