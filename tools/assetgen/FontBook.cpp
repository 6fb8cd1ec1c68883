/*
 * Opens the typefaces with FreeType and wraps them for cairo, then closes both layers in the
 * reverse order. A failure is reported on stderr and leaves a null face, so construction always
 * completes.
 */
#include "tools/assetgen/FontBook.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

FontBook::FontBook(const FontFiles& files)
{
    if (FT_Init_FreeType(&_library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType did not start; captions use the built-in face\n");
        _library = nullptr;
        return;
    }
    _title = open(files.title, _titleFace);
    // Without a label file the title face gets a second reference, because the destructor drops
    // one for each of the three.
    _label = files.label.empty() ? cairo_font_face_reference(_title) : open(files.label, _labelFace);
    _body = open(files.body, _bodyFace);
}

FontBook::~FontBook()
{
    for (cairo_font_face_t* face : {_title, _label, _body}) {
        if (face != nullptr) {
            cairo_font_face_destroy(face);
        }
    }
    // Cached scaled fonts still hold the faces; they must let go before
    // FreeType closes them.
    cairo_debug_reset_static_data();
    for (FT_Face face : {_titleFace, _labelFace, _bodyFace}) {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    if (_library != nullptr) {
        FT_Done_FreeType(_library);
    }
}

cairo_font_face_t* FontBook::open(const std::string& file, FT_Face& face)
{
    if (_library == nullptr || file.empty() || FT_New_Face(_library, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font \"%s\"; captions use the built-in face\n", file.c_str());
        // Null tells the destructor that there is nothing to close.
        face = nullptr;
        return nullptr;
    }
    // Cairo does not take over the FreeType face, which is why `face` is kept and closed
    // separately.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

} // namespace assetgen
