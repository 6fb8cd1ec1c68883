#pragma once

namespace mw {

// How text lines sit in a label's box.
enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

} // namespace mw
