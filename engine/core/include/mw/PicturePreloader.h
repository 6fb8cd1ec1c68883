#pragma once

#include "mw/ImageData.h"

#include <cstddef>
#include <future>
#include <string>
#include <vector>

namespace mw {

// Picture files decoded on worker threads while the main thread goes on
// (showing frames), their textures made later on the main thread: start()
// finds the files and hands each to a thread of its own that reads and
// decodes it; finish() waits for them and puts every picture that decoded in
// the texture cache under its full path, where loading it by name finds it.
// Where there are no threads (the page's WebAssembly), the decoding waits
// for decodeNext(), one picture a call (the Director calls it once a frame),
// or for finish(): the frames meanwhile stay short.
// A file that is missing or does not decode is left out, so that loading it
// by name later does the work again, with its log line, as without preloading.
// Destroying a preloader drops what it has not finished.
class PicturePreloader {
public:
    // Decoding on threads, or put off until asked for (deferred).
    explicit PicturePreloader(std::launch decoding = kDecoding);
    ~PicturePreloader();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Starts decoding the files (names as FileUtils finds them), after
    // finishing what was started before.
    void start(const std::vector<std::string>& filenames);
    // Waits for the decoding started, and caches what decoded; nothing when nothing was started.
    void finish();
    // Waits for the decoding started and drops what it gives.
    void drop();
    bool isBusy() const { return !_pending.empty(); }
    // Decodes the first picture whose decoding was put off; false when none is.
    bool decodeNext();
    // The pictures whose decoding is put off still.
    std::size_t waitingToDecode() const;

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr std::launch kDecoding = std::launch::deferred;
#else
    static constexpr std::launch kDecoding = std::launch::async;
#endif

    struct Pending {
        std::string path;
        std::future<ImageData> picture;
    };
    std::launch _decoding;
    std::vector<Pending> _pending;
};

} // namespace mw
