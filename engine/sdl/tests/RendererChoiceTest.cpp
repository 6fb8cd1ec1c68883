// Whether GL would be drawn by a GPU: the renderer names of Mesa's software
// rasterisers against those of real GPUs, and the render nodes of a machine.

#include "mw/sdl/RendererChoice.h"
#include "mw/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using mw::sdl::RendererChoice;

TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus)
{
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const std::vector<Case> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"", true}, // nothing known: not worth the risk
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // A GPU driver built on LLVM is still a GPU.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RendererChoice::isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(RendererChoiceTest, OnlyARenderNodeMeansAGpu)
{
    mw::testing::TemporaryFolder dri("mw-dri");
    EXPECT_FALSE(RendererChoice::hasRenderNode(dri.path())) << "an empty folder";
    std::ofstream(dri.file("card0")) << "";
    EXPECT_FALSE(RendererChoice::hasRenderNode(dri.path())) << "a display card alone";
    std::ofstream(dri.file("renderD128")) << "";
    EXPECT_TRUE(RendererChoice::hasRenderNode(dri.path()));
    EXPECT_FALSE(RendererChoice::hasRenderNode(dri.file("missing"))) << "no folder at all";
}

} // namespace
