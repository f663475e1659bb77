#include "platform/render/TargetTexture.h"

#include <atomic>
#include <optional>
#include <string_view>
#include <type_traits>

namespace {

// The driver's own numbers.
constexpr unsigned frameBufferTarget = 0x8D40;
constexpr unsigned firstColourAttachment = 0x8CE0;
constexpr unsigned flatTexture = 0x0DE1;
constexpr unsigned readFrameBuffer = 0x8CA8;
constexpr unsigned readFrameBufferBinding = 0x8CAA;
constexpr unsigned drawFrameBufferBinding = 0x8CA6;
constexpr unsigned scissorTest = 0x0C11;
constexpr unsigned colourBufferBit = 0x4000;
constexpr unsigned nearest = 0x2600;
constexpr unsigned noError = 0;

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

using GetIntegers = void (*)(unsigned name, int* values);
using IsEnabled = unsigned char (*)(unsigned capability);
using Capability = void (*)(unsigned capability);
using GetError = unsigned (*)();
using BindFrameBuffer = void (*)(unsigned target, unsigned frameBuffer);
using BlitFrameBuffer = void (*)(int sourceX0, int sourceY0, int sourceX1, int sourceY1, int targetX0, int targetY0,
                                 int targetX1, int targetY1, unsigned mask, unsigned filter);

// The calls that copy between frame buffers, where the renderer draws through OpenGL with them.
struct FrameBufferCalls {
    GetIntegers getIntegers = nullptr;
    IsEnabled isEnabled = nullptr;
    Capability enable = nullptr;
    Capability disable = nullptr;
    GetError getError = nullptr;
    BindFrameBuffer bind = nullptr;
    BlitFrameBuffer blit = nullptr;
};

std::optional<FrameBufferCalls> frameBufferCallsOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") return std::nullopt;
    const auto find = [](auto& call, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (void* found = SDL_GL_GetProcAddress(name)) {
                call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(found);
                return true;
            }
        }
        return false;
    };
    FrameBufferCalls calls;
    if (!find(calls.getIntegers, {"glGetIntegerv"}) || !find(calls.isEnabled, {"glIsEnabled"}) ||
        !find(calls.enable, {"glEnable"}) || !find(calls.disable, {"glDisable"}) ||
        !find(calls.getError, {"glGetError"}) || !find(calls.bind, {"glBindFramebuffer", "glBindFramebufferEXT"}) ||
        !find(calls.blit, {"glBlitFramebuffer", "glBlitFramebufferEXT"}))
        return std::nullopt;
    return calls;
}

}  // namespace

bool copyScreenInto(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
    const SDL_Rect whole{0, 0, width, height};
    return copyScreenPartsInto(renderer, texture, height, std::span(&whole, 1));
}

bool copyScreenPartsInto(SDL_Renderer* renderer, SDL_Texture* texture, int height, std::span<const SDL_Rect> parts) {
    const std::optional<FrameBufferCalls> calls = frameBufferCallsOf(renderer);
    if (!calls || !texture) return false;
    // Drawing into the screen, and then into the texture, binds the screen's frame buffer and then the texture's, with
    // everything that SDL still held back drawn first.
    int screen = 0, drawnInto = 0;
    if (SDL_SetRenderTarget(renderer, nullptr) != 0) return false;
    calls->getIntegers(drawFrameBufferBinding, &screen);
    if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
    calls->getIntegers(readFrameBufferBinding, &drawnInto);
    // Errors left from before are taken first, a few at most, as a lost context keeps reporting one.
    for (int left = 8; left > 0 && calls->getError() != noError; --left) continue;
    // SDL keeps the clip as the driver's scissor, which would cut the copy too.
    const bool isClipped = calls->isEnabled(scissorTest) != 0;
    if (isClipped) calls->disable(scissorTest);
    calls->bind(readFrameBuffer, static_cast<unsigned>(screen));
    // The screen's rows run from its bottom up, a texture's that SDL draws into from its top down.
    for (const SDL_Rect& part : parts) {
        const int bottom = height - part.y - part.h;
        calls->blit(part.x, bottom, part.x + part.w, bottom + part.h, part.x, part.y + part.h, part.x + part.w, part.y,
                    colourBufferBit, nearest);
    }
    calls->bind(readFrameBuffer, static_cast<unsigned>(drawnInto));
    if (isClipped) calls->enable(scissorTest);
    const bool isCopied = calls->getError() == noError;
    SDL_SetRenderTarget(renderer, nullptr);
    return isCopied;
}

bool prepareScreenCopies(SDL_Renderer* renderer) {
    if (!frameBufferCallsOf(renderer)) return false;
    const TargetTexture pixel = makeTargetTexture(renderer, 1, 1);
    if (!copyScreenInto(renderer, pixel.get(), 1, 1)) return false;
    // Drawn, so that the driver makes it now.
    uint32_t read = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    return SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &read, sizeof(read)) == 0;
}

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

void drawNow(SDL_Renderer* renderer) {
    SDL_RenderFlush(renderer);
    using Flush = void (*)();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return;
    if (const auto flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"))) flush();
}

namespace {

std::atomic<int64_t> texturesMade = 0;

}  // namespace

int64_t targetTexturesMade() {
    return texturesMade;
}

TargetTexture makeTargetTexture(SDL_Renderer* renderer, int width, int height) {
    ++texturesMade;
    return TargetTexture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height),
                         TargetRelease{renderer});
}
