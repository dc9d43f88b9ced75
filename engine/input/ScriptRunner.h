#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Plays a file of timed actions through the real input path, for regression scripts of what a player
// does. One action a line, blank lines and lines starting with '#' skipped:
//   at SECONDS tap PATH              the centre of the UI element or object at that scene path
//   at SECONDS tap X Y               a screen point (pixels from the window's bottom-left corner)
//   at SECONDS key NAME              escape, return, backspace, delete, tab, space, home, end,
//                                    left, right, up, down, f11, ctrl+c, ctrl+v, ctrl+x,
//                                    ctrl+a, shift+left, shift+right, shift+home, shift+end
//   at SECONDS type TEXT             the rest of the line as typed text
//   at SECONDS drag PATH PATH        press at the first, move to the second, release
//   at SECONDS screenshot FILE       the frame as a PNG (skipped, with a note, in a run without a window)
//   at SECONDS expect PATH visible|hidden|text=TEXT
//   at SECONDS expect pref KEY=VALUE the stored preference, compared as text
// A line "# args: --level 3 --autoplay" names the options the script is meant to run with; the
// command line adds them (see ArgsOf) unless it sets them itself.
// SECONDS count unscaled time from the start of the run. An unknown path or a failed expectation is one
// error line naming the file's line; once the last action has run the game quits, and the app
// reports the outcome.
class ScriptRunner : public Component {
  public:
    enum class Verb { Tap, TapPoint, Key, Type, Drag, Screenshot, ExpectObject, ExpectPref };

    struct Action {
        int line = 0;
        double at = 0;
        Verb verb = Verb::Tap;
        std::vector<std::string> words;  // the arguments after the verb
        Vector2 point;                   // TapPoint
    };

    // Reads a script; nullopt with `error` ("FILE:LINE: what is wrong") when a line cannot be read.
    static std::optional<std::vector<Action>> Parse(const std::string& text, const std::string& file,
                                                    std::string& error);
    // The words of the script's first "# args:" line; empty when it has none.
    static std::vector<std::string> ArgsOf(const std::string& text);

    std::string file;
    std::vector<Action> actions;

    void Update() override;

    bool finished() const { return next_ >= actions.size(); }
    int failures() const { return failures_; }
    int expectations() const { return expectations_; }
    // The last line of a run: the summary, or how many expectations failed.
    std::string Summary() const;

  private:
    void Run(const Action& action);
    void Fail(const Action& action, const std::string& message);
    // The screen point of the UI element or object at `path`, if it is there and shown.
    std::optional<Vector2> ScreenPointOf(const std::string& path) const;

    double elapsed_ = 0;
    size_t next_ = 0;
    int failures_ = 0;
    int expectations_ = 0;
    int skipped_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
