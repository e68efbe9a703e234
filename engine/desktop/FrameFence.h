#pragma once
// Keeps the CPU at most one frame ahead of the GPU. Without vsync (offscreen, uncapped, hidden windows)
// nothing else stops the driver from queueing frame after frame, and each queued frame holds its
// buffers: memory grows for as long as the game runs.
namespace engine {

class FrameFence {
public:
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence();

    // After the frame's last GL call (the swap): marks where this frame ends.
    void Mark();
    // Before drawing the next frame: waits until the previous one is done. Needs a current context.
    void WaitPrevious();

private:
    void* _sync = nullptr;
};

} // namespace engine
