/*
 * Turns vertex and fragment source into a linked GL program, stopping at the first stage that
 * fails with 0 and a filled `why`. Each failing path deletes the GL objects made before it, so the
 * caller owns nothing unless it gets a program back.
 */
#include "engine/desktop/GlShader.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

GLuint Compile(GLenum type, const char* source, const char* what, std::string& why) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        why = std::string(what) + " does not compile: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

unsigned LinkShaderProgram(const char* vertex, const char* fragment, const char* what, std::string& why) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, what, why);
    if (v == 0) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, what, why);
    if (f == 0) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program, so the
    // program is all the caller has to delete later.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        why = std::string(what) + " does not link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace engine
