#pragma once
// StoreAutoSave: saves the store at the end of every frame that wrote a key, and on pause, focus
// loss and quit, so a process killed at any moment loses at most the frame it was in.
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
        if (auto r = m_store.Save(); !r) Log::Error("progress not saved to " + m_store.Path() + ": " + r.error());
    }

    KeyValueStore& m_store;
};

}  // namespace engine
