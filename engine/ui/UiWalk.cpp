#include "engine/ui/UiWalk.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui_walk {
namespace {

struct Walk {
    const std::function<void(const Element&)>& visit;
    UiSystem* ui;  // nullptr without one: then each component is asked afresh
    int depth = 0;

    Graphic* AsGraphic(Component& c) const { return ui ? ui->AsGraphic(c) : dynamic_cast<Graphic*>(&c); }

    // rect: the object's own rectangle (what its children are placed in; none when it has no
    // RectTransform and is no screen-space root); world: its own space to world space.
    void Visit(Object& o, const CanvasGroup::State& above, const std::optional<Rect>& rect, const glm::mat4& world,
               bool isRoot) {
        if (!o.IsAlive() || !o.activeInHierarchy()) return;
        if (!isRoot)
            if (const Canvas* nested = ui_lookup::Find<Canvas>(o); nested && !nested->enabled()) return;
        const CanvasGroup::State state = CanvasGroup::Apply(above, o);
        RectTransform* rt = ui_lookup::Find<RectTransform>(o);
        if (rt && rect)
            for (const auto& c : o.components())
                if (Graphic* g = AsGraphic(*c); g && g->IsAlive() && g->enabled())
                    visit(Element{*g, *rt, state, *rect, world, depth++});
        for (Transform* child : o.transform().children()) {
            const RectTransform* childRect = ui_lookup::Find<RectTransform>(child->gameObject());
            const std::optional<Rect> r = childRect ? std::optional<Rect>(childRect->RectWithin(rect)) : std::nullopt;
            // The Transform keeps its world matrix, worked out by the same sums as parent x local.
            Visit(child->gameObject(), state, r, child->localToWorldMatrix(), false);
        }
    }
};

}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::ActiveCanvases(world))
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOver = a->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        const bool bOver = b->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        // When just one is an overlay, it sorts later whatever the sorting orders: a world canvas
        // with order 5 precedes an overlay with order 0.
        if (aOver != bOver) return bOver;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Breaks ties by creation, so equal sorting orders keep the same sequence from frame to
        // frame.
        return a->gameObject().creationIndex() < b->gameObject().creationIndex();
    });
    return roots;
}

void ForEachGraphic(Canvas& root, const std::function<void(const Element&)>& visit) {
    const Transform* parent = root.transform().parent();
    const CanvasGroup::State above = parent ? CanvasGroup::StateOf(parent->gameObject()) : CanvasGroup::State{};
    const std::optional<Rect> rootRect = RectTransform::RectForChildrenOf(root.transform());
    Walk walk{visit, root.world().Service<UiSystem>()};
    walk.Visit(root.gameObject(), above, rootRect, root.transform().localToWorldMatrix(), true);
}

}  // namespace engine::ui_walk
