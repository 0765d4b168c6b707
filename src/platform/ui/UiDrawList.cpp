#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace orbit {

std::vector<Canvas*> RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>()) {
        if (c->enabled() && c->isRootCanvas())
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
    for (Canvas* canvas : RootCanvasesInDrawOrder()) {
        GameObject* root = canvas->gameObject();
        // Slider values move their fills' anchors, so they go before the layout.
        for (Slider* s : root->GetComponentsInChildren<Slider>())
            s->UpdateVisuals();
        for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>())
            rt->UpdateLayout();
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
