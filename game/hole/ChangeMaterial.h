#pragma once
// ChangeMaterial: gives the arena floor the stored ground material and, in the hole scene, draws a
// new one on every level that is a multiple of 3 (also when that level is played again). The
// index persists under "Quagmora_currentMaterial" (default 1), so the list needs two entries.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/view/MeshRenderer.h"

namespace game {

class ChangeMaterial : public engine::Component {
    QM_COMPONENT(ChangeMaterial)
public:
    std::vector<engine::Material> materialArray;  // designer-set ground materials
    int currentLevel = 0;                         // the stored level, read before the first frame
    int randomIndex = 0;                          // index of the material now shown
    engine::Ref<engine::MeshRenderer> renderer;   // its own object's, taken before the first frame

    void ChangeGroundMaterial();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodVisitor& m) override;

private:
    void Show(int index);
};

}  // namespace game
