#pragma once
// KeepAcrossScenesScript: keeps its object (with the whole hierarchy it belongs to) across scene
// loads for the rest of the process, from its start on. The weapon registry's object carries it.
#include "engine/core/Component.h"

namespace game {

class KeepAcrossScenesScript : public engine::Component {
    QM_COMPONENT(KeepAcrossScenesScript)
public:
    void Start() override;
};

}  // namespace game
