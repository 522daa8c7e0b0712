#pragma once
// StoreAutoSave: saves the store at the end of every frame that wrote a key, and on pause, focus
// loss and quit, so a process killed at any moment loses at most the frame it was in. A save that
// keeps failing is logged once, and again only when its error changes or saving works again.
#include <string>

#include "engine/base/System.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreAutoSave final : public System {
public:
    explicit StoreAutoSave(KeyValueStore& store) : m_store(store) {}

    void EndOfFrame() override { SaveIfChanged(); }
    void Focus(bool focused) override {
        if (!focused) SaveIfChanged();
    }
    void Pause(bool paused) override {
        if (paused) SaveIfChanged();
    }
    void Quit() override { SaveIfChanged(); }

private:
    void SaveIfChanged() {
        if (!m_store.HasUnsavedChanges()) return;
        auto r = m_store.Save();
        if (!r) {
            if (r.error() != m_lastError)
                Log::Error("progress not saved to " + m_store.Path() + ": " + r.error());
            m_lastError = r.error();
        } else if (!m_lastError.empty()) {
            Log::Info("progress saved to " + m_store.Path() + " again");
            m_lastError.clear();
        }
    }

    KeyValueStore& m_store;
    std::string m_lastError;  // of the last save, while saves fail
};

}  // namespace engine
