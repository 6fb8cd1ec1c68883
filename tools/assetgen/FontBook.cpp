#include "tools/assetgen/FontBook.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

FontBook::FontBook(const FontFiles& files) {
    if (FT_Init_FreeType(&library_) != 0) {
        std::fprintf(stderr, "assetgen: FreeType did not start; captions use the built-in face\n");
        library_ = nullptr;
        return;
    }
    title_ = open(files.title, titleFace_);
    label_ = files.label.empty() ? cairo_font_face_reference(title_) : open(files.label, labelFace_);
    body_ = open(files.body, bodyFace_);
}

FontBook::~FontBook() {
    for (cairo_font_face_t* face : {title_, label_, body_}) {
        if (face != nullptr) {
            cairo_font_face_destroy(face);
        }
    }
    // Cached scaled fonts still hold the faces; they must let go before
    // FreeType closes them.
    cairo_debug_reset_static_data();
    for (FT_Face face : {titleFace_, labelFace_, bodyFace_}) {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

cairo_font_face_t* FontBook::open(const std::string& file, FT_Face& face) {
    if (library_ == nullptr || file.empty() || FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font \"%s\"; captions use the built-in face\n", file.c_str());
        face = nullptr;
        return nullptr;
    }
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace assetgen
