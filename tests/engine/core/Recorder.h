#pragma once
// Test components that write every lifecycle callback they get to a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
    QM_COMPONENT(Recorder)
public:
    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const char* what) {
        if (journal) journal->push_back(Name() + "." + what);
    }
    std::string Name() const { return label.empty() ? gameObject().name() : label; }
};

// A second class, registered with an earlier creation order in the tests.
class EarlyRecorder : public Recorder {
    QM_COMPONENT(EarlyRecorder)
};

}  // namespace testing_support
