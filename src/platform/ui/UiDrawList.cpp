#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace orbit {

const std::vector<Canvas*>& RootCanvasesInDrawOrder() {
    // Refilled on each call; keeping its capacity keeps a steady frame free of allocations.
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* c : SceneList<Canvas>::Ordered()) {
        if (!c->isDestroying() && c->isRootCanvas())
            roots.push_back(c);
    }
    // Found in scene order; a stable sort keeps it among equal sorting orders.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

std::vector<UiCanvasBatch> CollectUi() {
    std::vector<UiCanvasBatch> batches;
    // A copy: the handlers below may look up the canvases themselves, which can reorder the list.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<Canvas*> canvases = RootCanvasesInDrawOrder();
    // Slider values move their fills' anchors, so they go before the layout.
    for (Canvas* canvas : canvases) {
        for (Slider* s : canvas->gameObject()->GetComponentsInChildren<Slider>())
            s->UpdateVisuals();
    }
    UiLayout::Ensure();
    for (Canvas* canvas : canvases) {
        GameObject* root = canvas->gameObject();
        for (Button* b : root->GetComponentsInChildren<Button>())
            b->RefreshLook();
        UiCanvasBatch batch{canvas, canvas->renderMode == RenderMode::WorldSpace, {}};
        for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
            if (!g->isActiveAndEnabled() || !g->rectTransform())
                continue;
            UiDrawItem item{g, g->transform()->localToWorldMatrix(), {}};
            g->BuildMesh(item.mesh);
            if (!item.mesh.empty())
                batch.items.push_back(std::move(item));
        }
        batches.push_back(std::move(batch));
    }
    return batches;
}

}  // namespace orbit
