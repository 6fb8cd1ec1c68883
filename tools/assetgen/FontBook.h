#pragma once

// The three typefaces the tool writes with, opened through FreeType from font
// files: `title` for the playful captions painted into the artwork, `label`
// for the texts the game itself writes (the face it ships as its label font;
// the mock-ups use it) and `body` for plain small print. One FontBook serves
// the whole run and all drawing threads (cairo locks a face while it uses it);
// it must outlive every drawing, as it resets cairo's caches when it closes
// the faces. A face that cannot be opened is null and texts then fall back to
// cairo's built-in sans face; a label face not given is the title face.

#include <cairo.h>

#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetgen {

struct FontFiles {
    std::string title;
    std::string label;
    std::string body;
};

class FontBook {
public:
    explicit FontBook(const FontFiles& files);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    cairo_font_face_t* title() const { return _title; }
    cairo_font_face_t* label() const { return _label; }
    cairo_font_face_t* body() const { return _body; }

private:
    cairo_font_face_t* open(const std::string& file, FT_Face& face);

    FT_Library _library = nullptr;
    FT_Face _titleFace = nullptr;
    FT_Face _labelFace = nullptr;
    FT_Face _bodyFace = nullptr;
    cairo_font_face_t* _title = nullptr;
    cairo_font_face_t* _label = nullptr;
    cairo_font_face_t* _body = nullptr;
};

} // namespace assetgen
