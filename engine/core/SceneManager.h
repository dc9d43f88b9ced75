#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A scene load in progress. `progress` rises over a few frames to 0.9, waits there while
// `allowSceneActivation` is false, and is 1.0 once the switch has happened.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Called once, right after the switch.
    std::function<void()> completed;

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes are content files under content/scenes/, registered by name (the file name without .json).
class SceneManager {
  public:
    static void RegisterScenesIn(const std::string& folder);
    static void RegisterScene(std::string name, std::string file);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> SceneNames();

    // Switches at the start of the next frame; an unknown name is logged and ignored.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Switches now (start-up, tests). Answers false for an unknown scene.
    static bool LoadSceneNow(std::string_view name);
    // Starts reading and parsing the scene file `file` on a worker thread, for the next load of the scene
    // in it: a start does it while it registers its components and opens its window. What the read finds
    // wrong is reported by that load, as a load that read the file itself would.
    static void ReadAhead(const std::string& file);
    static const std::string& activeSceneName();
    static int sceneLoadCount();

    // Called by the frame loop at step 1.
    static void ProcessPendingSwitch();
    static void Reset();
};

}  // namespace engine
