#pragma once

#include "mw/ImageData.h"

#include <future>
#include <string>
#include <vector>

namespace mw {

// Picture files decoded on worker threads while the main thread goes on
// (showing frames), their textures made later on the main thread: start()
// finds the files and hands each to a thread of its own that reads and
// decodes it; finish() waits for them and puts every picture that decoded in
// the texture cache under its full path, where loading it by name finds it.
// A file that is missing or does not decode is left out, so that loading it
// by name later does the work again, with its log line, as without preloading.
// Destroying a preloader drops what it has not finished.
class PicturePreloader {
public:
    PicturePreloader() = default;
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

private:
    struct Pending {
        std::string path;
        std::future<ImageData> picture;
    };
    std::vector<Pending> _pending;
};

} // namespace mw
