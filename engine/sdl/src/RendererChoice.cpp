/*
 * Picks how SDL draws into a window and reports the choice as text in chosen. A driver named in
 * the environment wins; otherwise a GL renderer is tried only where a GPU render node exists, and
 * it is kept only if GL does not name itself as a software rasteriser. The remaining cases use
 * SDL's own software renderer. The hints must be set before each SDL_CreateRenderer call, which
 * reads them. A null result comes with the reason in error.
 */
#include "mw/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace mw::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// SDL's software renderer drawing straight into the window's picture. These
// are hints at normal priority, which the environment's SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION override.
void preferSoftwareDrawing()
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::string nameOf(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "?";
}

} // namespace

bool RendererChoice::isSoftwareGl(std::string_view glRenderer)
{
    const std::string name = lowerCase(glRenderer);
    constexpr std::array<std::string_view, 4> software = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    // An empty name counts as software too, so a GL that does not tell its name is not kept.
    return name.empty() || std::any_of(software.begin(), software.end(),
                                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool RendererChoice::hasRenderNode(const std::string& driFolder)
{
    std::error_code error;
    // With the error code given, a folder that is missing or unreadable yields no entries instead
    // of throwing, and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(driFolder, error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* RendererChoice::create(SDL_Window* window, std::string& chosen, std::string& error)
{
    SDL_Renderer* renderer = nullptr;
    const char* forced = std::getenv("SDL_RENDER_DRIVER");
    if (forced != nullptr && *forced != '\0') {
        // The environment's driver still beats the hint set here; what the call adds is the window
        // framebuffer without acceleration, unless that variable is set as well.
        preferSoftwareDrawing();
        renderer = SDL_CreateRenderer(window, -1, 0);
        chosen = renderer != nullptr ? nameOf(renderer) + " (SDL_RENDER_DRIVER)" : "";
    } else if (!hasRenderNode()) {
        preferSoftwareDrawing();
        renderer = SDL_CreateRenderer(window, -1, 0);
        chosen = "software (no GPU render node, so GL would be a software rasteriser)";
    } else if ((renderer = createGpuGl(window, chosen)) == nullptr) {
        // Replaces the opengl hint that createGpuGl set, or this second attempt would ask for GL
        // again. The reason for the fallback is already in chosen.
        preferSoftwareDrawing();
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
    }
    return renderer;
}

SDL_Renderer* RendererChoice::createGpuGl(SDL_Window* window, std::string& chosen)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        chosen = std::string("software (no GL renderer: ") + SDL_GetError() + ")";
        return nullptr;
    }
    using GetString = const unsigned char* (*)(unsigned);
    // The lookup has to follow the renderer's creation, since it needs the GL context which that
    // made.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    const std::string glRenderer = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    if (isSoftwareGl(glRenderer)) {
        SDL_DestroyRenderer(renderer);
        chosen = "software (GL is a software rasteriser: " + (glRenderer.empty() ? "unknown" : glRenderer) + ")";
        return nullptr;
    }
    chosen = "opengl on " + glRenderer;
    return renderer;
}

} // namespace mw::sdl
