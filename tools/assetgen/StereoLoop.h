#pragma once

// A stereo music loop of a fixed number of frames that sounds are added to
// around a circle: whatever runs on past the end sounds again at the start,
// so the loop has no seam. Each sound is placed at a pan with a constant
// power law and sends a share of itself to a reverb, which is also computed
// around the circle (its tail at the end rings on into the start).

#include <cstddef>
#include <span>
#include <vector>

namespace assetgen {

class StereoLoop {
public:
    StereoLoop(std::size_t frames, int sampleRate);

    std::size_t frames() const { return _left.size(); }
    int sampleRate() const { return _sampleRate; }

    // Adds one mono sample at `frame` (taken around the circle), at `pan`
    // (-1 left to 1 right), with `send` of it into the reverb.
    void add(std::size_t frame, double value, double pan, double send);

    // Mixes the reverb of everything sent into the loop, `wet` loud.
    void mixReverb(double wet);
    // Scales the loop so its loudest sample is `peak`.
    void normalise(float peak);
    // The frame among the last `searched` ones where the loop sounds most
    // alike on either side: the one whose level over the windows of
    // kSeamWindows seconds just before it and just after it (around the
    // circle) differs least, in decibels, at the worst of those windows.
    std::size_t steadiestFrame(std::size_t searched) const;
    // Left and right, frame after frame, from `first` on around the circle.
    std::vector<float> interleaved(std::size_t first = 0) const;

    static constexpr double kSeamWindows[] = {0.05, 0.1, 0.25, 0.5, 1.0};

private:
    std::vector<float> _left;
    std::vector<float> _right;
    std::vector<float> _send;
    int _sampleRate;
};

} // namespace assetgen
