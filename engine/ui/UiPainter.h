#pragma once
// Turns the world's UI into a draw list: finds the active canvases by walking the world's roots
// (a canvas below another canvas is part of the outer one's tree), sorts them by sort order, lays
// each out for the window (cached rectangles, layout groups, masks) and emits the quads of every
// active node in draw order: canvas by canvas, parents before children, siblings in order.
// It also hands the frame's hit targets to the world's UiEventSystem, so pointer events find
// exactly what was drawn, in reverse order.
#include "engine/ui/UiDrawList.h"

namespace engine {

class World;
class UiCanvas;

class UiPainter {
public:
    static void Paint(World& world, int width, int height, UiDrawList& out);
    // Only the layout (rectangles, maps) for a window, without drawing.
    static void Layout(World& world, int width, int height);
    // The active top-level canvases in draw order (those behind the scene first).
    static std::vector<UiCanvas*> Canvases(const World& world);
};

} // namespace engine
