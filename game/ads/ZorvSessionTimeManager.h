#pragma once
// ZorvSessionTimeManager: reports session-length milestones (2, 5, 10, ... 50 minutes of real time
// since the application started) as analytics-SDK events named after the milestone, each once, in
// order, at most one per sample. It samples once per second of real time (a routine) or every
// frame, as designer-set, and stops sampling for good after the last milestone.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace game {

class ZorvSessionTimeManager : public engine::Component {
    QM_COMPONENT(ZorvSessionTimeManager)
public:
    enum class SessionTimeMethods { Coroutine = 0, Update = 1 };
    enum class SessionThreshold {
        Session_2_Minutes = 0,
        Session_5_Minutes = 1,
        Session_10_Minutes = 2,
        Session_15_Minutes = 3,
        Session_20_Minutes = 4,
        Session_25_Minutes = 5,
        Session_30_Minutes = 6,
        Session_35_Minutes = 7,
        Session_40_Minutes = 8,
        Session_45_Minutes = 9,
        Session_50_Plus = 10,
    };

    struct SessionThresholdProperity {  // spelled so on purpose
        int SessionThreshold = 0;  // minutes
        ZorvSessionTimeManager::SessionThreshold thresholdsState{};
        bool isDone = false;

        void Fields(engine::FieldVisitor& v);
    };

    // Designer-set, then the sampling state.
    SessionTimeMethods sessionTimeMethod = SessionTimeMethods::Coroutine;
    bool startSession = false;
    float sessionTime = 0;     // whole seconds of real time since the start, at the last sample
    float sessionMinutes = 0;  // sessionTime / 60, truncated
    float sessionSeconds = 0;  // sessionTime modulo 60, truncated; nothing reads it
    int maxSessionThreshold = 50;
    std::vector<SessionThresholdProperity> sessionThresholds;
    int currentThresholdIndex = 0;

    // Appends the milestones: 2 minutes, then every multiple of 5 up to maxSessionThreshold, named
    // by the milestone names in order (none is added once the names run out).
    void setUpThresholds();
    void BeginSession();
    void CalculateSession();  // one sample
    void SendAnalytics(const std::string& eventName);

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine SessionRoutine();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::ZorvSessionTimeManager::SessionTimeMethods> {
    static constexpr engine::EnumName names[] = {{"Coroutine", 0}, {"Update", 1}};
};

template <>
struct engine::EnumTraits<game::ZorvSessionTimeManager::SessionThreshold> {
    static constexpr engine::EnumName names[] = {
        {"Session_2_Minutes", 0},  {"Session_5_Minutes", 1},  {"Session_10_Minutes", 2}, {"Session_15_Minutes", 3},
        {"Session_20_Minutes", 4}, {"Session_25_Minutes", 5}, {"Session_30_Minutes", 6}, {"Session_35_Minutes", 7},
        {"Session_40_Minutes", 8}, {"Session_45_Minutes", 9}, {"Session_50_Plus", 10},
    };
};
