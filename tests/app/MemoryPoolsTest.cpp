// The process's malloc pools once limited: threads that allocate, as the
// picture decoders do, make no pool of their own, and a large block is
// mapped on its own even after one was freed. A process of its own, so that
// no earlier thread made pools before the limit.

#include "app/MemoryPools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc's own pools; AddressSanitizer replaces them with its allocator.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcPools = true;
#else
constexpr bool kGlibcPools = false;
#endif

#if defined(__GLIBC__)
// The pools malloc_info lists: one <heap> element each.
int poolCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr) {
        return -1;
    }
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) {
        ++count;
    }
    return count;
}

TEST(MemoryPoolsTest, ThreadsThatAllocateShareThePoolOfTheProcess)
{
    if (!kGlibcPools) {
        GTEST_SKIP() << "no glibc malloc pools";
    }
    MemoryPools::limit();
    const int before = poolCount();
    ASSERT_GE(before, 1);
    std::vector<std::thread> decoders;
    for (int i = 0; i < 4; ++i) {
        decoders.emplace_back([] {
            std::vector<std::unique_ptr<char[]>> rows;
            for (int row = 0; row < 64; ++row) {
                rows.push_back(std::make_unique<char[]>(16 * 1024));
            }
        });
    }
    for (std::thread& decoder : decoders) {
        decoder.join();
    }
    EXPECT_EQ(poolCount(), before);
}

TEST(MemoryPoolsTest, LargeBlocksGoBackToTheSystemWhenFreed)
{
    if (!kGlibcPools) {
        GTEST_SKIP() << "no glibc malloc pools";
    }
    MemoryPools::limit();
    constexpr std::size_t kPicture = 4u << 20;
    for (int i = 0; i < 3; ++i) {
        void* block = std::malloc(kPicture);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(mallinfo2().hblkhd, kPicture) << "block " << i << " mapped on its own";
        std::free(block);
    }
}
#endif

} // namespace
