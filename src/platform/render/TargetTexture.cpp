#include "platform/render/TargetTexture.h"

#include <string_view>

namespace {

// The driver's own numbers.
constexpr unsigned frameBufferTarget = 0x8D40;
constexpr unsigned firstColourAttachment = 0x8CE0;
constexpr unsigned flatTexture = 0x0DE1;

using AttachTexture = void (*)(unsigned target, unsigned attachment, unsigned textureTarget, unsigned texture,
                               int level);

// The call that takes a texture off the bound frame buffer, for the renderers that draw into textures through frame
// buffers; null for the others.
AttachTexture attacherOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return nullptr;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return nullptr;
    for (const char* call : {"glFramebufferTexture2DEXT", "glFramebufferTexture2D"}) {
        if (void* found = SDL_GL_GetProcAddress(call)) return reinterpret_cast<AttachTexture>(found);
    }
    return nullptr;
}

}  // namespace

void TargetRelease::operator()(SDL_Texture* texture) const {
    if (!texture) return;
    if (const AttachTexture attach = renderer ? attacherOf(renderer) : nullptr) {
        SDL_Texture* const drawnInto = SDL_GetRenderTarget(renderer);
        // Drawing into it binds its size's frame buffer, with everything that SDL still held back drawn first.
        if (SDL_SetRenderTarget(renderer, texture) == 0)
            attach(frameBufferTarget, firstColourAttachment, flatTexture, 0, 0);
        SDL_SetRenderTarget(renderer, drawnInto == texture ? nullptr : drawnInto);
    }
    SDL_DestroyTexture(texture);
}

TargetTexture makeTargetTexture(SDL_Renderer* renderer, int width, int height) {
    return TargetTexture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height),
                         TargetRelease{renderer});
}
