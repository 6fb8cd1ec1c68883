#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace mw::sdl {

// Which of SDL's renderers a window draws with. A GL renderer on a real GPU
// draws for nearly nothing; GL on a software rasteriser (Mesa's llvmpipe,
// softpipe, swrast) costs several times the CPU and memory of SDL's own
// software renderer drawing into the window's picture, which is then the
// choice. Without a GPU render node on the machine GL can only be software,
// so it is not even tried. SDL_RENDER_DRIVER, when set, decides instead.
class RendererChoice {
public:
    // The renderer made for the window (null and error on failure), and in
    // `chosen` which one it is and why, for the log.
    static SDL_Renderer* create(SDL_Window* window, std::string& chosen, std::string& error);

    // Whether a GL_RENDERER string names a software rasteriser (or nothing).
    static bool isSoftwareGl(std::string_view glRenderer);
    // Whether the folder of the machine's DRM devices holds a render node.
    static bool hasRenderNode(const std::string& driFolder = "/dev/dri");

private:
    static SDL_Renderer* createGpuGl(SDL_Window* window, std::string& chosen);
};

} // namespace mw::sdl
