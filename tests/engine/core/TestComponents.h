#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace enginetest {

// Appends "name:Callback" to a shared journal for every callback it gets.
class Recorder : public engine::Component {
  public:
    static inline std::vector<std::string>* journal = nullptr;
    // Label for the next recorder made, so its Awake is already journaled under it.
    static inline std::string nextLabel = "r";
    std::string label = nextLabel;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        Note("FixedUpdate");
        ++fixedSteps;
    }
    void Update() override {
        Note("Update");
        ++updates;
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int fixedSteps = 0;
    int updates = 0;

  private:
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

}  // namespace enginetest
