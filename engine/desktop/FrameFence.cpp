#include "engine/desktop/FrameFence.h"

#include <epoxy/gl.h>

namespace engine {

FrameFence::~FrameFence() {
    if (_sync != nullptr) glDeleteSync(static_cast<GLsync>(_sync));
}

void FrameFence::Mark() {
    if (_sync != nullptr) glDeleteSync(static_cast<GLsync>(_sync));
    _sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void FrameFence::WaitPrevious() {
    if (_sync == nullptr) return;
    // One second at most: a lost context must not hang the game.
    glClientWaitSync(static_cast<GLsync>(_sync), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
    glDeleteSync(static_cast<GLsync>(_sync));
    _sync = nullptr;
}

} // namespace engine
