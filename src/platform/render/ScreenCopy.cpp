#include "platform/render/ScreenCopy.h"

#include <SDL_opengl.h>

#include <cstring>
#include <optional>
#include <string_view>

struct ScreenCopy::Calls {
    void(APIENTRY* getIntegerv)(GLenum, GLint*);
    GLboolean(APIENTRY* isEnabled)(GLenum);
    void(APIENTRY* enable)(GLenum);
    void(APIENTRY* disable)(GLenum);
    GLenum(APIENTRY* getError)();
    const GLubyte*(APIENTRY* getString)(GLenum);
    void(APIENTRY* finish)();
    void(APIENTRY* bindFramebuffer)(GLenum, GLuint);
    void(APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

    // Those of the renderer's context, where it is SDL's OpenGL renderer and can copy between frame buffers. Drawing
    // into the target makes the context current.
    static std::optional<Calls> of(SDL_Renderer* renderer, SDL_Texture* target);
    // Copies the screen into the target, which the renderer draws into from then on.
    bool copy(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) const;
};

namespace {

template <class Call>
bool found(Call& call, const char* name) {
    call = reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
    return call != nullptr;
}

// Whether the context can copy one frame buffer into another: OpenGL 3 or ES 3, or the extension.
bool canBlit(const GLubyte* versionText, const GLubyte* extensions) {
    if (!versionText) return false;
    std::string_view version(reinterpret_cast<const char*>(versionText));
    constexpr std::string_view es = "OpenGL ES ";
    const bool isEs = version.starts_with(es);
    if (isEs) version.remove_prefix(es.size());
    if (!version.empty() && version.front() >= '3' && version.front() <= '9') return true;
    return !isEs && extensions && std::strstr(reinterpret_cast<const char*>(extensions), "GL_EXT_framebuffer_blit");
}

}  // namespace

std::optional<ScreenCopy::Calls> ScreenCopy::Calls::of(SDL_Renderer* renderer, SDL_Texture* target) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        (std::string_view(info.name) != "opengl" && std::string_view(info.name) != "opengles2"))
        return std::nullopt;
    Calls gl{};
    if (SDL_SetRenderTarget(renderer, target) != 0 || !SDL_GL_GetCurrentContext() ||
        !found(gl.getIntegerv, "glGetIntegerv") || !found(gl.isEnabled, "glIsEnabled") ||
        !found(gl.enable, "glEnable") || !found(gl.disable, "glDisable") || !found(gl.getError, "glGetError") ||
        !found(gl.getString, "glGetString") || !found(gl.finish, "glFinish") ||
        !canBlit(gl.getString(GL_VERSION), gl.getString(GL_EXTENSIONS)) ||
        !(found(gl.bindFramebuffer, "glBindFramebuffer") || found(gl.bindFramebuffer, "glBindFramebufferEXT")) ||
        !(found(gl.blitFramebuffer, "glBlitFramebuffer") || found(gl.blitFramebuffer, "glBlitFramebufferEXT")))
        return std::nullopt;
    return gl;
}

bool ScreenCopy::Calls::copy(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) const {
    int screenWidth = 0, screenHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &screenWidth, &screenHeight) != 0 || width > screenWidth ||
        height > screenHeight)
        return false;
    // What the renderer has queued reaches the driver first; drawing into the target binds its frame buffer.
    if (SDL_RenderFlush(renderer) != 0 || SDL_SetRenderTarget(renderer, target) != 0) return false;
    while (getError() != GL_NO_ERROR) continue;
    GLint drawn = 0, read = 0;
    getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    // A renderer that draws into a picture without a frame buffer of its own has nothing to copy into.
    if (drawn == 0) return false;
    const bool clipped = isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (clipped) disable(GL_SCISSOR_TEST);
    bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The screen's rows run from its bottom up, and a picture's from its top down.
    const int top = screenHeight - height;
    blitFramebuffer(0, top, width, top + height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const bool copied = getError() == GL_NO_ERROR;
    bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    if (clipped) enable(GL_SCISSOR_TEST);
    return copied;
}

ScreenCopy::ScreenCopy() = default;
ScreenCopy::~ScreenCopy() = default;

void ScreenCopy::forget() {
    calls.reset();
    asked = false;
}

bool ScreenCopy::copy(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) {
    if (!std::exchange(asked, true)) {
        if (const std::optional<Calls> found = Calls::of(renderer, target)) calls = std::make_unique<Calls>(*found);
    }
    return calls && calls->copy(renderer, target, width, height);
}

void ScreenCopy::prepare(SDL_Renderer* renderer) {
    constexpr int side = 16;
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side),
        SDL_DestroyTexture);
    if (!target) return;
    if (const std::optional<Calls> gl = Calls::of(renderer, target.get());
        gl && gl->copy(renderer, target.get(), side, side))
        gl->finish();
    SDL_SetRenderTarget(renderer, nullptr);
}
