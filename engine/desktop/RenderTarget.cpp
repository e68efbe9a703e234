/*
 * Owns a framebuffer with colour and depth renderbuffers, which can be drawn to and read back but
 * not sampled as textures. Init drops the old buffers first, so it can be called again for a new
 * size, and the destructor needs the GL context still current.
 */
#include "engine/desktop/RenderTarget.h"

#include <epoxy/gl.h>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (_fbo != 0) glDeleteFramebuffers(1, &_fbo);
    if (_color != 0) glDeleteRenderbuffers(1, &_color);
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    _fbo = _color = _depth = 0;
}

bool RenderTarget::Init(int width, int height) {
    Release();
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the window's framebuffer bound whether or not the buffers were accepted, not the one
    // the caller had bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Release();
    return ok;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }

void RenderTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

} // namespace engine
