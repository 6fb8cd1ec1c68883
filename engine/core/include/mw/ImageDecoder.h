#pragma once

#include "mw/ImageBackend.h"
#include "mw/ImageData.h"
#include "mw/ImageLimits.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mw {

class Scheduler;

// Decodes pictures on a worker thread of its own, one at a time in the order
// they were asked for, so that a large picture never holds up a frame. Each
// result (an empty picture when the bytes do not decode within their limits)
// goes to its completion on the main thread, at the start of a frame's updates
// through the scheduler, and at most one a frame: the worker decodes the next
// picture only once the previous result has been handed over, so that no
// frame makes the textures of many pictures and at most two decoded pictures
// are held at once. Every public method is called from the main thread; the
// worker starts with the first decode. Where there are no threads (the page),
// each picture is decoded on the main thread at the start of a frame instead,
// one a frame. Cancelled decodes, and those still
// pending when the decoder is destroyed, never see their completion called.
class ImageDecoder {
public:
    using Completion = std::function<void(ImageData)>;

    explicit ImageDecoder(Scheduler& scheduler);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // The backend is kept until the decode has run, whatever replaces it meanwhile.
    void decode(std::shared_ptr<ImageBackend> backend, std::vector<char> bytes, const ImageLimits& limits,
                Completion completion);
    // Decodes asked for whose completion has not run yet.
    std::size_t pendingCount() const { return _shared->completions.size(); }
    void cancelAll();

private:
    struct Job {
        std::uint64_t id = 0;
        std::uint64_t generation = 0;
        std::shared_ptr<ImageBackend> backend;
        std::vector<char> bytes;
        ImageLimits limits;
    };
    // What the worker and the results handed over share with the main thread.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        // Counts the cancellations; a result of an earlier generation is dropped.
        std::uint64_t generation = 0;
        // A result handed over and not yet taken on the main thread.
        bool handingOver = false;
        bool stopping = false;
        // Touched on the main thread only.
        std::unordered_map<std::uint64_t, Completion> completions;
    };

    static void work(const std::shared_ptr<Shared>& shared, Scheduler& scheduler);
    static void takeResult(const std::weak_ptr<Shared>& shared, std::uint64_t id, ImageData& result);
    static void decodeOneOnMainThread(const std::weak_ptr<Shared>& shared, Scheduler& scheduler);

    Scheduler& _scheduler;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::uint64_t _nextId = 1;
    std::thread _worker;
};

} // namespace mw
