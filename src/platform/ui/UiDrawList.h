#pragma once
// What the renderer draws of the UI, in order. Screen canvases are drawn over the 3D scene with
// an orthographic projection onto window pixels (0..width, 0..height, y up); world canvases are
// drawn with the camera, like transparent geometry.

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiMesh.h"

namespace orbit {

class Canvas;
class Graphic;

struct UiDrawItem {
    Graphic* graphic;
    glm::mat4 model;  // local rect space to world (window pixels on a screen canvas)
    UiMesh mesh;
};

struct UiCanvasBatch {
    Canvas* canvas;
    bool worldSpace;
    std::vector<UiDrawItem> items;  // back to front
};

// Lays out every active canvas and builds its meshes: canvases in drawing order (sorting order,
// then scene order), graphics depth first in scene order. Disabled graphics, inactive objects and
// empty meshes are left out.
std::vector<UiCanvasBatch> CollectUi();

// The active, enabled root canvases in drawing order; touches go the other way. The list is
// refilled by the next call.
const std::vector<Canvas*>& RootCanvasesInDrawOrder();

}  // namespace orbit
