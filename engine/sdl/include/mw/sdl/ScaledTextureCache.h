#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace mw::sdl {

// Copies of pictures made at the size they are drawn at, so that drawing them
// is a plain copy instead of a scaled one. A copy is made with a good filter
// (PictureResampler) from the part of a texture a quad draws, once that part
// has been asked for at the same pixel size in two frames running (a
// picture whose size changes every frame, zooming in, gets none); opaque
// copies are in the output's own pixel format. Copies not asked for in
// kUnusedFrames frames are dropped, and no copy is made past kMaxBytes in
// all. Everything is dropped when the output scale changes (clear()).
//
// Turned copies, nearly the same way: a picture turned (or mirrored) on
// screen by the same angle in two frames no more than kRecurringFrames apart
// (an animation coming back to its turns) is turned once into a copy by the
// renderer itself (SDL_RenderCopyEx into a transparent target), so that
// drawing the copy unturned, blended at the place the turn puts it, gives the
// very pixels drawing it turned gives (see turnedBox). A turned copy not asked
// for in kUnusedTurnFrames frames is dropped: a picture swept through its
// turns (the launcher aiming) leaves a copy at every turn it stopped at.
class ScaledTextureCache {
public:
    static constexpr unsigned long kUnusedFrames = 600;
    static constexpr std::size_t kMaxBytes = 24u << 20;
    static constexpr unsigned long kRecurringFrames = 60;
    static constexpr unsigned long kUnusedTurnFrames = 120;

    // What to copy: a texture (by its serial number), the pixel rectangle of it
    // drawn, and the size in output pixels it is drawn at; for a turned copy
    // also the clockwise turn in degrees, the mirroring and whether it is
    // turned from the copy at that size.
    struct Key {
        unsigned long texture = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int width = 0, height = 0;
        bool turned = false;
        float angle = 0;
        bool mirrored = false;
        bool fromCopy = false;
        auto operator<=>(const Key&) const = default;
    };
    // A copy, and where it lands from the corner of the rectangle it stands
    // for (0, 0 unless turned).
    struct Copy {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The pixels a w x h picture turned by angle (clockwise degrees, about its
    // centre) covers, from its unturned corner, as SDL's software renderer
    // places it.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Box turnedBox(int w, int h, double angle);

    explicit ScaledTextureCache(SDL_Renderer* renderer);
    ~ScaledTextureCache();
    ScaledTextureCache(const ScaledTextureCache&) = delete;
    ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

    // The pixel format of opaque copies (the output's); ARGB8888 until set.
    void setOutputFormat(std::uint32_t format) { _outputFormat = format; }
    // Whether opaque copies keep an alpha channel (the output's format has one).
    bool opaqueCopiesHaveAlpha() const;
    // The copy for key, or null when there is none (yet).
    const Copy* find(const Key& key) const;
    // The frame being drawn draws key from part of source (alive until endFrame);
    // opaque: a picture with no pixel less than opaque (for a turned copy: with
    // no alpha channel at all).
    // Returns the copy for key when there is one already.
    const Copy* ask(const Key& key, SDL_Texture* source, bool opaque);
    const Copy* ask(const Key& key, SDL_Texture* source, const SDL_Rect& part, bool opaque);
    // Ends a frame: makes the copies asked for in it and in the one before,
    // drops those unused for long (none of which the frame asked for).
    void endFrame();
    // Drops every copy and every request.
    void clear();

    // Whether a copy was asked for and is not made yet, or one was made at the
    // end of the last frame (the next may ask for one made from it).
    bool isBusy() const { return !_requests.empty() || _madeInLastFrame; }
    std::size_t count() const { return _copies.size(); }
    // Copies made so far, dropped ones too.
    unsigned long made() const { return _made; }
    std::size_t bytes() const { return _bytes; }

private:
    struct Entry {
        Copy copy;
        unsigned long lastAsked = 0;
    };
    struct Request {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, w = 0, h = 0; // the part of source drawn
        bool opaque = false;
        unsigned long firstFrame = 0;
        unsigned long lastFrame = 0;
    };

    SDL_Texture* makeScaled(const Key& key, const Request& request) const;
    bool makeTurned(const Key& key, const Request& request, Copy& copy) const;
    bool makeTurnedFromOpaque(const Key& key, const Request& request, Copy& copy) const;
    void dropUnused();

    SDL_Renderer* _renderer;
    std::uint32_t _outputFormat;
    std::map<Key, Entry> _copies;
    std::map<Key, Request> _requests;
    std::size_t _bytes = 0;
    unsigned long _frame = 1;
    unsigned long _made = 0;
    bool _madeInLastFrame = false;
};

} // namespace mw::sdl
